// The map's login and the reconciliation of progress with the leaderboard server, against
// a server of the test's own: who is further ahead decides whether the device uploads or
// is restored, and a restore merges instead of wiping.
#include "core/CommonObjectTemplate.h"
#include "core/CoreScenes.h"
#include "engine/Audio.h"
#include "engine/HttpClient.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "meta/DataMissionControlNew.h"
#include "meta/MetaScenes.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"
#include "social/DFB.h"
#include "social/DHS.h"
#include "social/DataCache.h"
#include "tests/core/TempProfile.h"
#include "tests/social/FakeSocialServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

using engine::PlayerPrefs;

namespace {

// Logs a player in on the map against a local fake server and checks which way progress flows
// afterwards. SetUp points both DHS and DFB at the same fake, so one request log covers social
// calls and leaderboard calls. A test first fills in the server's answers, then puts the device at
// a mission with DeviceAt, then calls LogInOnTheMap, which runs frames until the exchange has gone
// quiet. The checks read that log, the data cache and the stored preferences. Much of this state
// is static, so SetUp and TearDown both reset it.
class ProgressSyncTest : public TempProfile {
protected:
    void SetUp() override
    {
        TempProfile::SetUp();
        FreshEngine(1);
        CommonObjectTemplate::Register();
        RegisterCoreScenes();
        RegisterMetaScenes();
        AudioControl::CreatePlayer();
        // These statics outlive a scene and a test, so a friend list or server mission from an
        // earlier login would otherwise count as already fetched here.
        DataMissionControlNew::getFriendlistFinish = false;
        DataMissionControlNew::currentMissionServer = 0;
        MissionControl::IdUserFriends.clear();
        fake.Reset();
        fake.Answer("/sandbox/login", R"({"access_token":"tok-42"})");
        fake.Answer("/v2.2/me", R"({"id":"42","name":"Ann","locale":"en_US","last_name":"Lee"})");
        fake.Answer("/v2.2/me/friends", R"({"data":[{"id":"7","name":"Bo"},{"id":"8","name":"Cy"}]})");
        // Both upload endpoints answer with an empty list, so uploads succeed and the tests judge
        // them by the targets the fake has logged.
        for (const char* p : {"/add_user.php", "/post_current_mission.php"}) fake.Answer(p, R"({"data":[]})");
        DHS::SetHostName(fake.Url("/"));
        // The address and user must be in place before FBInit, which starts the social layer with
        // them.
        DFB::Configure(fake.Url("/"), dir, "42");
        DFB::FBInit();
    }
    void TearDown() override
    {
        engine::World::Get().Clear();
        // Polling once after the world is cleared lets finished requests deliver their callbacks
        // here, not in the next test.
        engine::HttpClient::Shared().Poll();
        engine::SceneManager::Reset();
        engine::Audio::Shutdown();
        DHS::hostName.clear();
        // Logout comes while the fake's configuration still stands; only then is the configuration
        // blanked.
        DFB::FBLogout();
        DFB::Configure("", "", "");
        DataMissionControlNew::getFriendlistFinish = false;
        MissionControl::IdUserFriends.clear();
        TempProfile::TearDown();
    }
    static void Frame()
    {
        // Time moves first, then network answers are delivered, then objects update, so an answer
        // that arrives is seen by the world within the same frame.
        engine::Time::Advance(1.f / 60);
        engine::HttpClient::Shared().Poll();
        engine::World::Get().Frame();
    }
    static bool FramesUntil(const std::function<bool()>& done, double seconds = 5)
    {
        // The limit is real time, because the fake answers over real HTTP while game time advances
        // a fixed 1/60 second per frame. The short sleep gives those answers time to arrive.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The condition is asked again after the loop, so the result is right both when it came
        // true and when the deadline ended the wait. The condition must therefore tolerate an
        // extra call.
        return done();
    }
    // Requests in flight and a few frames of quiet: the exchange has ended.
    void Settle()
    {
        // One empty moment is not enough, since an answer may start the next request. The count
        // goes back to 0 whenever something is pending, and only 11 idle checks in a row end the
        // wait. A timeout is not reported, so the checks that follow have to catch it.
        int quiet = 0;
        FramesUntil([&] {
            quiet = engine::HttpClient::Shared().Pending() == 0 ? quiet + 1 : 0;
            return quiet > 10;
        });
    }
    // This device has reached mission `at`: missions below it won, `at` open.
    static void DeviceAt(int at)
    {
        // The cache is loaded before it is changed, so the updates below apply to the full mission
        // list.
        DataCache::GetMissionDataCache();
        // DeviceAt(5) gives missions 1 to 4 the scores 100, 200, 300 and 400 with one star each,
        // then opens mission 5 with score 0 and no stars.
        for (int m = 1; m < at; m++) DataCache::UpdateMissionScore(100 * m, 1, m, 1);
        DataCache::UpdateMissionScore(0, 0, at, 1);
        DataCache::SaveMissionDataCache(false);
        // The player's own place is stored apart from the mission results, so both must be written
        // for the device to stand at this mission.
        PlayerPrefs::SetString(DataCache::Current_mission_data_key, "Me-User-" + std::to_string(at));
    }
    void LogInOnTheMap()
    {
        engine::SceneManager::LoadSceneNow("Mission");
        Frame();
        // This assertion leaves only this helper when it fails, which is why a caller that uses
        // the map checks the pointer again.
        ASSERT_NE(MissionControl::Current(), nullptr);
        MissionControl::Current()->LoginButton(false);
        Settle();
    }

    FakeSocialServer fake;
};

// The second part repeats the friend request with an empty list, to show that the player's id does
// not depend on having friends.
TEST_F(ProgressSyncTest, TheLoginTakesTheProfileAndListsThePlayerAmongTheFriends)
{
    fake.Answer("/get_current_mission.php", R"({"data":[{"fb_id":"7","mission":"3","name":"Bo"}]})");
    fake.Answer("/v2.2/me/apprequests", R"({"data":[{"id":"501"}]})");
    DeviceAt(2);
    LogInOnTheMap();
    MissionControl* map = MissionControl::Current();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->transform().Find("Login")->gameObject().activeSelf());
    EXPECT_TRUE(map->transform().Find("ButtonShowMessage")->gameObject().activeSelf());
    EXPECT_TRUE(map->transform().Find("ButtonShowMessage/Count")->gameObject().activeSelf()) << "one unread request";
    EXPECT_EQ(DFB::UserId, "42");
    EXPECT_EQ(PlayerPrefs::GetString(DataCache::FB_ID), "42");
    // The two friends come in the order of the answer and the player's own id is appended, while
    // the stored friend count below stays 2.
    EXPECT_EQ(MissionControl::IdUserFriends, "7,8,42");
    EXPECT_EQ(PlayerPrefs::GetInt("key_data_total_friend"), 2);
    ASSERT_EQ(fake.Targets("/add_user.php").empty(), false);
    EXPECT_EQ(fake.Targets("/add_user.php")[0], "/add_user.php?fb_id=42&name=Ann&locate=en_US&last_name=Lee");
    for (const auto& s : fake.Requests())
        if (s.path != "/sandbox/login") {
            // The login is what hands out the token, so it is the one path left out of this check.
            EXPECT_EQ(s.authorization, "Bearer tok-42") << s.target;
        }
    // The friend stands on the map beside the player.
    DataCache::GetCurrentMission();
    bool friendListed = false;
    // The mission is compared as text, the form in which the entry holds it.
    for (const CurrentMission& e : DataCache::dataCurrentMission) friendListed |= e.FB_id == "7" && e.Mission == "3";
    EXPECT_TRUE(friendListed);

    // With no friends the player's own id still goes to the server.
    fake.Answer("/v2.2/me/friends", R"({"data":[]})");
    MissionControl::GetFriendsList();
    Settle();
    EXPECT_EQ(MissionControl::IdUserFriends, "42");
}

// The fourth case has the device ahead, 12 against 9, yet restores because the stored permission
// is 0. In the last case mission 250 is discarded, so the device at 4 uploads as if the server had
// not listed the player. One answer gives the mission as a number, the others as text, and both
// must be read.
TEST_F(ProgressSyncTest, TheDeviceAheadUploadsAndTheServerAheadRestores)
{
    struct Case {
        const char* what;
        int device;
        const char* serverCurrent;  // the answer's "data"
        int permission;             // key_update_mission_data_from_server, -1 absent
        bool uploads;
        bool restores;
    };
    const Case cases[] = {
        {"device at 12, server at 9", 12, R"([{"fb_id":"42","mission":"9","name":"Ann"}])", -1, true, false},
        {"server does not list the player", 4, R"([{"fb_id":"7","mission":"30","name":"Bo"}])", -1, true, false},
        {"device at 5, server at 9", 5, R"([{"fb_id":"42","mission":9,"name":"Ann"}])", -1, false, true},
        {"an unfinished restore is repeated", 12, R"([{"fb_id":"42","mission":"9","name":"Ann"}])", 0, false, true},
        {"a server mission beyond the map is dropped", 4, R"([{"fb_id":"42","mission":"250","name":"Ann"}])", -1, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh profile and server log, so the fixture is cycled by hand. The
        // framework's own SetUp is undone by the first pass, and its final TearDown matches the
        // last case. Answers must be given after SetUp, which resets the fake.
        TearDown();
        SetUp();
        fake.Answer("/get_current_mission.php", std::string(R"({"data":)") + c.serverCurrent + "}");
        // Mission 1 arrives with score 50 and 3 stars against 100 and 1 on the device, so a
        // field-by-field merge gives 100 and 3.
        fake.Answer("/get_user_info.php", R"({"data":[{"diamond":3,"achievement":"","mission_data":"1-50-3-1"}]})");
        DeviceAt(c.device);
        // With -1 the key is not written at all, which is a different state from a stored 0.
        if (c.permission >= 0) PlayerPrefs::SetInt(DataCache::key_update_mission_data_from_server, c.permission);
        LogInOnTheMap();
        const auto posts = fake.Targets("/post_current_mission.php");
        EXPECT_EQ(!posts.empty(), c.uploads);
        if (c.uploads && !posts.empty()) {
            EXPECT_EQ(posts[0], "/post_current_mission.php?mission=" + std::to_string(c.device) + "&fb_id=42");
        }
        bool missionUpload = false, achievementUpload = false;
        for (const std::string& t : fake.Targets("/add_user.php")) {
            // Both uploads go to the same script and differ only in their tag: update2 carries
            // missions, update1 achievements.
            missionUpload |= t.find("tag=update2") != std::string::npos;
            achievementUpload |= t.find("tag=update1") != std::string::npos;
        }
        EXPECT_EQ(missionUpload, c.uploads);
        EXPECT_EQ(achievementUpload, c.uploads);
        // Every check reads the server's results; only a restore takes its diamonds.
        EXPECT_FALSE(fake.Targets("/get_user_info.php").empty());
        // The answer offers 3 diamonds in each case, so equality with 3 shows whether the balance
        // was taken over.
        EXPECT_EQ(VariableSystem::diamond == 3, c.restores);
        EXPECT_EQ(DataCache::MissionEntry(1)->Star, 3) << "the server's better stars come";
        EXPECT_EQ(DataCache::MissionEntry(1)->Score, 100) << "this device's better score stays";
        if (c.restores) {
            EXPECT_EQ(VariableSystem::diamond, 3) << "diamonds take the server's balance";
            EXPECT_EQ(PlayerPrefs::GetInt(DataCache::key_update_mission_data_from_server, -1), 1);
            EXPECT_EQ(PlayerPrefs::GetInt(DataCache::key_update_achievement_data_from_server, -1), 1);
        }
    }
}

// The merge is per field for missions and per group for achievements, so each side must win
// somewhere for the test to tell merging from overwriting.
TEST_F(ProgressSyncTest, ARestoreMergesMissionsAndAchievements)
{
    fake.Answer("/get_current_mission.php", R"({"data":[{"fb_id":"42","mission":"9","name":"Ann"}]})");
    // The server: mission 1 better scored, mission 2 with more stars and less money, a
    // mission out of range, group 1 behind this device and group 2 ahead of it.
    std::string achievement;
    // The text reads "1-1-0-0,2-3-40-0,3-1-0-0," and so on: group, level and value come first in
    // each entry. Only group 2 has progress.
    for (int g = 1; g <= 22; g++) achievement += std::to_string(g) + (g == 2 ? "-3-40-0," : "-1-0-0,");
    fake.Answer("/get_user_info.php", R"({"data":[{"diamond":77,"achievement":")" + achievement +
                                          R"(","mission_data":"1-5000-1-1,2-10-3-1,300-9-3-1,4-0-0-0"}]})");
    DeviceAt(5);
    DataCache::GetAchievementCacheData();
    // Group 1 gets value 12 at level 2, ahead of the server's level 1 with value 0.
    DataCache::ReplaceAchievementCache(1, 12, 2);
    DataCache::SaveAchievementCache(false);
    LogInOnTheMap();

    ASSERT_FALSE(fake.Targets("/get_user_info.php").empty());
    EXPECT_TRUE(fake.Targets("/post_current_mission.php").empty()) << "no upload after a restore";
    EXPECT_EQ(VariableSystem::diamond, 77);
    const MissionDataSave* m1 = DataCache::MissionEntry(1);
    const MissionDataSave* m2 = DataCache::MissionEntry(2);
    EXPECT_EQ(m1->Score, 5000);
    EXPECT_EQ(m1->Star, 1);
    EXPECT_EQ(m2->Score, 200) << "the better score stays";
    EXPECT_EQ(m2->Star, 3) << "the better stars come";
    // The device had opened missions up to 5; the server's current mission 9 opens the rest, and
    // mission 10 stays shut.
    for (int m = 1; m <= 9; m++) EXPECT_EQ(DataCache::MissionEntry(m)->Open, 1) << m;
    EXPECT_EQ(DataCache::MissionEntry(4)->Open, 1) << "a mission open here stays open";
    EXPECT_EQ(DataCache::MissionEntry(10)->Open, 0);
    EXPECT_EQ(DataCache::AchievementEntry(1)->Level, 2) << "this device's further group stays";
    EXPECT_EQ(DataCache::AchievementEntry(1)->Value, 12);
    EXPECT_EQ(DataCache::AchievementEntry(2)->Level, 3);
    EXPECT_EQ(DataCache::AchievementEntry(2)->Value, 40);
}

// SetUp has already configured a reachable fake, so the settings are replaced before the map
// loads. Nothing may be pending after the login button, and the fake must have seen no request.
TEST_F(ProgressSyncTest, OfflineTheMapNeverWaitsOnTheNetwork)
{
    DFB::Configure("", dir, "");
    DFB::FBInit();
    engine::SceneManager::LoadSceneNow("Mission");
    Frame();
    ASSERT_NE(MissionControl::Current(), nullptr);
    MissionControl::Current()->LoginButton(false);
    for (int i = 0; i < 5; i++) Frame();
    EXPECT_EQ(engine::HttpClient::Shared().Pending(), 0);
    EXPECT_TRUE(fake.Requests().empty());
    EXPECT_FALSE(DFB::IsLoggedIn());
}

} // namespace
