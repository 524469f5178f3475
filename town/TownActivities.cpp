/*
 * Connects the town's activity panels to the engine in two start-up steps. RegisterTownActivities
 * binds component types to the names layout files use, hooks the survey's clean-up to mission
 * events, and gives TimerController a result builder for two timer names. When such a timer ends,
 * its builder instantiates the popup and copies the timer's range into it.
 * DeclareTownActivitiesState lets each activity declare its own state table.
 */
#include "town/TownActivities.h"

#include "core/Lifecycle.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Layout.h"
#include "town/ContainerItemProductController.h"
#include "town/LotteryController.h"
#include "town/MaketController.h"
#include "town/MaketResearchResultController.h"
#include "town/MultimediaResultController.h"
#include "town/MutilmediaController.h"
#include "town/MaketResearchController.h"
#include "town/OnClickHouse.h"
#include "town/PanelFrameController.h"
#include "town/PanelHouseController.h"
#include "town/FrameController.h"
#include "town/VilageResearchController.h"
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
    Layout::RegisterComponent<MutilmediaController>("MutilmediaController");
    Layout::RegisterComponent<MaketResearchController>("MaketResearchController");
    Layout::RegisterComponent<OnClickHouse>("OnClickHouse");
    Layout::RegisterComponent<PanelFrameController>("PanelFrameController");
    Layout::RegisterComponent<PanelHouseController>("PanelHouseController");
    Layout::RegisterComponent<FrameController>("FrameController");
    // The survey's answers go with the mission they were asked in.
    Lifecycle::OnRaise("town survey", Lifecycle::MissionStarted | Lifecycle::MissionReplayed | Lifecycle::MapBuilt, [] {
        // The loop ends only when Find returns nothing, so each object loses its name before it is
        // destroyed; otherwise the next Find could return the same object again.
        while (engine::Object* survey = engine::Object::Find(VilageResearchController::objectName)) {
            survey->SetName("");
            engine::Object::Destroy(survey);
        }
    });
    Layout::RegisterComponent<MaketResearchResultController>("MaketResearchResultController");
    TimerController::SetResultBuilder("TimerMutilMedia", [](TimerController& timer) {
        engine::Object* popup = engine::Templates::Instantiate(MultimediaResultController::templatePath);
        // A template that gives no object yields nullptr here and is returned as such. A popup
        // without the component is still returned, just without its range.
        if (auto* result = popup ? popup->GetComponent<MultimediaResultController>() : nullptr) {
            result->minRation = timer.minRation;
            result->maxRation = timer.maxRation;
        }
        return popup;
    });
    TimerController::SetResultBuilder("TimerMaketResearch", [](TimerController& timer) {
        engine::Object* popup = engine::Templates::Instantiate(MaketResearchResultController::templatePath);
        if (auto* result = popup ? popup->GetComponent<MaketResearchResultController>() : nullptr) {
            // The same two timer fields that hold the media popup's ration serve here as the
            // precision bounds, so whoever starts this timer must pass the precision in them.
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
    MutilmediaController::DeclareState();
    MaketResearchController::DeclareState();
    VilageResearchController::DeclareState();
}

void BuildVilageResearch() { engine::Templates::Instantiate(PanelHouseController::templatePath); }
