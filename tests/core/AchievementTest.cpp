/*
 * Tests the per-group achievement table, its stored text form, and the announcements made when a
 * level's target is reached. The fixture swaps in a small ladder for one group and loads the
 * default table from a fresh profile. DataCache calls change the table alone, while
 * DialogAchievement feeds change it and then compare the value with the current level's target. An
 * announcement goes into one static slot that stays filled until someone empties it, so a test has
 * to take it before it can prove that a later feed stays silent. The last tests check how ladders
 * are built from XML and whether the shipped ones are consistent.
 */
#include "TempProfile.h"

#include "ads/Analytics.h"
#include "core/AchievementCache.h"
#include "engine/PlayerPrefs.h"
#include "engine/Xml.h"
#include "meta/AchievementInGameControl.h"
#include "meta/DialogAchievement.h"
#include "social/DataCache.h"

#include <string>

using engine::PlayerPrefs;

namespace {

// An entry reads group-level-value-notify and ends with a comma, the last entry included. So
// "3-3-7-0," would be group 3 at level 3 with value 7 and nothing notified.
const std::string FreshText =
    "1-1-0-0,2-1-0-0,3-1-0-0,4-1-0-0,5-1-0-0,6-1-0-0,7-1-0-0,8-1-0-0,9-1-0-0,10-1-0-0,11-1-0-0,"
    "12-1-0-0,13-1-0-0,14-1-0-0,15-1-0-0,16-1-0-0,17-1-0-0,18-1-0-0,19-1-0-0,20-1-0-0,21-1-0-0,22-1-0-0,";

// Group counts from one, as the feeds and the stored text do, while the vectors are indexed from
// zero; hence the Group - 1 in every lookup.
class AchievementTest : public TempProfile {
protected:
    // Group 6 gets a small ladder: targets 5, 8, 20.
    static constexpr int Group = 6;

    void SetUp() override
    {
        // The base profile comes first and the table load last. With nothing stored yet, that load
        // creates the default table and writes it out, which the first test relies on.
        TempProfile::SetUp();
        // The other groups get empty ladders, so they have no level to announce. The outer vector
        // must not stay empty, because a feed that finds it empty reads the shipped ladders
        // instead.
        DialogAchievement::arrGroupAchievement.assign(AchievementCache::GroupCount, {});
        DialogAchievement::arrGroupAchievement[Group - 1] = {
            Achievement(Group - 1, 0, "Spinner I", "Spin 5 times", "Quay 5 lần", 1, 5),
            Achievement(Group - 1, 1, "Spinner II", "Spin 8 times", "Quay 8 lần", 2, 8),
            Achievement(Group - 1, 2, "Spinner III", "Spin 20 times", "Quay 20 lần", 4, 20),
        };
        DataCache::GetAchievementCacheData();
    }
    AchievementCache& Entry() { return DataCache::dataAchievementCache[Group - 1]; }
    void Claim()
    {
        // Adds nothing to the value and one to the level. Together with clearing Notify this opens
        // the next level for announcement, as a claimed reward does.
        DataCache::AddAchievementCache(Group, 0, 1);
        Entry().Notify = 0;
    }
    void TakeAnnouncement(const std::string& title)
    {
        // Emptying the slot matters as much as the checks: finish would otherwise stay true and a
        // later EXPECT_FALSE could not tell an old announcement from a new one.
        AchiFinish& slot = AchievementInGameControl::achiFinish;
        EXPECT_TRUE(slot.finish);
        EXPECT_EQ(slot.title, title);
        slot.finish = false;
    }
};

TEST_F(AchievementTest, FreshInstallStoresTheDefaultTableFirst)
{
    EXPECT_EQ(PlayerPrefs::GetString("Achievement_data_key"), FreshText);
    ASSERT_EQ(DataCache::dataAchievementCache.size(), 22u);
    for (int g = 1; g <= 22; ++g) {
        const AchievementCache& e = DataCache::dataAchievementCache[g - 1];
        EXPECT_EQ(e.Group, g);
        EXPECT_EQ(e.Level, 1);
        EXPECT_EQ(e.Value, 0);
        EXPECT_EQ(e.Notify, 0);
    }
}

TEST_F(AchievementTest, TableSurvivesARestartInItsTextForm)
{
    // The third argument of Add is a level increase, so group 3 goes from level 1 to 3. In Replace
    // it is the level itself, and -1 leaves the level as it was.
    DataCache::AddAchievementCache(3, 7, 2);
    DataCache::ReplaceAchievementCache(19, 2000000000, -1);
    DataCache::dataAchievementCache[21].Notify = 1;
    DataCache::SaveAchievementCache(false);
    const std::string text = PlayerPrefs::GetString("Achievement_data_key");
    // Three entries of eight characters make the 24 compared here. The last entry with its leading
    // comma takes ten characters, which is where the 10 below comes from.
    EXPECT_EQ(text.substr(0, 24), "1-1-0-0,2-1-0-0,3-3-7-0,");
    EXPECT_NE(text.find(",19-1-2000000000-0,"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 10), ",22-1-0-1,");

    Restart();
    // The table is loaded again after the restart, so the values below come from the stored text.
    // Turning them back into text must give the same string.
    DataCache::GetAchievementCacheData();
    EXPECT_EQ(DataCache::dataAchievementCache[2].Level, 3);
    EXPECT_EQ(DataCache::dataAchievementCache[2].Value, 7);
    EXPECT_EQ(DataCache::dataAchievementCache[18].Value, 2000000000);
    EXPECT_EQ(DataCache::dataAchievementCache[21].Notify, 1);
    EXPECT_EQ(AchievementCache::ToText(DataCache::dataAchievementCache), text);
}

TEST_F(AchievementTest, DamagedTableTextKeepsWhatIsReadable)
{
    // The expected level and value belong to the third entry. An unreadable entry falls back to
    // level 1 and value 0, while a readable one with level 0 is only lifted to level 1 and keeps
    // its value 9.
    struct Case {
        std::string text;
        int group3Level, group3Value;
    };
    const Case cases[] = {
        {"", 1, 0},
        {"garbage", 1, 0},
        {"1-1-0-0,2-1-0-0,3-2-9-0,", 2, 9},      // short table: the rest starts fresh
        {"1-1-0-0,2-1-0-0,3-70000-9-0,", 1, 0},  // a level beyond 16 bits is damage
        {"1-1-0-0,2-1-0-0,3-2-9,", 1, 0},        // three numbers
        {"1-1-0-0,2-1-0-0,3-0-9-0,", 1, 9},      // level 0 would point before the ladder
        {"1-1-0-0,2-1-0-0,7-2-9-0,", 2, 9},      // the position decides the group
    };
    for (const Case& c : cases) {
        const auto table = AchievementCache::FromText(c.text);
        ASSERT_EQ(table.size(), 22u) << c.text;
        EXPECT_EQ(table[2].Group, 3) << c.text;
        EXPECT_EQ(table[2].Level, c.group3Level) << c.text;
        EXPECT_EQ(table[2].Value, c.group3Value) << c.text;
    }
}

TEST_F(AchievementTest, SaveBeforeTheFirstLoadStoresNothing)
{
    // Removes the key that the load in SetUp wrote. A save with no table in memory must write
    // nothing, or it would replace real progress with an empty table.
    PlayerPrefs::DeleteAll();
    Restart();
    DataCache::SaveAchievementCache(false);
    EXPECT_FALSE(PlayerPrefs::HasKey("Achievement_data_key"));
}

TEST_F(AchievementTest, AReachedLevelIsAnnouncedOnce)
{
    // Four is one short of the first target of 5, so the next feed of 1 lands exactly on it;
    // reaching the target is enough, it need not be passed.
    DialogAchievement::AddDataAchievement(Group, 4);
    EXPECT_FALSE(AchievementInGameControl::achiFinish.finish);
    EXPECT_EQ(DialogAchievement::countachievement, 0);

    DialogAchievement::AddDataAchievement(Group, 1);
    TakeAnnouncement("Spinner I");
    EXPECT_EQ(AchievementInGameControl::achiFinish.detail, "Spin 5 times");
    EXPECT_EQ(Entry().Notify, 1);
    EXPECT_EQ(DialogAchievement::countachievement, 1);
    EXPECT_EQ(Analytics::ScreenViews(), (std::vector<std::string>{"Complete Achievement: Spinner I"}));

    // Past the next target too, but the level is not claimed yet.
    DialogAchievement::AddDataAchievement(Group, 10);
    // The value goes from 5 to 15 and is then set to 16, beyond the second target of 8. Level is
    // still 1 and Notify still 1, so nothing new is announced.
    DialogAchievement::ReplaceDataAchievement(Group, 16);
    EXPECT_FALSE(AchievementInGameControl::achiFinish.finish);
    EXPECT_EQ(DialogAchievement::countachievement, 1);
    EXPECT_EQ(Entry().Value, 16);
}

TEST_F(AchievementTest, ReplaceAnnouncesWithoutAnalytics)
{
    DialogAchievement::AddDataAchievement(Group, 4);
    // Replacing sets the value to 5 instead of adding to the 4. It fills the slot like an addition
    // but records no screen view, and the level waits for a claim.
    DialogAchievement::ReplaceDataAchievement(Group, 5);
    TakeAnnouncement("Spinner I");
    EXPECT_TRUE(Analytics::ScreenViews().empty());
    EXPECT_EQ(Entry().Level, 1);
}

TEST_F(AchievementTest, AClaimCanMakeTheNextLevelReachableAtOnce)
{
    DialogAchievement::AddDataAchievement(Group, 9);
    TakeAnnouncement("Spinner I");
    Claim();
    // The claim itself announces nothing; the next feed of the group does.
    EXPECT_FALSE(AchievementInGameControl::achiFinish.finish);
    // A feed of 0 changes no value but still runs the comparison: 9 is at least the second level's
    // target of 8.
    DialogAchievement::AddDataAchievement(Group, 0);
    TakeAnnouncement("Spinner II");
    EXPECT_EQ(DialogAchievement::countachievement, 2);
    EXPECT_EQ(Entry().Value, 9);
}

TEST_F(AchievementTest, CacheOperationsAloneNeverAnnounce)
{
    // 50, 60 and 70 all exceed the ladder's highest target of 20, so silence here shows that the
    // cache calls never compare values with targets.
    DataCache::AddAchievementCache(Group, 50, 0);
    DataCache::ReplaceAchievementCache(Group, 60, -1);
    DataCache::ReplaceAchievementCache(Group, 70, 2);
    EXPECT_FALSE(AchievementInGameControl::achiFinish.finish);
    EXPECT_EQ(DialogAchievement::countachievement, 0);
    EXPECT_EQ(Entry().Level, 2);
    EXPECT_EQ(Entry().Value, 70);
}

TEST_F(AchievementTest, ACompleteLadderKeepsCountingSilently)
{
    // Level 4 is one past the three-level ladder, the state after the last claim. There is no
    // target left to compare with, yet the value goes on to 101 and then 500.
    DataCache::ReplaceAchievementCache(Group, 100, 4);
    DialogAchievement::AddDataAchievement(Group, 1);
    DialogAchievement::ReplaceDataAchievement(Group, 500);
    EXPECT_FALSE(AchievementInGameControl::achiFinish.finish);
    EXPECT_EQ(Entry().Value, 500);
    EXPECT_EQ(Entry().Level, 4);
}

TEST_F(AchievementTest, AnnouncementDetailFollowsTheLanguage)
{
    // A reference into the ladder, so the texts set here are the ones the announcement reads.
    Achievement& first = DialogAchievement::arrGroupAchievement[Group - 1][0];
    first.Detail_Zh = "转动5次";
    first.Title_Zh = "转盘 I";
    struct Case {
        std::string language, detail, title;
    };
    const Case cases[] = {{"Vietnamese", "Quay 5 lần", "Spinner I"},
                          {"English", "Spin 5 times", "Spinner I"},
                          {"Chinese", "转动5次", "转盘 I"},
                          {"", "Spin 5 times", "Spinner I"}};
    for (const Case& c : cases) {
        VariableSystem::language = c.language;
        // Back to level 1, value 0 and no notice, so that a feed of 5 announces again. The slot is
        // not emptied between cases; each announcement overwrites its texts.
        Entry() = AchievementCache(Group, 1, 0, 0);
        DialogAchievement::AddDataAchievement(Group, 5);
        EXPECT_EQ(AchievementInGameControl::achiFinish.detail, c.detail) << c.language;
        EXPECT_EQ(AchievementInGameControl::achiFinish.title, c.title) << c.language;
    }
    // A level the file gives no Chinese falls back to the English texts.
    first.Detail_Zh.clear();
    first.Title_Zh.clear();
    VariableSystem::language = "Chinese";
    Entry() = AchievementCache(Group, 1, 0, 0);
    DialogAchievement::AddDataAchievement(Group, 5);
    EXPECT_EQ(AchievementInGameControl::achiFinish.detail, "Spin 5 times");
    EXPECT_EQ(AchievementInGameControl::achiFinish.title, "Spinner I");
}

TEST_F(AchievementTest, FeedsOutsideTheGroupsOrBeforeLoadingAreSafe)
{
    // Valid groups run from 1 to 22. These numbers would index outside the vectors and must be
    // ignored.
    DialogAchievement::AddDataAchievement(0, 1);
    DialogAchievement::AddDataAchievement(23, 1);
    DialogAchievement::ReplaceDataAchievement(-5, 1);
    EXPECT_FALSE(AchievementInGameControl::achiFinish.finish);

    // A feed before the start-up load reads the stored table first and adds to it; one
    // before the ladders were read reads the shipped ladders (lottery level 1: 5 spins).
    DataCache::dataAchievementCache[Group - 1].Value = 3;
    // Value 3 is stored before both tables are emptied in memory. The next feed has to reload it
    // and gives 3 + 1 = 4, and one more reaches the shipped target of 5.
    DataCache::SaveAchievementCache(false);
    DataCache::dataAchievementCache.clear();
    DialogAchievement::arrGroupAchievement.clear();
    DialogAchievement::AddDataAchievement(Group, 1);
    EXPECT_EQ(Entry().Value, 4);
    EXPECT_EQ(DialogAchievement::arrGroupAchievement.size(), 22u);
    EXPECT_FALSE(AchievementInGameControl::achiFinish.finish);
    DialogAchievement::AddDataAchievement(Group, 1);
    TakeAnnouncement(DialogAchievement::arrGroupAchievement[Group - 1][0].Title);
    EXPECT_EQ(DialogAchievement::countachievement, 1);
}

TEST_F(AchievementTest, LevelsAreSlottedByTheirNumber)
{
    engine::XmlDocument document;
    // The levels are listed as 3, 1, 2 to show that the level attribute picks the slot, not the
    // order. Group and level numbers count from one in the XML and from zero in the objects, so g
    // level 4 becomes GroupId 3.
    ASSERT_TRUE(document.Parse(R"(<a><g level="4">
        <x level="3" title="C" detail1="c" detail2="cv" reward="3" target="30"/>
        <x level="1" title="A" detail1="a" detail2="av" reward="1" target="10"/>
        <x level="2" title="B" detail1="b" detail2="bv" detail3="b中" title3="乙" reward="2" target="20"/>
      </g><g level="5">
        <x level="1" title="A" detail1="a" detail2="av" reward="1" target="1"/>
        <x level="3" title="C" detail1="c" detail2="cv" reward="3" target="3"/>
      </g></a>)"));
    const auto groups = document.Root().Children();
    const auto ladder = DialogAchievement::getAchievements(groups[0]);
    ASSERT_EQ(ladder.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ladder[i].GroupId, 3);
        EXPECT_EQ(ladder[i].LevelId, i);
        EXPECT_EQ(ladder[i].Target, 10 * (i + 1));
        EXPECT_EQ(ladder[i].Reward, i + 1);
    }
    EXPECT_EQ(ladder[1].Title, "B");
    EXPECT_EQ(ladder[1].Detail, "b");
    EXPECT_EQ(ladder[1].Detail_Vi, "bv");
    EXPECT_EQ(ladder[1].Detail_Zh, "b中");
    EXPECT_EQ(ladder[1].Title_Zh, "乙");
    EXPECT_TRUE(ladder[0].Detail_Zh.empty());

    // Level 3 of a two-level group has no slot; slot 2 stays empty and is never announced.
    const auto gapped = DialogAchievement::getAchievements(groups[1]);
    ASSERT_EQ(gapped.size(), 2u);
    EXPECT_FALSE(gapped[0].IsEmpty());
    EXPECT_TRUE(gapped[1].IsEmpty());
    DialogAchievement::arrGroupAchievement[4] = gapped;
    // Level 2 points the entry at the empty slot, and the value of 11 after the feed would exceed
    // a default target of zero. Only the check for an empty level keeps this silent.
    DataCache::ReplaceAchievementCache(5, 10, 2);
    DialogAchievement::AddDataAchievement(5, 1);
    EXPECT_FALSE(AchievementInGameControl::achiFinish.finish);
}

bool HasCombiningMark(const std::string& text)
{
    // U+0300–U+036F in UTF-8: CC 80 – CD AF. Precomposed (NFC) Vietnamese never needs them.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        // Plain char may be signed, and a byte such as 0xCC would then be negative and match none
        // of the comparisons.
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(text[i + 1]);
        // CC followed by 80 to BF covers U+0300 to U+033F, and CD followed by 80 to AF covers
        // U+0340 to U+036F. CD B0 is U+0370, already outside the range.
        if ((a == 0xCC && b >= 0x80) || (a == 0xCD && b <= 0xAF)) return true;
    }
    return false;
}

TEST_F(AchievementTest, ShippedDefinitionsHoldTwentyTwoSensibleLadders)
{
    // Replaces the small test ladder with the shipped definitions, so all 22 groups are checked.
    DialogAchievement::LoadAchievementDefinitions();
    const auto& groups = DialogAchievement::arrGroupAchievement;
    ASSERT_EQ(groups.size(), 22u);
    for (int g = 0; g < 22; ++g) {
        SCOPED_TRACE("group " + std::to_string(g + 1));
        const auto& ladder = groups[g];
        EXPECT_GE(ladder.size(), 3u);
        EXPECT_LE(ladder.size(), 5u);
        for (size_t n = 0; n < ladder.size(); ++n) {
            const Achievement& level = ladder[n];
            ASSERT_FALSE(level.IsEmpty()) << "level " << n + 1;
            EXPECT_EQ(level.GroupId, g);
            EXPECT_EQ(level.LevelId, static_cast<int>(n));
            EXPECT_FALSE(level.Title.empty());
            EXPECT_FALSE(level.Detail.empty());
            EXPECT_FALSE(level.Detail_Vi.empty());
            EXPECT_FALSE(level.Detail_Zh.empty());
            EXPECT_FALSE(level.Title_Zh.empty());
            EXPECT_NE(level.Detail, level.Detail_Vi);
            EXPECT_FALSE(HasCombiningMark(level.Detail_Vi));
            EXPECT_GT(level.Reward, 0);
            if (n > 0) {
                // Targets have to rise strictly. With equal ones, a single value would complete
                // two levels, and the second would be due as soon as the first was claimed.
                EXPECT_GT(level.Target, ladder[n - 1].Target);
                EXPECT_GT(level.Reward, ladder[n - 1].Reward);
            } else {
                EXPECT_GT(level.Target, 0);
            }
        }
    }
}

} // namespace
