/*
 * Wires the subsystems together at start-up by calling their registration functions in a fixed
 * order. RegisterGame first installs the hooks, then the scenes and templates, then the content
 * builders of the areas, and ends with the state tables and the script driver's mission handler.
 * Nothing is kept here; the work lies in the calls and their order. RegisterHooks and DeclareState
 * can also be called on their own, and RegisterGame runs both.
 */
#include "app/GameRegistry.h"

#include <string>

#include "ads/AdsRegistration.h"
#include "app/ScriptDriver.h"
#include "app/ShownTexts.h"
#include "app/StartScenes.h"
#include "core/CommonObjectScript.h"
#include "core/CommonObjectTemplate.h"
#include "core/DialogResult.h"
#include "core/DialogTask.h"
#include "core/CoreHooks.h"
#include "core/CoreScenes.h"
#include "core/Lifecycle.h"
#include "core/LoadingScene.h"
#include "core/MissionData.h"
#include "core/MissionPowerUp.h"
#include "core/MissionStart.h"
#include "core/VariableSystem.h"
#include "core/WarningTextView.h"
#include "meta/DialogEventFriend.h"
#include "meta/DialogAchievement.h"
#include "meta/DialogDailyGift.h"
#include "meta/DialogMission.h"
#include "meta/DialogShop.h"
#include "presentation/AudioControl.h"
#include "store/ShopCenterScript.h"
#include "engine/Object.h"
#include "factory/FactoryFloor.h"
#include "factory/FactoryHooks.h"
#include "factory/FactoryRegistration.h"
#include "factory/FactoryScenesController.h"
#include "farm/CameracontrollerScript.h"
#include "farm/FarmCenterScript.h"
#include "farm/FarmUpgradeImageScript.h"
#include "farm/FarmFloor.h"
#include "farm/FarmTemplates.h"
#include "store/StoreFloor.h"
#include "farm/FarmHooks.h"
#include "help/CreatAndControlPanelHelp.h"
#include "help/HelpRegistration.h"
#include "meta/MetaHooks.h"
#include "meta/MetaScenes.h"
#include "meta/MissionControl.h"
#include "core/TextSize.h"
#include "social/DFB.h"
#include "social/DataCache.h"
#include "social/SocialHooks.h"
#include "store/StoreHooks.h"
#include "store/StoreTemplates.h"
#include "town/TownActivities.h"
#include "town/TownHooks.h"
#include "town/TownRegistration.h"
#include "town/TownScenesController.h"

void GameRegistry::RegisterHooks()
{
    RegisterCoreHooks();
    RegisterSocialHooks();
    RegisterMetaHooks();
    RegisterFactoryHooks();
    RegisterFarmHooks();
    RegisterStoreHooks();
    RegisterTownHooks();
}

// The tables declared here give scripts their paths: expect stops with "no value at" for a path
// that no table holds, so a new holder of state needs its call in this list.
void GameRegistry::DeclareState()
{
    DeclareAdsState();
    VariableSystem::DeclareState();
    DataCache::DeclareState();
    DFB::DeclareState();
    MissionData::DeclareState();
    CommonObjectScript::DeclareState();
    DialogTask::DeclareState();
    DialogResult::DeclareState();
    MissionPowerUp::DeclareState();
    WarningTextView::DeclareState();
    LoadingScene::DeclareState();
    AudioControl::DeclareState();
    DialogShop::DeclareState();
    DialogAchievement::DeclareState();
    DialogMission::DeclareState();
    DialogDailyGift::DeclareState();
    MissionControl::DeclareState();
    DialogEventFriend::DeclareState();
    TextSize::DeclareState();
    FactoryScenesController::DeclareState();
    FarmCenterScript::DeclareState();
    CameracontrollerScript::DeclareState();
    FarmUpgradeImageScript::DeclareState();
    ShopCenterScript::DeclareState();
    ShownTexts::DeclareState();
    TownScenesController::DeclareState();
    CreatAndControlPanelHelp::DeclareState();
    DeclareTownActivitiesState();
}

void GameRegistry::RegisterGame()
{
    RegisterHooks();
    // The shell's own start screens first: the game's scenes of the same names replace them.
    StartScenes::Register();
    RegisterAds();
    CommonObjectTemplate::Register();
    RegisterCoreScenes();
    RegisterMetaScenes();
    RegisterFactory();
    RegisterFarm();
    RegisterStore();
    RegisterTown();
    RegisterTownActivities();

    // The farm grows while the player is in another area.
    AddMissionTemplate(FarmCenterScript::templatePath);
    // Customers keep coming while the player is in another area.
    AddMissionTemplate("Shop/ShopCenter");
    // Hands over builder functions, not built floors; the lambdas serve the areas that need more
    // than one builder. Factory, Town and VilageResearch add BuildFactoryHelp after their own
    // content, Farm and Store do not.
    SetAreaContent("Farm", BuildFarmFloor);
    SetAreaContent("Factory", [] {
        BuildFactoryFloor();
        BuildFactoryHelp();
    });
    SetAreaContent("Store", BuildStoreFloor);
    SetAreaContent("Town", [] {
        BuildTownFloor();
        BuildFactoryHelp();
    });
    SetAreaContent("VilageResearch", [] {
        BuildVilageResearch();
        BuildFactoryHelp();
    });

    DeclareState();

    // Gives the driver's "mission N" command its way to start a mission; until this is set, the
    // command fails with "no missions yet". When Start returns false, its error text ends up in
    // the script's failure message. The lambda keeps ScriptDriver.cpp free of an include of
    // MissionStart.
    ScriptDriver::SetMissionHandler([](int mission, std::string& error) { return MissionStart::Start(mission, error); });
}
