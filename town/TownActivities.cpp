#include "town/TownActivities.h"

#include "core/Lifecycle.h"
#include "engine/Layout.h"
#include "town/ContainerItemProductController.h"
#include "town/LotteryController.h"
#include "town/MaketController.h"
#include "town/MaketResearchResultController.h"
#include "town/MultimediaResultController.h"
#include "town/ProductEfectController.h"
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
    // Each mission reads its tables with the boosters bought for it.
    Lifecycle::OnRaise("town.activityTables", Lifecycle::Mission, [] {
        TownScenesController::ListMutilmediaInfomation.clear();
        TownScenesController::MaketResearchInforType.clear();
        TownScenesController::ListMaketResearchItem.clear();
    });
}

void DeclareTownActivitiesState()
{
    LotteryController::DeclareState();
    MaketController::DeclareState();
}
