/*
 * Answers the questions of the ad and audio code with core's own state, through callbacks that
 * read it afresh at each call.
 */
#include "core/CoreHooks.h"

#include "ads/AdLanguage.h"
#include "core/AchievementCounters.h"
#include "core/CommonObjectScript.h"
#include "core/LoadingScene.h"
#include "core/VariableSystem.h"
#include "engine/SceneManager.h"
#include "presentation/AudioControlHooks.h"
#include "core/DString.h"

void RegisterCoreHooks()
{
    AdLanguage::current = [] { return VariableSystem::language; };
    AudioControlHooks::returnToOrigin = [] {
        LoadingScene* overlay = LoadingScene::Current();
        const bool loading = overlay && overlay->show;
        // With the farm still the active scene, isLeavedFarm alone is not enough.
        return loading || (CommonObjectScript::isLeavedFarm && engine::SceneManager::ActiveSceneName() != "Farm");
    };
    // The explicit int& matters: without it the lambda would return a copy, and writes would miss
    // the stored value.
    AudioControlHooks::heart = []() -> int& { return VariableSystem::heart; };
    AudioControlHooks::now = [] { return DString::GetTimeNow(); };
    AudioControlHooks::saveOnRunEnd = [] {
        VariableSystem::SaveData();
        AchievementCounters::SaveAchievementCache(false);
    };
}
