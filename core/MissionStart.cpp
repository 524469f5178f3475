#include "core/MissionStart.h"

#include "ads/Analytics.h"
#include "core/CommonObjectScript.h"
#include "core/Lifecycle.h"
#include "core/LoadingScene.h"
#include "core/LoadingStartMenu.h"
#include "core/MissionData.h"
#include "core/VariableSystem.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "presentation/AudioControl.h"

const char* MissionStart::SceneFor(int startScene)
{
    switch (startScene) {
    case 1: return "Farm";
    case 2: return "Factory";
    default: return "Store";
    }
}

bool MissionStart::Start(int mission, std::string& error)
{
    if (mission < 1) {
        error = "mission " + std::to_string(mission) + " does not exist";
        engine::Log::Error("MissionStart: " + error);
        return false;
    }
    if (!MissionData::READ_XML(mission)) {
        error = "mission " + std::to_string(mission) + " could not be loaded: " + MissionData::LastError();
        engine::Log::Error("MissionStart: " + error);
        // Never leave the player on a half-started mission.
        engine::Time::SetTimeScale(1);
        LoadingScene::ShowLoadingScene("Mission", true);
        return false;
    }

    // Through AddHeart, so a spend from full hearts starts the refill clock.
    if (VariableSystem::heart > 0) AudioControl::AddHeart(-1);
    VariableSystem::mission = mission;

    // A mission started from inside another one must not inherit its common object,
    // its end flags or its warnings.
    for (engine::Object* old : engine::Object::FindObjectsWithTag("CommonObject")) engine::Object::Destroy(old);
    Lifecycle::Raise(Lifecycle::MissionStarted);
    engine::Time::SetTimeScale(1);

    LoadingStartMenu::showFullBanner = true;
    Analytics::LogScreen("Play level " + std::to_string(mission));
    LoadingScene::ShowLoadingScene(SceneFor(MissionData::targetCommon.startScene), true);
    return true;
}


bool MissionStart::Start(int mission)
{
    std::string error;
    return Start(mission, error);
}
