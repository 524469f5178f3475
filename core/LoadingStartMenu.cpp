#include "core/LoadingStartMenu.h"

#include "core/AchievementCounters.h"
#include "core/LoadingScene.h"
#include "core/MissionTexts.h"
#include "core/VariableSystem.h"
#include "engine/Log.h"
#include "presentation/FactoryTexts.h"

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
    MissionTexts::LoadLanguage();
    FactoryTexts::SetLaguage();
    AchievementCounters::GetAchievementCacheData();
    goMenu = true;
    LoadingScene::ShowLoadingScene("Menu", false);
    // The desktop build has no video-ad service; the identifier is what it would get.
    engine::Log::Info(std::string("video ads: initialise ") + applicationId);
}
