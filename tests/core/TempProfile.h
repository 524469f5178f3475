#pragma once
// A throw-away profile folder with the settings store open on it, and the player-wide
// holders back at their process-start values.
#include "ads/Analytics.h"
#include "core/CommonObjectScript.h"
#include "core/VariableSystem.h"
#include "core/WarningTextView.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/PointerDispatcher.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "meta/AchievementInGameControl.h"
#include "meta/DialogAchievement.h"
#include "meta/DialogShop.h"
#include "meta/MissionControl.h"
#include "social/DataCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TempProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlayerPrefs::Close();
        engine::Log::SetQuiet(true);
        char pattern[] = "/tmp/tillmart-core-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
        ResetHolders();
    }
    void TearDown() override
    {
        engine::PlayerPrefs::Close();
        ResetHolders();
        engine::Log::SetQuiet(false);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // An empty world on a fresh clock and input, silent audio, the shipped data and a
    // seeded generator: what every area test starts from.
    static void FreshEngine(unsigned seed)
    {
        engine::World::Get().Clear();
        engine::Time::Reset();
        engine::Time::SetTimeScale(1);
        engine::Input::Reset();
        engine::PointerDispatcher::Reset();
        engine::SceneManager::Reset();
        engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
        engine::Audio::Init(true);
        engine::Random::Seed(seed);
    }
    // The running mission's shared state back to a quiet start: no money or stock, no
    // tutorial, no end, no popup, no boosters, no warnings.
    static void ResetCommonObjectState()
    {
        CommonObjectScript::dollar = 0;
        CommonObjectScript::isGuide = false;
        CommonObjectScript::indexGuide = 1;
        CommonObjectScript::isEndGame = false;
        CommonObjectScript::isViewComplete = false;
        CommonObjectScript::isViewPoppup = false;
        CommonObjectScript::arrayMaterials.fill(0);
        CommonObjectScript::arrayProducts.fill(0);
        DialogShop::ResetBoughtItem();
        WarningTextView::ResetQueue();
    }
    // A new run: the store is closed and opened again and memory forgets everything.
    void Restart()
    {
        engine::PlayerPrefs::Close();
        ResetHolders();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
    }
    static void ResetHolders()
    {
        VariableSystem::language = "English";
        VariableSystem::heart = 5;
        VariableSystem::diamond = 8;
        VariableSystem::mission = 0;
        VariableSystem::isNeedUpdateValueDiamond = false;
        VariableSystem::guidedLevels.clear();
        DataCache::dataAchievementCache.clear();
        DialogAchievement::arrGroupAchievement.clear();
        DialogAchievement::countachievement = 0;
        AchievementInGameControl::achiFinish = AchiFinish{};
        Analytics::ClearScreenViews();
        MissionControl::ResetAllItem();
    }

    std::string dir;
};
