#include "core/LoadingStartMenu.h"

#include "core/LoadingScene.h"
#include "core/MissionControl.h"
#include "core/VariableSystem.h"
#include "engine/Log.h"
#include "factory/FactoryScenesController.h"
#include "social/DataCache.h"

void LoadingStartMenu::Awake()
{
    goMenu = false;
    showGift = true;
    showFullBanner = false;
}

void LoadingStartMenu::Start()
{
    if (goMenu) return;
    VariableSystem::Start();
    // Every screen after this one may look texts up, the map's mission texts included.
    MissionControl::LoadLanguage();
    FactoryScenesController::SetLaguage();
    DataCache::GetAchievementCacheData();
    goMenu = true;
    LoadingScene::ShowLoadingScene("Menu", false);
    // The desktop build has no video-ad service; the identifier is what it would get.
    engine::Log::Info(std::string("video ads: initialise ") + applicationId);
}
