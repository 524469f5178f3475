#pragma once
// A throw-away profile folder with the settings store open on it, and the player-wide
// holders back at their process-start values.
#include "ads/Analytics.h"
#include "app/GameRegistry.h"
#include "core/Lifecycle.h"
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
#include "meta/GiftClock.h"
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
        // The map's gifts go by the calendar: a Thursday, so no weekend gift opens by itself.
        GiftClock::fixedToday = "2026-12-24";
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
        GameRegistry::DeclareState();
        Lifecycle::Raise(Lifecycle::MissionEnded | Lifecycle::MissionStarted);
    }
    // A new run: the store is closed and opened again and memory forgets everything.
    void Restart()
    {
        engine::PlayerPrefs::Close();
        ResetHolders();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
    }
    // Every declared field as in a fresh process, and the caches that are not fields.
    static void ResetHolders()
    {
        GameRegistry::DeclareState();
        Lifecycle::Raise(Lifecycle::ProcessStart);
        DataCache::dataAchievementCache.clear();
        DataCache::dataMissionCache.clear();
        DataCache::dataCurrentMission.clear();
        DialogAchievement::arrGroupAchievement.clear();
        AchievementInGameControl::achiFinish = AchiFinish{};
        Analytics::ClearScreenViews();
    }

    std::string dir;
};
