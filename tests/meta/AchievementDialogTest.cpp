/*
 * Runs the achievement dialog from stored counters to paid diamonds. A test writes a group's level
 * and value into the DataCache entry and opens the dialog, then compares what the row shows with
 * what the cache holds. Claims go through the row's ButtonGet, which pays, moves the entry to its
 * next level and updates countachievement. Entries have to be seeded before the dialog opens. The
 * cache, the diamonds and the language are static state shared by the game code and the tests.
 */
#include "tests/meta/MetaFixture.h"

#include "engine/PlayerPrefs.h"
#include "engine/ScrollView.h"
#include "meta/AchievementInGameControl.h"
#include "meta/ItemAchievement.h"
#include "meta/PopupAchievement.h"
#include "social/DataCache.h"

namespace {

class AchievementDialogTest : public MetaFixture {
protected:
    void SetUp() override
    {
        MetaFixture::SetUp();
        DataCache::GetAchievementCacheData();
    }
    // The entry is used without a null check, so the group must already be in the cache that SetUp
    // loads. Level counts from 1 and is the level being worked on, not the last one claimed: level
    // 1 with value 12 against a target of 10 is waiting to be claimed. Notify keeps its loaded
    // value.
    static void SetGroup(int group, int level, int value)
    {
        AchievementCache* entry = DataCache::AchievementEntry(group);
        entry->Level = level;
        entry->Value = value;
    }
    // Gives null both when the row is absent and when it has no ItemAchievement. Group numbers
    // start at 1.
    ItemAchievement* Row(int group) const
    {
        engine::Object* row = At("DialogAchievement/Main/Scroll View/Grid/Group" + std::to_string(group));
        return row ? row->GetComponent<ItemAchievement>() : nullptr;
    }
    // Builds the map only if the test has not done so, which lets a test build first and seed
    // afterwards. The 0.6 seconds give the opening time to play out before rows are read or
    // tapped.
    void OpenDialog()
    {
        if (!built) BuildMap();
        DialogAchievement::Current()->ShowDialog();
        Seconds(0.6f);
    }
    std::string RowPath(int group, const std::string& child) const
    {
        return "DialogAchievement/Main/Scroll View/Grid/Group" + std::to_string(group) + "/" + child;
    }
};

TEST_F(AchievementDialogTest, EveryGroupHasARowWithItsLevelAndProgress)
{
    // Four stars of the ten that level 1 asks for: the bar reads 4/10, the reward reads 1, and
    // Incomplete stands where the claim button would be.
    SetGroup(2, 1, 4);
    OpenDialog();
    for (int group = 1; group <= AchievementCache::GroupCount; group++) EXPECT_NE(Row(group), nullptr) << group;
    EXPECT_EQ(Text(RowPath(2, "Title")), "Star Collector I");
    EXPECT_EQ(Text(RowPath(2, "Detail")), "Collect 10 stars over all missions");
    EXPECT_EQ(Text(RowPath(2, "ProgressBar/lbProgress")), "4/10");
    EXPECT_EQ(Text(RowPath(2, "lbDiamond")), "1");
    EXPECT_TRUE(Active(RowPath(2, "Incomplete")));
    EXPECT_FALSE(Active(RowPath(2, "ButtonGet")));
    EXPECT_EQ(Text("DialogAchievement/Main/Bg1/Texture/Title"), "ACHIEVEMENTS");
}

TEST_F(AchievementDialogTest, EveryLevelReadsInEveryLanguage)
{
    DialogAchievement::LoadAchievementDefinitions();
    ASSERT_EQ(DialogAchievement::arrGroupAchievement.size(), 22u);
    for (const auto& ladder : DialogAchievement::arrGroupAchievement)
        for (const Achievement& level : ladder)
            for (const char* language : {"English", "Vietnamese", "Chinese"}) {
                SCOPED_TRACE(level.Title + " " + language);
                EXPECT_FALSE(level.TitleFor(language).empty());
                EXPECT_FALSE(level.DetailFor(language).empty());
                if (std::string(language) != "English") {
                    // Only the details must differ from the English; a title that reads the same
                    // in two languages passes.
                    EXPECT_NE(level.DetailFor(language), level.Detail);
                }
            }

    // Set before the dialog opens, so the rows are filled in Chinese from the start. The language
    // is static, hence the return to English at the end.
    VariableSystem::language = "Chinese";
    SetGroup(2, 1, 4);
    OpenDialog();
    EXPECT_EQ(Text(RowPath(2, "Title")), "集星达人 I");
    EXPECT_EQ(Text(RowPath(2, "Detail")), "在所有关卡中共获得10颗星");
    VariableSystem::language = "English";
}

TEST_F(AchievementDialogTest, AClaimPaysOnlyAReachedLevelAndOnlyOnceEvenWhileTheDialogCloses)
{
    SetGroup(1, 1, 2);  // 2 of 5: not reached
    SetGroup(2, 1, 12); // 12 of 10: reached, 1 diamond
    OpenDialog();
    // Called directly because an unreached level hides its button, so the refusal has to come from
    // ButtonGet itself. The balance starts at 8 and must stay there.
    Row(1)->ButtonGet();
    EXPECT_EQ(VariableSystem::diamond, 8) << "a level not reached pays nothing";
    EXPECT_EQ(DataCache::AchievementEntry(1)->Level, 1);

    Tap(RowPath(2, "ButtonGet"));
    EXPECT_EQ(VariableSystem::diamond, 9);
    EXPECT_EQ(DataCache::AchievementEntry(2)->Level, 2);
    EXPECT_EQ(DataCache::AchievementEntry(2)->Value, 12) << "the counter runs on";
    EXPECT_EQ(DataCache::AchievementEntry(2)->Notify, 0);

    // The first repeat lands one frame into the closing, the second after it had time to end. The
    // entry is now at level 2, whose target is 30, so a value of 12 earns nothing either time.
    DialogAchievement::Current()->HideDialog();
    Frame();
    Row(2)->ButtonGet();
    Seconds(0.6f);
    Row(2)->ButtonGet();
    EXPECT_EQ(VariableSystem::diamond, 9);
    EXPECT_EQ(DataCache::AchievementEntry(2)->Level, 2);

    // The claim reaches the store with its frame.
    engine::PlayerPrefs::Flush();
    // The fields are joined by dashes: the two 2s are group and level, then come value 12 and
    // notify 0.
    EXPECT_NE(engine::PlayerPrefs::GetString(DataCache::Achievement_data_key).find("2-2-12-0"), std::string::npos)
        << engine::PlayerPrefs::GetString(DataCache::Achievement_data_key);
}

TEST_F(AchievementDialogTest, AClaimWithTheCounterPastTheNextTargetMakesTheNextLevelClaimableAtOnce)
{
    // 35 is past both the first target, 10, and the second, 30. The first claim pays 1 and leaves
    // the row claimable at 35/30; the second pays 2, so 8 becomes 11, and level 3 is not reached.
    SetGroup(2, 1, 35);
    OpenDialog();
    // A group counts once however many of its targets the counter has passed, so the count is 1
    // before the first claim and still 1 after it.
    EXPECT_EQ(DialogAchievement::countachievement, 1);
    Tap(RowPath(2, "ButtonGet"));
    EXPECT_TRUE(Row(2)->finish);
    EXPECT_TRUE(Active(RowPath(2, "ButtonGet")));
    EXPECT_EQ(Text(RowPath(2, "ProgressBar/lbProgress")), "35/30");
    EXPECT_EQ(DialogAchievement::countachievement, 1);
    Tap(RowPath(2, "ButtonGet"));
    EXPECT_EQ(VariableSystem::diamond, 8 + 1 + 2);
    EXPECT_FALSE(Row(2)->finish);
}

TEST_F(AchievementDialogTest, ClaimingTheLastLevelHidesTheClaimAndKeepsTheLastLevelsTexts)
{
    // Level 3 is the last of this ladder and asks for 50, so 60 reaches it. The claim pays 5,
    // taking 8 to 13, and leaves Level at 4, one past the end; the texts must then still come from
    // level 3.
    SetGroup(22, 3, 60);
    OpenDialog();
    // The last row is at the bottom of the list.
    auto* scroll = At("DialogAchievement/Main/Scroll View")->GetComponent<engine::ScrollView>();
    // Needed before the tap: a row far outside the window has its children switched off, the claim
    // button included. The frame that follows lets the rows react to the new offset.
    scroll->SetScrollOffset({0, scroll->MaxScroll().y});
    Frame();
    Tap(RowPath(22, "ButtonGet"));
    EXPECT_EQ(VariableSystem::diamond, 13);
    EXPECT_EQ(DataCache::AchievementEntry(22)->Level, 4);
    EXPECT_TRUE(Row(22)->complete());
    EXPECT_FALSE(Active(RowPath(22, "ButtonGet")));
    EXPECT_EQ(Text(RowPath(22, "Detail")), "Invite 50 friends to play");
    Row(22)->ButtonGet();
    EXPECT_EQ(VariableSystem::diamond, 13) << "a complete ladder pays nothing more";
}

TEST_F(AchievementDialogTest, RowsFarOutsideTheScrollWindowSwitchTheirChildrenOff)
{
    // A value of 5 is enough for level 1 here, so this row has a claim to bring back when it
    // scrolls into view.
    SetGroup(22, 1, 5);
    OpenDialog();
    Frame();
    EXPECT_TRUE(Active(RowPath(1, "Title")));
    EXPECT_FALSE(Active(RowPath(22, "Title")));
    auto* scroll = At("DialogAchievement/Main/Scroll View")->GetComponent<engine::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetScrollOffset({0, scroll->MaxScroll().y});
    Frame();
    EXPECT_FALSE(Active(RowPath(1, "Title")));
    EXPECT_TRUE(Active(RowPath(22, "Title")));
    EXPECT_TRUE(Active(RowPath(22, "ButtonGet"))) << "a claimable row shows its claim again";
    // Coming back into view must restore the row's own state, not switch every child on: ButtonGet
    // and Incomplete exclude each other.
    EXPECT_FALSE(Active(RowPath(22, "Incomplete")));
    EXPECT_FALSE(Active(RowPath(21, "ButtonGet")));
}

// The map's badge shows countachievement.
TEST_F(AchievementDialogTest, TheCountForTheMapsBadgeIsTheLevelsWaiting)
{
    BuildMap();
    EXPECT_EQ(DialogAchievement::CountClaimable(), 0);
    EXPECT_EQ(DialogAchievement::countachievement, 0);

    SetGroup(2, 1, 10);
    SetGroup(5, 1, 999);
    // SetGroup writes past the dialog, so the count has to be worked out again from the entries.
    // Group 2 holds exactly its target of 10, which is enough.
    EXPECT_EQ(DialogAchievement::CountClaimable(), 2);
    OpenDialog();
    EXPECT_EQ(DialogAchievement::countachievement, 2);
    Tap(RowPath(2, "ButtonGet"));
    // Group 2 moves on to a target of 30 with a value of 10 and drops out, leaving group 5.
    EXPECT_EQ(DialogAchievement::countachievement, 1);
}

TEST_F(AchievementDialogTest, AnAnnouncedLevelSlidesInAndGoes)
{
    BuildMap();
    // The static works as a mailbox: one frame takes the message, clears finish and puts up the
    // popup.
    AchievementInGameControl::achiFinish = AchiFinish{true, "Star Collector I", "Collect 10 stars over all missions"};
    Frame();
    EXPECT_FALSE(AchievementInGameControl::achiFinish.finish);
    engine::Object* popup = At("DialogAchievement/PopupAchievement");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text("DialogAchievement/PopupAchievement/Title"), "Star Collector I");
    Seconds(0.7f);
    EXPECT_NEAR(popup->transform.localPosition.y, 260, 1);
    // About 4.2 seconds after the announcement the popup object itself is gone, not merely hidden.
    Seconds(3.5f);
    EXPECT_EQ(At("DialogAchievement/PopupAchievement"), nullptr);
}

} // namespace
