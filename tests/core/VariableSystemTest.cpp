/*
 * Exercises how the player-wide values held in static fields (language, hearts, diamonds, guided
 * levels) travel to and from the settings store. A test fills the store or changes the fields,
 * then Restart() closes the store, resets the holders and opens the same folder again, and Start()
 * loads what was kept. Start() has to follow Restart(), because the reset puts the fields back to
 * their process-start values. Spending diamonds also feeds the achievement table in DataCache, so
 * several tests check both. Two tests do their writing in a forked child that kills itself, so
 * that only what a flush put in the file can reach the parent.
 */
#include "TempProfile.h"

#include "core/VariableSystem.h"
#include "engine/PlayerPrefs.h"
#include "social/DataCache.h"

#include <climits>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using engine::PlayerPrefs;

namespace {

class VariableSystemTest : public TempProfile {};

TEST_F(VariableSystemTest, FirstRunStartsWithDefaultsAndDrawsTheDiamondLabel)
{
    // A leftover value, set so that the expected 0 proves Start() clears the mission; SetUp has
    // already reset the holders.
    VariableSystem::mission = 12;
    VariableSystem::Start();
    EXPECT_EQ(VariableSystem::language, "English");
    EXPECT_EQ(VariableSystem::heart, 5);
    EXPECT_EQ(VariableSystem::diamond, 8);
    EXPECT_EQ(VariableSystem::mission, 0);
    EXPECT_TRUE(VariableSystem::guidedLevels.empty());
    EXPECT_TRUE(VariableSystem::isNeedUpdateValueDiamond);
}

TEST_F(VariableSystemTest, LoadsStoredValuesAndBringsBadOnesBackIntoRange)
{
    struct Case {
        std::string language;
        int heart, diamond;
        std::string wantLanguage;
        int wantHeart, wantDiamond;
    };
    // Hearts are held to 0..5, so 9 becomes 5 and -1 becomes 0. Diamonds have a floor of 0, and
    // 1000 passes unchanged. An empty language falls back to English.
    const Case cases[] = {
        {"Vietnamese", 3, 20, "Vietnamese", 3, 20},
        {"Chinese", 0, 0, "Chinese", 0, 0},
        {"", 9, -4, "English", 5, 0},
        {"English", -1, 1000, "English", 0, 1000},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString("language", c.language);
        PlayerPrefs::SetInt("heart", c.heart);
        PlayerPrefs::SetInt("diamond", c.diamond);
        // Closing and reopening makes Start() read the values from the store, as a new run would,
        // and not from fields left by the previous case.
        Restart();
        VariableSystem::Start();
        EXPECT_EQ(VariableSystem::language, c.wantLanguage) << c.language;
        EXPECT_EQ(VariableSystem::heart, c.wantHeart) << c.heart;
        EXPECT_EQ(VariableSystem::diamond, c.wantDiamond) << c.diamond;
    }
}

TEST_F(VariableSystemTest, AddDiamondRefusesGoingNegativeAndReportsSpending)
{
    struct Case {
        int start, value;
        bool applied;
        int after, spendActs, spent;
    };
    // The limit is the balance itself: 2 - 3 is refused and leaves 2, while 2 - 2 is accepted and
    // leaves 0. Adding 0 counts as applied but not as spending.
    const Case cases[] = {
        {2, -3, false, 2, 0, 0},
        {2, -2, true, 0, 1, 2},
        {2, 5, true, 7, 0, 0},
        {0, 0, true, 0, 0, 0},
        {10, -1, true, 9, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.value));
        // Each case needs an empty store and an empty achievement table; otherwise the spending of
        // earlier cases would add to the totals checked below.
        PlayerPrefs::DeleteAll();
        Restart();
        VariableSystem::Start();
        VariableSystem::diamond = c.start;
        VariableSystem::isNeedUpdateValueDiamond = false;
        // The log's count keeps running across the cases, so only its growth by one can be
        // checked.
        const int warnings = engine::Log::Count(engine::Log::Level::Warning);

        EXPECT_EQ(VariableSystem::AddDiamond(c.value), c.applied);
        EXPECT_EQ(VariableSystem::diamond, c.after);
        EXPECT_EQ(VariableSystem::isNeedUpdateValueDiamond, c.applied);
        if (c.applied) {
            EXPECT_EQ(PlayerPrefs::GetInt("diamond", -1), c.after);
        } else {
            // The starting balance was put straight into the field and no flush has run since, so
            // a missing key shows that the refused call wrote nothing.
            EXPECT_FALSE(PlayerPrefs::HasKey("diamond"));
            EXPECT_EQ(engine::Log::Count(engine::Log::Level::Warning), warnings + 1);
            EXPECT_NE(engine::Log::LastLine().find("Trừ nhiều tiền quá, không chấp nhận được. Cần check lại ngay !!!!"),
                      std::string::npos);
        }
        ASSERT_NE(DataCache::AchievementEntry(4), nullptr);
        // Entry 4 counts the acts of spending and entry 5 sums the diamonds spent: taking 2 from 2
        // gives 1 and 2, while a gain leaves both at 0.
        EXPECT_EQ(DataCache::AchievementEntry(4)->Value, c.spendActs);
        EXPECT_EQ(DataCache::AchievementEntry(5)->Value, c.spent);
    }
}

TEST_F(VariableSystemTest, AddDiamondRefusesAnOverflowingGain)
{
    // INT_MAX - 1 has room for one more diamond. Adding 5 would overflow a signed int, which is
    // undefined in C++, so the call must refuse before it adds.
    VariableSystem::diamond = INT_MAX - 1;
    EXPECT_FALSE(VariableSystem::AddDiamond(5));
    EXPECT_EQ(VariableSystem::diamond, INT_MAX - 1);
}

TEST_F(VariableSystemTest, GuidedLevelsTextRoundTripsThroughTheStore)
{
    VariableSystem::guidedLevels = {true, false, false};
    VariableSystem::SaveGuide();
    // Each flag is followed by a semicolon, the last one included.
    EXPECT_EQ(PlayerPrefs::GetString("guidedLevels"), "True;False;False;");

    Restart();
    VariableSystem::Start();
    EXPECT_EQ(VariableSystem::guidedLevels, (std::vector<bool>{true, false, false}));
}

TEST_F(VariableSystemTest, GuidedLevelsReaderIsLenient)
{
    struct Case {
        std::string text;
        std::vector<bool> levels;
    };
    // Empty pieces are dropped, so "True;;False" gives two flags and ";;;" none. Case and
    // surrounding spaces are ignored. An unknown word still takes its place as false, which keeps
    // the flags after it at their own level.
    const Case cases[] = {
        {"", {}},
        {"True;;False", {true, false}},
        {"true;FALSE;", {true, false}},
        {" True ; False;", {true, false}},
        {";;;", {}},
        {"True;Maybe;True;", {true, false, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(VariableSystem::ParseGuidedLevels(c.text), c.levels) << '"' << c.text << '"';
    EXPECT_EQ(VariableSystem::GuidedLevelsToText({}), "");
}

TEST_F(VariableSystemTest, SaveDataStoresLanguageAndHeartOnly)
{
    VariableSystem::Start();
    VariableSystem::language = "Vietnamese";
    VariableSystem::heart = 2;
    VariableSystem::guidedLevels = {true};
    VariableSystem::SaveData();
    EXPECT_EQ(PlayerPrefs::GetString("language"), "Vietnamese");
    EXPECT_EQ(PlayerPrefs::GetInt("heart", -1), 2);
    // The guide and the diamonds are written by SaveGuide() and AddDiamond(). No flush runs in
    // this test, so nothing else could have put these keys there.
    EXPECT_FALSE(PlayerPrefs::HasKey("guidedLevels"));
    EXPECT_FALSE(PlayerPrefs::HasKey("diamond"));
}

// A run killed right after a frame keeps every value written in it.
TEST_F(VariableSystemTest, ValuesSurviveAKillAfterTheFrame)
{
    // The store is closed before the fork so that parent and child do not share an open one; the
    // child opens the folder for itself.
    PlayerPrefs::Close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child leaves through _exit, which skips the exit handlers and static destructors
        // copied from the test process. Code 3 means the store did not open, code 4 that the kill
        // did not end the child.
        if (!PlayerPrefs::Open(dir)) _exit(3);
        VariableSystem::Start();
        DataCache::GetAchievementCacheData();
        VariableSystem::AddDiamond(-3);
        VariableSystem::language = "Vietnamese";
        VariableSystem::heart = 4;
        VariableSystem::SaveData();
        VariableSystem::guidedLevels = {false, true};
        VariableSystem::SaveGuide();
        DataCache::SaveAchievementCache(false);
        PlayerPrefs::Flush();
        // SIGKILL cannot be caught, so no tear-down or closing code runs in the child and the file
        // holds just what was written up to the flush.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    Restart();
    VariableSystem::Start();
    DataCache::GetAchievementCacheData();
    // The child began with the default 8 diamonds and spent 3. The table is indexed from 0, so [3]
    // and [4] are entries 4 and 5: one act of spending, three diamonds.
    EXPECT_EQ(VariableSystem::diamond, 5);
    EXPECT_EQ(VariableSystem::language, "Vietnamese");
    EXPECT_EQ(VariableSystem::heart, 4);
    EXPECT_EQ(VariableSystem::guidedLevels, (std::vector<bool>{false, true}));
    EXPECT_EQ(DataCache::dataAchievementCache[3].Value, 1);
    EXPECT_EQ(DataCache::dataAchievementCache[4].Value, 3);
}

// Fields changed directly, as the briefing and the achievement feeds do, with no save
// call: the end-of-frame commit alone carries them, so a kill right after keeps them.
TEST_F(VariableSystemTest, DirectChangesReachTheFileWithTheirFrame)
{
    PlayerPrefs::Close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (!PlayerPrefs::Open(dir)) _exit(3);
        VariableSystem::Start();
        DataCache::GetAchievementCacheData();
        // This first flush commits the loaded state, so the second one has to notice the later
        // field changes by itself.
        PlayerPrefs::Flush();
        VariableSystem::heart -= 1;
        VariableSystem::language = "Chinese";
        VariableSystem::diamond = 30;
        VariableSystem::guidedLevels = {true, true};
        DataCache::AddAchievementCache(21, 2, 0);
        // Written through the entry's pointer, with no setter that could mark the table as
        // changed.
        DataCache::AchievementEntry(3)->Notify = 1;
        PlayerPrefs::Flush();
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    Restart();
    VariableSystem::Start();
    DataCache::GetAchievementCacheData();
    EXPECT_EQ(VariableSystem::heart, 4);
    EXPECT_EQ(VariableSystem::language, "Chinese");
    EXPECT_EQ(VariableSystem::diamond, 30);
    EXPECT_EQ(VariableSystem::guidedLevels, (std::vector<bool>{true, true}));
    EXPECT_EQ(DataCache::AchievementEntry(21)->Value, 2);
    EXPECT_EQ(DataCache::AchievementEntry(3)->Notify, 1);
}

// A value the store got from elsewhere during the run (a fixture, another tool) stays
// unless the game changed its own copy since it loaded.
TEST_F(VariableSystemTest, UnchangedValuesAreNotPutBackOverTheStore)
{
    VariableSystem::Start();
    DataCache::GetAchievementCacheData();
    PlayerPrefs::SetString("language", "Vietnamese");
    PlayerPrefs::SetInt("heart", 2);
    // The first eight characters of the fresh table's text give way to an entry of the same length
    // with 7 in its third place, so the stored table differs from the copy in memory.
    const std::string table = "1-1-7-0," + AchievementCache::ToText(AchievementCache::FreshTable()).substr(8);
    PlayerPrefs::SetString(DataCache::Achievement_data_key, table);
    // The fields still hold what Start() loaded, English and 5 hearts. Neither this flush nor the
    // two saves after it may write them over the new store values.
    PlayerPrefs::Flush();
    VariableSystem::SaveData();
    DataCache::SaveAchievementCache(false);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("language"), "Vietnamese");
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 2);
    EXPECT_EQ(PlayerPrefs::GetString(DataCache::Achievement_data_key), table);

    // A changed copy wins, and an explicit save puts a deleted table back.
    VariableSystem::Start();
    // The restart emptied the cache, so the stored table is loaded again here; the last save below
    // writes it back from this copy.
    DataCache::GetAchievementCacheData();
    VariableSystem::heart = 1;
    VariableSystem::SaveData();
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 1);
    PlayerPrefs::DeleteKey(DataCache::Achievement_data_key);
    PlayerPrefs::Flush();
    EXPECT_FALSE(PlayerPrefs::HasKey(DataCache::Achievement_data_key)) << "the frame's writer must not undo a delete";
    DataCache::SaveAchievementCache(false);
    EXPECT_EQ(PlayerPrefs::GetString(DataCache::Achievement_data_key), table);
}

// Values edited into the wrong type: a number in text is still the number; anything else
// plays with the default, and the original survives the save that follows under a side key.
TEST_F(VariableSystemTest, WronglyTypedValuesAreReadOrKeptAside)
{
    PlayerPrefs::SetString("heart", "3");
    PlayerPrefs::SetString("diamond", "lots");
    Restart();
    VariableSystem::Start();
    EXPECT_EQ(VariableSystem::heart, 3);
    EXPECT_EQ(VariableSystem::diamond, 8);
    // 8 + 1 = 9 replaces the unreadable text in the store, which is why "lots" has to move to its
    // side key.
    VariableSystem::AddDiamond(1);
    // No save call follows. Closing the store inside Restart() carries the change, so 3 - 1 = 2 is
    // read back.
    VariableSystem::heart -= 1;
    Restart();
    VariableSystem::Start();
    EXPECT_EQ(VariableSystem::heart, 2);
    EXPECT_EQ(VariableSystem::diamond, 9);
    EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefs::UnreadableKey("diamond")), "lots");
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerPrefs::UnreadableKey("heart")));
}

} // namespace
