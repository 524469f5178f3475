/*
 * Checks how DataCache turns its tables into text in PlayerPrefs and back, and what it hands to
 * DHS for upload. The tests change the tables through DataCache's own calls or put text straight
 * into PlayerPrefs, then compare the tables, the stored text or DHS::lastRequest. A Restart()
 * between a save and a load makes the values come back from storage rather than from memory. With
 * the host name cleared, a request is counted and noted as text instead of being sent, so no
 * server is needed.
 */
#include "tests/core/TempProfile.h"

#include "engine/PlayerPrefs.h"
#include "engine/StateRegistry.h"
#include "social/DHS.h"
#include "social/DataCache.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using engine::PlayerPrefs;

namespace {

class DataCacheTest : public TempProfile {
protected:
    void SetUp() override
    {
        TempProfile::SetUp();
        // These are statics that outlive a test: a host name or a noted request left by an earlier
        // test would falsify the checks of the next one.
        DHS::hostName.clear();
        DHS::skippedRequests = 0;
        DHS::lastRequest.clear();
    }
    // Missions count from 1 and the table from 0, so Entry(3) reads index 2. There is no range
    // check: the table must be filled and m must lie in 1-100.
    static const MissionDataSave& Entry(int m) { return DataCache::dataMissionCache[static_cast<size_t>(m - 1)]; }
};

TEST_F(DataCacheTest, FreshInstallStoresTheDefaultTablesBeforeReadingThem)
{
    DataCache::GetMissionDataCache();
    const std::string stored = PlayerPrefs::GetString(DataCache::Mission_data_key);
    // An entry is mission-score-star-open with a closing comma. Three default entries of 8
    // characters make the 24 compared here, and "100-0-0-0," makes the 10 at the end.
    EXPECT_EQ(stored.substr(0, 24), "1-0-0-1,2-0-0-0,3-0-0-0,");
    EXPECT_EQ(stored.substr(stored.size() - 10), "100-0-0-0,");
    ASSERT_EQ(DataCache::dataMissionCache.size(), 100u);
    EXPECT_EQ(Entry(1).Open, 1);
    for (int m = 2; m <= 100; ++m) EXPECT_EQ(Entry(m).Open, 0) << m;

    DataCache::GetCurrentMission();
    EXPECT_EQ(PlayerPrefs::GetString(DataCache::Current_mission_data_key), "Me-User-1");
    ASSERT_EQ(DataCache::dataCurrentMission.size(), 1u);
    EXPECT_EQ(DataCache::MeCurrentMission(), 1);
}

TEST_F(DataCacheTest, ScoresAndStarsOnlyGrowAndSurviveARestart)
{
    // The arguments are score, stars, mission, open. The second call is lower in both score and
    // stars, so 900 and 2 have to stay.
    DataCache::UpdateMissionScore(900, 2, 3, 1);
    DataCache::UpdateMissionScore(500, 1, 3, 1);
    EXPECT_EQ(Entry(3).Score, 900);
    EXPECT_EQ(Entry(3).Star, 2);
    EXPECT_EQ(Entry(3).Open, 1);
    // The argument false saves to PlayerPrefs without an upload.
    DataCache::SaveMissionDataCache(false);
    Restart();
    DataCache::GetMissionDataCache();
    EXPECT_EQ(Entry(3).Score, 900);
    EXPECT_EQ(Entry(3).Star, 2);
    // Values the text cannot carry are held at what it can.
    DataCache::UpdateMissionScore(-5, 9, 4, 1);
    EXPECT_EQ(Entry(4).Score, 0);
    EXPECT_EQ(Entry(4).Star, 3);
    // 101 and 0 lie just outside the table on either side. They must neither extend it nor write
    // past it.
    DataCache::UpdateMissionScore(1, 1, 101, 1);
    DataCache::UpdateMissionScore(1, 1, 0, 1);
    EXPECT_EQ(DataCache::dataMissionCache.size(), 100u);
}

TEST_F(DataCacheTest, ServerTextHoldsOnlyTheOpenMissions)
{
    DataCache::UpdateMissionScore(900, 2, 1, 1);
    // No score and no stars, but open: such a mission still goes to the server, while the 97
    // closed ones are left out. Unlike the stored text, the server text has no closing comma.
    DataCache::UpdateMissionScore(0, 0, 2, 1);
    DataCache::UpdateMissionScore(0, 0, 3, 1);
    EXPECT_EQ(DataCache::ServerMissionText(DataCache::dataMissionCache), "1-900-2-1,2-0-0-1,3-0-0-1");
    // The upload takes the player's id from PlayerPrefs, so it must be stored before the save.
    PlayerPrefs::SetString(DataCache::FB_ID, "42");
    DataCache::SaveMissionDataCache(true);
    EXPECT_EQ(DHS::lastRequest, "PostMeInfoMissionUpdate|42|1-900-2-1,2-0-0-1,3-0-0-1");
    EXPECT_EQ(DHS::skippedRequests, 1) << "no server is set: nothing goes out";
    // Cleared so that a request made by the next save would be seen.
    DHS::lastRequest.clear();
    DataCache::SaveMissionDataCache(false);
    EXPECT_EQ(DHS::lastRequest, "");
}

TEST_F(DataCacheTest, DamagedMissionTablesKeepTheRest)
{
    struct Case {
        const char* text;
        int mission, star, open;
    };
    // Each row gives a text, then the mission to look at with the stars and open flag expected
    // there. Doubled entries are merged field by field: "2-900-2-1,2-100-3-0," takes its 3 stars
    // from the second entry and its open flag from the first.
    const std::vector<Case> cases = {
        {"1-0-0-1,2-900-2-1,", 2, 2, 1},
        {"1-0-0-1,garbage,2-900-2-1,", 2, 2, 1},       // a damaged entry is dropped
        {"1-0-0-1,2-900-2-1,3-1", 2, 2, 1},            // cut off in the middle
        {"0-5-3-1,101-5-3-1,2-900-2-1,", 2, 2, 1},     // missions out of range dropped
        {"2-900-2-1,1-0-0-1,", 2, 2, 1},               // order does not matter
        {"2-900-2-1,2-100-3-0,", 2, 3, 1},             // twice: the better of both
        {"2-900-7-1,", 2, 3, 1},                       // stars held at 3
        {"1--0-1,2-99999999999-1-1,", 1, 0, 1},        // mission 1 back to its default
        {"", 1, 0, 1},
        {"", 2, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<MissionDataSave> table = DataCache::ParseMissionTable(c.text);
        // However short or damaged the text is, the parser returns all 100 entries, which is what
        // makes indexing by mission - 1 valid below.
        ASSERT_EQ(table.size(), 100u) << c.text;
        const MissionDataSave& e = table[static_cast<size_t>(c.mission - 1)];
        EXPECT_EQ(e.Mission, c.mission) << c.text;
        EXPECT_EQ(e.Star, c.star) << c.text;
        EXPECT_EQ(e.Open, c.open) << c.text;
    }
    // Writing the parsed table back also fills in the missions the text did not name: 3 appears as
    // "3-0-0-0,".
    const std::vector<MissionDataSave> round = DataCache::ParseMissionTable("1-0-0-1,2-900-2-1,");
    EXPECT_EQ(DataCache::MissionTableText(round).substr(0, 27), "1-0-0-1,2-900-2-1,3-0-0-0,4");
}

TEST_F(DataCacheTest, NamesWithSeparatorsNeverCorruptTheCurrentMissionTable)
{
    // "-" parts the fields and "," the entries, and these names and ids contain both. "50%" checks
    // that the escape character itself comes back unchanged.
    DataCache::dataCurrentMission = {{"Me", "User", "4"}, {"123", "Anne-Marie, Jr.", "7"}, {"5-6", "50%", "2"}};
    DataCache::SaveCurrentMission("");
    Restart();
    DataCache::GetCurrentMission();
    ASSERT_EQ(DataCache::dataCurrentMission.size(), 3u);
    EXPECT_EQ(DataCache::dataCurrentMission[1].Name, "Anne-Marie, Jr.");
    EXPECT_EQ(DataCache::dataCurrentMission[1].Mission, "7");
    EXPECT_EQ(DataCache::dataCurrentMission[2].FB_id, "5-6");
    EXPECT_EQ(DataCache::dataCurrentMission[2].Name, "50%");

    struct Case {
        const char* text;
        size_t entries;
        const char* lastName;
        const char* lastMission;
    };
    // The id ends at the first "-" and the mission starts after the last one; what lies between is
    // the name, so "9-Ann-Marie-5" gives 9, "Ann-Marie" and 5. The last row is the one checked:
    // where it is "User", the damaged entry after it was dropped.
    const std::vector<Case> cases = {
        {"Me-User-1,9-Ann-Marie-5", 2, "Ann-Marie", "5"},  // an old table with "-" in a name
        {"Me-User-1,9-Ann-250", 2, "Ann", "100"},          // mission numbers held to 1-100
        {"Me-User-1,9-Ann-0", 2, "Ann", "1"},
        {"Me-User-1,9-Ann-x", 1, "User", "1"},             // damaged entries dropped
        {"Me-User-1,,9", 1, "User", "1"},
        {"Me-User-1,9-50%-3", 2, "50%", "3"},              // an old "%" stays as it was
    };
    for (const Case& c : cases) {
        const std::vector<CurrentMission> table = DataCache::ParseCurrentMission(c.text);
        ASSERT_EQ(table.size(), c.entries) << c.text;
        EXPECT_EQ(table.back().Name, c.lastName) << c.text;
        EXPECT_EQ(table.back().Mission, c.lastMission) << c.text;
    }
    // A table that lost the player's own entry gets it back.
    PlayerPrefs::SetString(DataCache::Current_mission_data_key, "9-Ann-5");
    // The result must be 1, the default of a new own entry, and not the 5 that belongs to player
    // 9.
    DataCache::GetCurrentMission();
    EXPECT_EQ(DataCache::MeCurrentMission(), 1);
}

TEST_F(DataCacheTest, WinningMovesTheCurrentMissionOnlyForward)
{
    DataCache::GetCurrentMission();
    // Moving forward also opens the mission reached, here 8.
    DataCache::SetMeCurrentMission(8);
    EXPECT_EQ(DataCache::MeCurrentMission(), 8);
    EXPECT_EQ(DataCache::MissionEntry(8)->Open, 1);
    DataCache::SetMeCurrentMission(5);
    EXPECT_EQ(DataCache::MeCurrentMission(), 8);
    EXPECT_EQ(DataCache::MissionEntry(5)->Open, 0) << "a mission below the current one is not touched";
    // 300 is held at 100, the last mission.
    DataCache::SetMeCurrentMission(300);
    EXPECT_EQ(DataCache::MeCurrentMission(), 100);
    // The test makes no save call, so the 100 read after the restart must have been stored by
    // SetMeCurrentMission.
    Restart();
    DataCache::GetCurrentMission();
    EXPECT_EQ(DataCache::MeCurrentMission(), 100);
}

TEST_F(DataCacheTest, LogoutWipesTheProgressAndRestoreTakesTheServersData)
{
    PlayerPrefs::SetString(DataCache::FB_ID, "42");
    DataCache::UpdateMissionScore(900, 2, 1, 1);
    DataCache::SaveMissionDataCache(false);
    DataCache::GetAchievementCacheData();
    // 30 and 2 differ from the starting values 8 and 5, so the checks below show that the wipe
    // resets them.
    VariableSystem::diamond = 30;
    VariableSystem::heart = 2;
    DataCache::DeleteUserData();
    for (const std::string& key : {DataCache::FB_ID, DataCache::Mission_data_key, DataCache::Achievement_data_key,
                                   DataCache::Current_mission_data_key})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(VariableSystem::diamond, 8);
    EXPECT_EQ(VariableSystem::heart, 5);

    DataCache::GetAchievementCacheData();
    // Hearts are restored from the PlayerPrefs key, diamonds from the argument: 3 replaces the 5
    // left by the wipe.
    PlayerPrefs::SetInt("heart", 3);
    DataCache::RestoreUserData(12, "1-2-7-0,2-1-0-0,");
    EXPECT_EQ(VariableSystem::diamond, 12);
    EXPECT_EQ(VariableSystem::heart, 3);
    EXPECT_EQ(DataCache::dataAchievementCache[0].Level, 1) << "five parts or fewer leave the table alone";
    // The flag is set even though the short table was ignored; SaveAchievementCache needs it
    // before it uploads.
    EXPECT_EQ(PlayerPrefs::GetInt(DataCache::key_update_achievement_data_from_server), 1);

    // Six entries are enough to be taken. "1-2-7-0" raises group 1 to level 2, and "3-3-9-1" gives
    // group 3, at index 2, the value 9.
    DataCache::RestoreUserData(12, "1-2-7-0,2-1-0-0,3-3-9-1,4-1-0-0,5-1-0-0,6-1-4-0,");
    EXPECT_EQ(DataCache::dataAchievementCache[0].Level, 2);
    EXPECT_EQ(DataCache::dataAchievementCache[2].Value, 9);
    EXPECT_EQ(DataCache::dataAchievementCache[21].Group, 22) << "groups the server did not send stay";
    EXPECT_NE(PlayerPrefs::GetString(DataCache::Achievement_data_key).find("3-3-9-1,"), std::string::npos);
}

TEST_F(DataCacheTest, AchievementUploadOnlyWhenLoggedInAndAllowed)
{
    // The conditions are added one at a time: no id, then an id with the flag at 0, then both.
    // Just the last save may leave a request.
    DataCache::GetAchievementCacheData();
    DataCache::SaveAchievementCache(true);
    EXPECT_EQ(DHS::lastRequest, "") << "logged out";
    PlayerPrefs::SetString(DataCache::FB_ID, "42");
    PlayerPrefs::SetInt(DataCache::key_update_achievement_data_from_server, 0);
    DataCache::SaveAchievementCache(true);
    EXPECT_EQ(DHS::lastRequest, "") << "the server's data come first";
    PlayerPrefs::SetInt(DataCache::key_update_achievement_data_from_server, 1);
    VariableSystem::diamond = 17;
    DataCache::SaveAchievementCache(true);
    // rfind from position 0 is a prefix test: id, diamonds and the first entry are compared, the
    // rest of the table is not.
    EXPECT_EQ(DHS::lastRequest.rfind("PostMeInfoUpdate|42|17|1-1-0-0,", 0), 0u) << DHS::lastRequest;
    DHS::lastRequest.clear();
    DataCache::SaveAchievementCache(false);
    EXPECT_EQ(DHS::lastRequest, "");
}

TEST_F(DataCacheTest, DumpShowsTheStoredTableWithoutLoadingIt)
{
    PlayerPrefs::SetString(DataCache::Mission_data_key, "1-500-2-1,2-0-0-1,");
    const nlohmann::json dump = engine::StateRegistry::Dump();
    EXPECT_EQ(dump["cache"]["missions"][0]["Star"], 2);
    EXPECT_EQ(dump["cache"]["missions"][1]["Open"], 1);
    // Dump has to parse the stored text on its own. Loading the cache from a dump would change the
    // state being looked at.
    EXPECT_FALSE(DataCache::IsMissionLoaded());
    std::string error;
    // The path counts from 0, so missions.4 is mission 5, and the change must reach the stored
    // text at once.
    ASSERT_TRUE(engine::StateRegistry::Set("cache.missions.4.Star", nlohmann::json(3), &error)) << error;
    EXPECT_NE(PlayerPrefs::GetString(DataCache::Mission_data_key).find("5-0-3-0,"), std::string::npos);
}

} // namespace
