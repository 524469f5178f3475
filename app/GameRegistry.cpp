#include "app/GameRegistry.h"

#include <string>

#include "app/ScriptDriver.h"
#include "app/StartScenes.h"
#include "core/CommonObjectTemplate.h"
#include "core/CommonStateFields.h"
#include "core/CoreHooks.h"
#include "core/CoreScenes.h"
#include "core/CoreStateFields.h"
#include "core/FlowStateFields.h"
#include "core/MissionStart.h"
#include "core/MissionStateFields.h"
#include "engine/Object.h"
#include "factory/FactoryFloor.h"
#include "factory/FactoryHooks.h"
#include "factory/FactoryRegistration.h"
#include "factory/FactoryScenesController.h"
#include "factory/FactoryStateFields.h"
#include "farm/FarmCenterScript.h"
#include "farm/FarmFloor.h"
#include "farm/FarmHooks.h"
#include "farm/FarmStateFields.h"
#include "farm/FarmTemplates.h"
#include "meta/MetaHooks.h"
#include "presentation/PresentationStateFields.h"
#include "social/SocialHooks.h"
#include "store/StoreFloor.h"
#include "store/StoreHooks.h"
#include "store/StoreStateFields.h"
#include "store/StoreTemplates.h"
#include "town/TownHooks.h"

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

void GameRegistry::RegisterGame()
{
    RegisterHooks();
    // The shell's own start screens first: the game's scenes of the same names replace them.
    StartScenes::Register();
    CommonObjectTemplate::Register();
    RegisterCoreScenes();
    RegisterFactory();
    RegisterFarm();
    RegisterStore();

    // The farm grows while the player is in another area.
    AddMissionTemplate(FarmCenterScript::templatePath);
    // Customers keep coming while the player is in another area.
    AddMissionTemplate("Shop/ShopCenter");
    SetAreaContent("Farm", BuildFarmFloor);
    SetAreaContent("Factory", BuildFactoryFloor);
    SetAreaContent("Store", BuildStoreFloor);

    RegisterCoreStateFields();
    RegisterMissionStateFields();
    RegisterCommonStateFields();
    RegisterFlowStateFields();
    RegisterPresentationStateFields();
    RegisterFactoryStateFields();
    RegisterFarmStateFields();
    RegisterStoreStateFields();

    MissionStart::AddResetHook(&FactoryScenesController::ResetMission);
    MissionStart::AddResetHook([] {
        for (engine::Object* old : engine::Object::FindObjectsWithTag("ShopObject")) engine::Object::Destroy(old);
    });

    ScriptDriver::SetMissionHandler([](int mission, std::string& error) { return MissionStart::Start(mission, error); });
}
