// The task list, the end-early question and the result dialog on mission 1 (three targets:
// harvest 2 wheat, buy 1 bakery, sell 3 bread; two stars from 1,100, three from 1,300,
// rewards 1-2-3 diamonds, four days).
#include "tests/core/TempProfile.h"

#include "ads/AdvertisingSystem.h"
#include "app/GameRegistry.h"
#include "core/CommonObjectScript.h"
#include "core/CommonObjectTemplate.h"
#include "core/CoreScenes.h"
#include "core/DialogAskResult.h"
#include "core/DialogResult.h"
#include "core/DialogTask.h"
#include "core/ItemTask.h"
#include "core/Lifecycle.h"
#include "core/MissionData.h"
#include "core/ResultPanelController.h"
#include "core/VariableSystem.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"
#include "social/DataCache.h"

#include <string>
#include <vector>

using C = CommonObjectScript;

namespace {

// Each test starts with mission 1 already running on the Farm scene, one frame old, with its
// targets unmet. Most of the state checked here lives in statics of the game's classes, so a test
// that starts the mission again within itself has to reset whatever the previous round left in
// them.
class MissionResultTest : public TempProfile {
protected:
    void SetUp() override
    {
        TempProfile::SetUp();
        FreshEngine(7);
        AdvertisingSystem::ClearSent();
        // Hooks and templates are registered before StartMission, which raises the mission's start
        // and builds the dialogs from their template paths.
        GameRegistry::RegisterHooks();
        CommonObjectTemplate::Register();
        DialogTask::Register();
        DialogResult::Register();
        MissionControl::LoadLanguage();
        // The two dialogs are built with every area that loads, but the common object only when
        // none is current, so a change of area keeps the running one with its money and days.
        auto area = [] {
            engine::Templates::Instantiate(DialogAskResult::templatePath);
            engine::Templates::Instantiate(DialogResult::templatePath);
            if (!C::Current()) engine::Templates::Instantiate(C::templatePath);
        };
        for (const char* scene : {"Farm", "Factory", "Store", "Town"}) engine::SceneManager::Register(scene, area);
        // Building nothing here means that loading this scene brings no new dialog with it.
        engine::SceneManager::Register("Mission", [] {});
        // The count is static and would otherwise carry over from the test before, breaking the
        // checks for exactly one result.
        DialogResult::showResultCount = 0;
        StartMission();
    }
    void TearDown() override
    {
        engine::World::Get().Clear();
        engine::Audio::Shutdown();
        engine::Time::Reset();
        TempProfile::TearDown();
    }
    // Mission 1 started as the briefing does, its tutorial done, then one frame.
    void StartMission()
    {
        // Tests that loop over cases call this again, so the objects of the previous case have to
        // go before new ones are made.
        engine::World::Get().Clear();
        AudioControl::CreatePlayer();
        DialogTask::Instance();
        // A failed ASSERT leaves only this helper. Called from SetUp it also keeps the test body
        // from running; called inside a test's loop, the case carries on after it.
        ASSERT_TRUE(MissionData::READ_XML(1));
        VariableSystem::mission = 1;
        VariableSystem::guidedLevels.assign(1, true);
        // The starting point for the heart checks: a win makes it 5, a failed mission leaves it at
        // 4.
        VariableSystem::heart = 4;
        Lifecycle::Raise(Lifecycle::MissionStarted);
        engine::SceneManager::LoadSceneNow("Farm");
        Frame();
        // The new-item popup of the first day is not what these tests look at.
        C::isViewPoppup = false;
    }
    static void Frame(float dt = 1.f / 60)
    {
        engine::Input::BeginFrame();
        engine::Time::Advance(dt);
        engine::World::Get().Frame();
    }
    // Counts frames, not game time: Run(0.5f) is 30 frames even while the time scale is 0, so
    // dialogs that move in frozen time still get their steps. The added 0.5 rounds to the nearest
    // frame, so a product such as 35.99 does not lose one.
    static void Run(float seconds)
    {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
    }
    // The key has to be fed after BeginFrame and before the world's frame, so the components meet
    // it in this frame's update.
    static void Key(const char* name)
    {
        engine::Input::BeginFrame();
        engine::Input::FeedKey(name);
        engine::Time::Advance(1.f / 60);
        engine::World::Get().Frame();
    }
    static DialogTask& Task() { return *DialogTask::Current(); }
    // Sets the three records to exactly their targets. The rows and DialogTask::complete notice it
    // only on the next frame, which is why callers run Frame() before they look at a result.
    static void MeetTargets()
    {
        MissionData::farmDataMission.breedsFarm[0].currentNumber = 2;
        MissionData::factoryDataMission.machinedatas[0].currentNumber = 1;
        MissionData::shopDataMission.listProducts[0].currentNumber = 3;
    }
    static void Money(int dollar) { C::dollar = dollar; }
};

TEST_F(MissionResultTest, AStartWithoutABriefingListsTheMissionsOwnTargets)
{
    // ASSERT, not EXPECT, because the lines below index the rows and would run past a shorter
    // list.
    ASSERT_EQ(Task().rows().size(), 3u);
    EXPECT_EQ(Task().rows()[0]->content, "Harvest 2 wheat");
    EXPECT_EQ(Task().rows()[1]->content, "Buy 1 bakery machines");
    EXPECT_EQ(Task().rows()[2]->content, "Sell 3 bread");
    EXPECT_EQ(Task().rows()[2]->ResultText(), "(0/3)");
    EXPECT_FALSE(DialogTask::complete);
    MeetTargets();
    Frame();
    EXPECT_EQ(Task().rows()[2]->ResultText(), "(3/3)");
    EXPECT_TRUE(DialogTask::complete);
}

// Reading the file again renews the mission's data while the rows built earlier stay. A row still
// tied to its old record would not show the 2 written here.
TEST_F(MissionResultTest, RowsFollowTheirRecordsAfterTheMissionFileIsReadAgain)
{
    ASSERT_TRUE(MissionData::READ_XML(1));
    MissionData::shopDataMission.listProducts[0].currentNumber = 2;
    Frame();
    EXPECT_EQ(Task().rows()[2]->ResultText(), "(2/3)");
}

TEST_F(MissionResultTest, TwoRowsOfOneRecordEachShowTheirOwnTarget)
{
    MachineInData& bakery = MissionData::factoryDataMission.machinedatas[0];
    bakery.targetLevel = 3;
    bakery.currentLevel = 3;
    bakery.currentNumber = 0;
    // The rows were built at the mission's start, before the bakery had a level target, so they
    // are cleared and filled again from the changed record.
    Task().RemoveAllItem();
    Task().FillFromMission();
    Frame();
    std::vector<std::string> bakeryRows;
    for (ItemTask* row : Task().rows())
        if (row->key == "machine.0") bakeryRows.push_back(row->ResultText() + (row->finish ? " done" : ""));
    // Both rows have the key "machine.0". The level row compares level 3 with 3 and is done; the
    // number row compares 0 with 1 and is not. Sharing the record must not make them share a
    // result.
    EXPECT_EQ(bakeryRows, (std::vector<std::string>{"(3/3) done", "(0/1)"}));
}

TEST_F(MissionResultTest, ARowIsOnTrackWhenItsRateReachesTheTargetByTheLastDay)
{
    ItemTask* harvest = Task().rows()[0];  // 2 wheat in 4 days
    struct Case {
        float daysLeft;
        int harvested;
        bool onTrack;
    };
    // The rate so far is the harvest divided by the days gone (4 less the days left), and it is
    // carried over all 4 days. With 1 day left and 1 harvested that is 1/3 × 4, about 1.3, short
    // of the 2 wanted. With 4 days left no day has gone, so there is no rate to use.
    const std::vector<Case> cases = {
        {4, 1, false},  // the first day: nothing to judge by
        {3, 0, false},
        {3, 1, true},   // 1 in 1 day: 4 by the end
        {2, 1, true},   // 1 in 2 days: exactly 2 by the end
        {1, 1, false},  // 1 in 3 days: behind
        {1, 2, false},  // reached: the tick says it
    };
    for (const Case& c : cases) {
        C::maxTimeOfMission = c.daysLeft;
        MissionData::farmDataMission.breedsFarm[0].currentNumber = c.harvested;
        Frame();
        EXPECT_EQ(harvest->onTrack, c.onTrack) << c.daysLeft << " days left, " << c.harvested << " harvested";
    }
    EXPECT_EQ(harvest->content, "Harvest 2 wheat") << "the row's own text stays as built";
}

TEST_F(MissionResultTest, LargeTextMakesTheBodyTextsBigger)
{
    ItemTask* row = Task().rows()[0];
    const int normal = row->lbContent->fontSize;
    engine::PlayerPrefs::SetInt(DialogTask::key_text_size, 1);
    // The preference takes effect when the list is shown, so each change of it is followed by a
    // new Show().
    Task().Show();
    EXPECT_GT(row->lbContent->fontSize, normal);
    EXPECT_TRUE(Task().largeText());
    Task().HideButton();
    // Gives the list half a second to finish hiding before it is shown again.
    Run(0.5f);
    engine::PlayerPrefs::SetInt(DialogTask::key_text_size, 0);
    Task().Show();
    // Exact equality catches a size that is scaled from the current one at each show and so
    // drifts.
    EXPECT_EQ(row->lbContent->fontSize, normal);
}

TEST_F(MissionResultTest, TheTaskListShowsTheStarsSoFarAndTheBackKeyClosesIt)
{
    MeetTargets();
    // Between 1,100 and 1,300, so two stars.
    Money(1200);
    // Marks the question as already asked. It has to be set before the frame that sees the targets
    // met, or that frame would bring the question up.
    Task().checkShowAskResult = true;  // the question is not what this test looks at
    Frame();
    Task().Show();
    Frame();
    EXPECT_EQ(DialogTask::countStar, 2);
    EXPECT_TRUE(C::isViewPoppup);
    Key("Escape");
    Run(0.5f);
    EXPECT_FALSE(Task().isShow);
    EXPECT_FALSE(C::isViewPoppup);
    EXPECT_FALSE(Task().main->activeSelf());
}

// Stars need every row met first, and only then does money count: 1,099 stays at one star and
// 1,100 gives two. An empty list earns nothing, however much money there is.
TEST_F(MissionResultTest, StarsAndRewardsByTheRowsAndTheMoney)
{
    struct Case {
        const char* name;
        bool rowsMet;
        bool noRows;
        int money;
        int star, reward;
    };
    const std::vector<Case> cases = {
        {"no rows", true, true, 5000, 0, 0},
        {"rows met, below two stars", true, false, 1099, 1, 1},
        {"two stars", true, false, 1100, 2, 2},
        {"three stars", true, false, 1300, 3, 3},
        {"rich but a target missed", false, false, 5000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved progress goes before each restart. Otherwise the three stars and the opened
        // mission 2 of one case would still be there for the failed case after it, which expects 0
        // stars and mission 2 closed.
        engine::PlayerPrefs::DeleteAll();
        DataCache::dataMissionCache.clear();
        DataCache::dataCurrentMission.clear();
        StartMission();
        VariableSystem::diamond = 8;
        if (c.noRows) Task().RemoveAllItem();
        if (c.rowsMet) MeetTargets();
        Task().checkShowAskResult = true;
        Frame();
        Money(c.money);
        DialogResult::ShowResult();
        EXPECT_EQ(DialogResult::star, c.star);
        EXPECT_EQ(DialogResult::reward, c.reward);
        EXPECT_EQ(VariableSystem::diamond, 8 + c.reward);
        EXPECT_EQ(VariableSystem::heart, c.star > 0 ? 5 : 4) << "a win gives the heart back";
        EXPECT_EQ(DataCache::MissionEntry(1)->Star, c.star);
        EXPECT_EQ(DataCache::MissionEntry(2)->Open, c.star > 0 ? 1 : 0);
        EXPECT_EQ(DataCache::MeCurrentMission(), c.star > 0 ? 2 : 1);
        // The saved entry reads mission, money, stars and a final 1, joined by dashes and ended by
        // a comma: "1-1100-2-1," for the two-star case.
        EXPECT_NE(engine::PlayerPrefs::GetString(DataCache::Mission_data_key).find("1-" + std::to_string(c.money) + "-" +
                                                                                   std::to_string(c.star) + "-1,"),
                  std::string::npos);
    }
}

TEST_F(MissionResultTest, TheResultIsPaidOnceHoweverOftenItIsAskedFor)
{
    MeetTargets();
    Task().checkShowAskResult = true;
    Frame();
    Money(1300);
    VariableSystem::diamond = 8;
    DialogResult::ShowResult();
    DialogResult::ShowResult();
    // Further prompts after two direct calls: a key press, then 25 seconds with a single day left.
    // The result is still counted once, with 8 + 3 diamonds and 4 + 1 hearts.
    Key("D");
    C::maxTimeOfMission = 1;
    Run(25);
    EXPECT_EQ(DialogResult::showResultCount, 1);
    EXPECT_EQ(VariableSystem::diamond, 11);
    EXPECT_EQ(VariableSystem::heart, 5);
}

// A win that does not beat the best stars pays 1 diamond; one that does pays the full reward, 3
// for three stars, not just the difference from the 1 star before. The rating bonus comes on top,
// even after a failure: 0 + 2.
TEST_F(MissionResultTest, AReplayWonAgainPaysOneDiamondAndTheRatingBonusAlways)
{
    struct Case {
        const char* name;
        int bestBefore;
        bool rowsMet;
        int bonus;
        int diamondsPaid;
    };
    const std::vector<Case> cases = {
        {"three stars again", 3, true, 2, 1 + 2},
        {"more stars than before", 1, true, 0, 3},
        {"a failed mission still pays the bonus", 2, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartMission();
        DataCache::GetMissionDataCache();
        // Written after StartMission and the cache call, so neither can replace it. The caches are
        // not emptied between cases here; this line sets the best stars afresh instead.
        DataCache::MissionEntry(1)->Star = c.bestBefore;
        VariableSystem::diamond = 8;
        if (c.rowsMet) MeetTargets();
        Task().checkShowAskResult = true;
        Frame();
        Money(1300);
        C::rewardCustomerRate = c.bonus;
        DialogResult::ShowResult();
        EXPECT_EQ(VariableSystem::diamond, 8 + c.diamondsPaid);
        EXPECT_EQ(DataCache::MissionEntry(1)->Star, std::max(c.bestBefore, c.rowsMet ? 3 : 0)) << "best stars kept";
    }
}

TEST_F(MissionResultTest, EndingEarlyTurnsTheDaysLeftIntoMoneyBeforeTheStars)
{
    C::maxTimeOfMission = 5;
    // With 100 the result would be one star, so the two stars below can only come from the money
    // paid for the days.
    Money(100);
    MeetTargets();
    Frame();
    DialogAskResult* ask = DialogAskResult::Current();
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->Show) << "every target met: the question comes up";
    EXPECT_TRUE(C::isViewComplete);
    Run(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the game waits for the answer";
    // Pays the days and then works out the result within the one call, as the checks below run
    // without a frame between. Were the order reversed, the stars would still be judged on 100.
    ask->ButtonOk();
    EXPECT_EQ(C::dollar, 1100);
    EXPECT_EQ(DialogResult::star, 2) << "the 1,000 lifted the result from one star to two";
    EXPECT_EQ(DialogResult::showResultCount, 1);
    ask->ButtonOk();
    EXPECT_EQ(C::dollar, 1100) << "the days are paid once";
    // By now the question has closed. Its closing must not drop the popup flag, because the result
    // dialog is open and relies on it.
    Run(1);
    EXPECT_FALSE(ask->Show);
    EXPECT_TRUE(C::isViewPoppup) << "the result keeps the game's popup flag";
}

TEST_F(MissionResultTest, DecliningLeavesTheMissionRunningAndAsksAgainOnlyForANewRow)
{
    MeetTargets();
    Frame();
    DialogAskResult* ask = DialogAskResult::Current();
    ASSERT_TRUE(ask->Show);
    Run(0.5f);
    ask->ButtonCancel();
    Run(0.5f);
    EXPECT_FALSE(ask->Show);
    EXPECT_FALSE(C::isViewComplete);
    EXPECT_FALSE(C::isViewPoppup);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The targets are still met during this second, so only the memory of having asked keeps the
    // question away.
    Run(1);
    EXPECT_FALSE(ask->Show) << "not asked again";
    EXPECT_FALSE(C::isEndGame);
    // The target is set before the row is added, and the row is handed this record's address.
    // Money of 50 then meets the 10, so the next frame finds a newly met row.
    MissionData::targetCommon.targetMoney = 10;
    Task().AddItemTask("Earn 10 $", &MissionData::targetCommon);
    Money(50);
    Frame();
    EXPECT_TRUE(ask->Show) << "a new row that is met asks again";
}

TEST_F(MissionResultTest, TheTutorialIsNeverAskedToEndEarly)
{
    // Set before the targets are met, because the very next frame would otherwise ask. The
    // tutorial also leaves the question marked as asked.
    C::isGuide = true;
    MeetTargets();
    Run(0.5f);
    EXPECT_FALSE(DialogAskResult::Current()->Show);
    EXPECT_TRUE(Task().checkShowAskResult);
}

TEST_F(MissionResultTest, OkGoesBackToTheMapAndTryAgainAsksFirst)
{
    MeetTargets();
    Task().checkShowAskResult = true;
    Frame();
    DialogResult::ShowResult();
    // Long enough for the dialog to finish opening; after that, time stands still. The one star
    // comes from the met targets with money below 1,100.
    Run(2.5f);
    DialogResult* result = DialogResult::Current();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->bgMain->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(result->star1->activeSelf());
    EXPECT_FALSE(result->star2->activeSelf());
    result->TryAgainButton();
    Run(0.6f);
    engine::Object* confirm = engine::Object::Find("DialogConfirm");
    ASSERT_NE(confirm, nullptr) << "try again asks first";
    // The task rows are already cleared when the confirmation appears, before it is answered.
    EXPECT_TRUE(Task().rows().empty());
    bool tryAgain = false;
    Lifecycle::OnRaise("test try again", Lifecycle::TryAgain, [&tryAgain] { tryAgain = true; });
    // Sent by name, so the test does not depend on the type of the confirmation's component.
    confirm->SendMessage("ButtonOk");
    Run(1);
    EXPECT_TRUE(tryAgain);
    // Replaces the hook under the same name, since the first one holds a reference to a local
    // variable that ends with this test.
    Lifecycle::OnRaise("test try again", Lifecycle::TryAgain, [] {});
    EXPECT_EQ(DialogResult::Current(), nullptr) << "the result dialog goes";
}

} // namespace

namespace {

// No target is met here, so in a developer build the key alone brings the question up, and
// declining it leaves the mission running. Without TILLMART_DEV_KEYS the same press does nothing.
TEST_F(MissionResultTest, TheDeveloperKeyTAsksTheQuestionInARunningMission)
{
    Key("T");
    Frame();
    DialogAskResult* ask = DialogAskResult::Current();
#ifdef TILLMART_DEV_KEYS
    EXPECT_TRUE(ask->Show);
    ask->ButtonCancel();
    Run(0.5f);
    EXPECT_FALSE(C::isEndGame);
#else
    EXPECT_FALSE(ask->Show) << "release builds have no developer keys";
#endif
}

// These panels show fixed texts chosen by the mission number, compared exactly as spelled.
// Missions 1 and 2 pay 2 diamonds; mission 5 falls to the "Miss Level" text and pays none. A
// second OK pays nothing more.
TEST_F(MissionResultTest, TheFixedResultPanelOfTheFirstMissionsPaysTwoDiamondsOnce)
{
    struct Case {
        int mission;
        const char* target;
        const char* money;
        int paid;
    };
    const std::vector<Case> cases = {{1, "Controll Guide.", "1000", 2}, {2, "Sell 10 Bread.", "4000", 2},
                                     {5, "Miss Level", "0000", 0}};
    for (const Case& c : cases) {
        VariableSystem::mission = c.mission;
        VariableSystem::diamond = 8;
        engine::Object* o = engine::Templates::Instantiate("Common/ResultPanel");
        ASSERT_NE(o, nullptr);
        // The frame lets the panel fill in its labels before they are read.
        Frame();
        auto* panel = o->GetComponent<ResultPanelController>();
        EXPECT_EQ(panel->lbTarget->text, c.target);
        EXPECT_EQ(panel->lbMoney->text, c.money);
        panel->OkButton();
        panel->OkButton();
        EXPECT_EQ(VariableSystem::diamond, 8 + c.paid);
        engine::Object::Destroy(o);
        // Lets the destroyed panel go before the next case builds its own.
        Frame();
    }
}

} // namespace

namespace {

TEST_F(MissionResultTest, ALaterCopyOfTheTaskListGoesAndLeavesTheRowsAlone)
{
    MeetTargets();
    Task().checkShowAskResult = true;
    Frame();
    DialogTask* first = DialogTask::Current();
    // A second copy while the first is current. The two frames after it give the copy time to
    // remove itself, and in doing so it must not disturb the first list's rows or the static
    // complete flag.
    engine::Templates::Instantiate(DialogTask::templatePath);
    Frame();
    Frame();
    EXPECT_EQ(DialogTask::Current(), first);
    EXPECT_EQ(engine::Object::FindObjectsWithTag(DialogTask::tag).size(), 1u);
    EXPECT_TRUE(DialogTask::complete);
}

} // namespace
