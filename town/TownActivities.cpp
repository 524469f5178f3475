#include "town/TownActivities.h"

#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Layout.h"
#include "town/ContainerItemProductController.h"
#include "town/LotteryController.h"
#include "town/MaketController.h"
#include "town/MaketResearchResultController.h"
#include "town/MultimediaResultController.h"
#include "town/ProductEfectController.h"
#include "town/TimerController.h"
#include "town/TownScenesController.h"

void RegisterTownActivities()
{
    using engine::Layout;
    LotteryController::Register();
    Layout::RegisterComponent<MaketController>("MaketController");
    Layout::RegisterComponent<ContainerItemProductController>("ContainerItemProductController");
    Layout::RegisterComponent<ProductEfectController>("ProductEfectController");
    Layout::RegisterComponent<MultimediaResultController>("MultimediaResultController");
    Layout::RegisterComponent<MaketResearchResultController>("MaketResearchResultController");
    TimerController::SetResultBuilder("TimerMutilMedia", [](TimerController& timer) {
        engine::Object* popup = engine::Templates::Instantiate(MultimediaResultController::templatePath);
        if (auto* result = popup ? popup->GetComponent<MultimediaResultController>() : nullptr) {
            result->minRation = timer.minRation;
            result->maxRation = timer.maxRation;
        }
        return popup;
    });
    TimerController::SetResultBuilder("TimerMaketResearch", [](TimerController& timer) {
        engine::Object* popup = engine::Templates::Instantiate(MaketResearchResultController::templatePath);
        if (auto* result = popup ? popup->GetComponent<MaketResearchResultController>() : nullptr) {
            result->precisionMin = timer.minRation;
            result->precisionMax = timer.maxRation;
        }
        return popup;
    });
}

void DeclareTownActivitiesState()
{
    LotteryController::DeclareState();
    MaketController::DeclareState();
}
