// The town scene as the player meets it: buildings by progress and by mission, the lock
// note, the panel closing rule, activity timers across areas and the queue of results.
#include "tests/town/TownSceneFixture.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "core/ModalPanel.h"
#include "core/VariableSystem.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/StateRegistry.h"
#include "town/CreatTownScenesController.h"
#include "town/PanelDecoController.h"
#include "town/TechnogyResultController.h"
#include "town/TimerController.h"
#include "town/TownsController.h"

namespace {

// Frame and Key are made public here because the actions in the panel test reach them through a
// TownSceneTest&, and C++ refuses protected access through a reference to the base class, even
// from a test derived from it.
class TownSceneTest : public TownSceneFixture {
public:
    using TownSceneFixture::Frame;
    using TownSceneFixture::Key;

protected:
    // A research timer of `seconds` for technology id `id`, as the institute starts one.
    static TimerController* Research(float seconds, int id)
    {
        // The timer is made directly, without the panel, so the busy mark is set by hand. Index 5
        // is the technology building in the lock table below, and later tests check that this mark
        // is cleared again.
        TownScenesController::townsBusy[5] = true;
        // The id goes in twice. The dump test reads it back as maxRation and the result test as
        // IDObject, so one small number identifies a timer from its start to its result.
        return TimerController::Creat("TimerTechnogy", seconds, id, id, {365, -85, 0});
    }
    // Asks the current controller afresh on each call, so it must be called after Enter or Go has
    // put up the town to be checked.
    static std::vector<bool> Locks()
    {
        std::vector<bool> out;
        for (int i = 0; i < 6; ++i) out.push_back(TownsController::Current()->isLocked(i));
        return out;
    }
};

// One second of timer time reads as one hour and 24 of them as a day, so 30 gives 1 day and 6
// hours. Fractions are dropped: 1.9 reads as 1 hour and 0.5 as nothing at all.
TEST(TimeText, DaysAndHoursLeftInTheFactoryWords)
{
    struct Case {
        float seconds;
        std::string text;
    };
    // With no hours left over, the day part keeps its trailing space, as 24 and 48 show. The
    // comparison is exact, so trimming the text would fail here.
    for (const Case& c : std::vector<Case>{{30, "1 day 6 hours"},
                                          {24, "1 day "},
                                          {0.5f, ""},
                                          {1.9f, "1 hour"},
                                          {49, "2 days 1 hour"},
                                          {48, "2 days "}})
        EXPECT_EQ(TimerController::ChangeTimeToText(c.seconds), c.text) << c.seconds << " s";
}

TEST(TownPictures, VersionsAndDecorationStagesFollowTheMapProgress)
{
    struct Case {
        int maxMission;
        std::vector<int> buildings;    // by building index
        std::vector<int> decorations;  // by slot
    };
    // Building 1 and decoration 5 are the last to change: at 20 they are still at 1 while the
    // others are at 2, and at 23 everything is at 2.
    for (const Case& c : std::vector<Case>{{3, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
                                          {20, {2, 1, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 1}},
                                          {23, {2, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2}}}) {
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(TownsController::VersionOf(i, c.maxMission), c.buildings[static_cast<std::size_t>(i)])
                << "building " << i << " at max_mission " << c.maxMission;
            EXPECT_EQ(PanelDecoController::StageOf(i, c.maxMission), c.decorations[static_cast<std::size_t>(i)])
                << "decoration " << i << " at max_mission " << c.maxMission;
        }
    }
}

TEST_F(TownSceneTest, TheSceneShowsFirstPicturesAndStagesBeforeTheMapIsFilled)
{
    TownsController::max_mission = 3;
    Enter(2);
    // Raised only after Enter has put up the scene. The checks then must still find the pictures
    // chosen for 3, although 100 lies past 23, where the table above already has everything at 2.
    TownsController::max_mission = 100;
    auto* staff = Find("Town/Buildings/StaffHouse")->GetComponent<engine::Image>();
    EXPECT_EQ(staff->sprite(), "Town/Deco/staff/1");
    EXPECT_TRUE(Shown("Town/Deco/Center/Stage1"));
    EXPECT_FALSE(Shown("Town/Deco/Center/Stage2"));
}

TEST_F(TownSceneTest, EachMissionUnlocksItsBuildingsAndTheRestStayGrey)
{
    struct Case {
        int mission;
        std::vector<bool> locked;  // staff, supermarket, multimedia, research, lottery, technology
    };
    // The locks do not simply fall away as missions go on: research (index 3) is open at mission
    // 11 and locked again at 15. A rule such as "open from mission N" would fail on these rows.
    for (const Case& c : std::vector<Case>{{2, {false, true, true, true, true, true}},
                                          {7, {false, true, true, true, false, true}},
                                          {11, {false, true, true, false, false, true}},
                                          {15, {false, true, true, true, false, false}},
                                          {18, {false, true, false, false, false, false}},
                                          {21, {false, false, false, false, false, false}}}) {
        Enter(c.mission);
        EXPECT_EQ(Locks(), c.locked) << "mission " << c.mission;
        auto* button = Find("Town/Buildings/Lottery")->GetComponent<engine::Button>();
        // Of these rows just mission 2 has the lottery locked, so this check runs once. A press
        // scale of 1 means the button keeps its size when touched.
        if (c.locked[4]) {
            EXPECT_FLOAT_EQ(button->pressScale, 1) << "a locked building does not give under the finger";
        }
    }
}

TEST_F(TownSceneTest, ABuildingListedTwiceIsSimplyOpen)
{
    VariableSystem::mission = 2;
    Enter(2);
    // The list is replaced after Enter, and the trip to the store and back rebuilds the town from
    // it. With {5, 5} building 5 must be open, not toggled back by its second entry, while
    // building 0, open at mission 2 in the table above, is now locked.
    MissionData::townDataMission.buildingsOpen = {5, 5};
    Go("Store");
    Go("Town");
    EXPECT_FALSE(TownsController::Current()->isLocked(5));
    EXPECT_TRUE(TownsController::Current()->isLocked(0));
}

TEST_F(TownSceneTest, ALockedBuildingTellsTheMissionThatOpensItAndOpensNothing)
{
    Enter(2);
    Tap("Town/Buildings/Technology");
    ASSERT_TRUE(Shown("Town/Buildings/Technology/Note"));
    // The number agrees with the lock table above, where technology is still locked at 11 and open
    // at 15.
    EXPECT_EQ(Find("Town/Buildings/Technology/Note/Label")->GetComponent<engine::Label>()->text, "Unlock at mission 15");
    EXPECT_FALSE(Shown("UI Root/PanelTechnogy"));
    // This flag is set while a panel is open, as the next test checks, so a refused tap must leave
    // it alone.
    EXPECT_FALSE(CreatTownScenesController::isDenyContinue);
    Wait(2.5f);
    EXPECT_FALSE(Shown("Town/Buildings/Technology/Note")) << "the note goes away by itself";
}

TEST_F(TownSceneTest, PanelsCloseByBackKeyResumeAndMissionEndButHoldDuringTheTutorial)
{
    struct Case {
        const char* way;
        // Each way of closing is a function on the fixture, so one loop can run them all with the
        // same checks.
        std::function<void(TownSceneTest&)> act;
    };
    const std::vector<Case> cases = {
        {"back key", [](TownSceneTest& t) { t.Key("Escape"); }},
        {"resume",
         [](TownSceneTest& t) {
             engine::World::Get().ApplicationPause(true);
             engine::World::Get().ApplicationPause(false);
             t.Frame();
         }},
        {"end of the mission", [](TownSceneTest& t) { CommonObjectScript::isEndGame = true, t.Frame(); }},
    };
    for (const Case& c : cases) {
        // Each way runs twice. Outside the tutorial the panel must close, inside it must stay, so
        // the expected value of both checks is simply `tutorial`.
        for (bool tutorial : {false, true}) {
            Enter(2);
            OpenBuilding("StaffHouse");
            ASSERT_TRUE(Shown("UI Root/PanelStaffHouse")) << c.way;
            ASSERT_TRUE(CreatTownScenesController::isDenyContinue);
            // Set only once the panel is open, because during the tutorial a building opens only
            // when its step expects it, and the staff house might be refused.
            TownScenesController::isHelp = tutorial;
            c.act(*this);
            Wait(0.5f);
            EXPECT_EQ(Shown("UI Root/PanelStaffHouse"), tutorial) << c.way << (tutorial ? " in the tutorial" : "");
            EXPECT_EQ(CreatTownScenesController::isDenyContinue, tutorial) << c.way;
            // Both flags are static and outlive the round. Left set, they would make the next
            // round open its panel in the tutorial or in a mission already over.
            TownScenesController::isHelp = false;
            CommonObjectScript::isEndGame = false;
        }
    }
}

TEST_F(TownSceneTest, ABusyInstituteDoesNotOpenWhileTheStaffHouseStillDoes)
{
    // Technology is unlocked at mission 15, so when it refuses to open below, the running research
    // is the reason and not a lock. The staff house then shows that one busy building does not
    // hold the others.
    Enter(15);
    Research(48, 1);
    OpenBuilding("Technology");
    EXPECT_FALSE(Shown("UI Root/PanelTechnogy"));
    OpenBuilding("StaffHouse");
    EXPECT_TRUE(Shown("UI Root/PanelStaffHouse"));
}

TEST_F(TownSceneTest, ATimerRunsInEveryAreaButNotInGuideModeAndDiesWithTheMap)
{
    Enter(15);
    // 48 seconds is far longer than this test runs, so the timer cannot finish by itself and its
    // disappearance at the end comes from leaving for the map.
    TimerController* timer = Research(48, 1);
    Wait(1);
    // timeCount is the time passed, counted up from 0, not the time left.
    EXPECT_NEAR(timer->timeCount, 1, 0.05f);
    EXPECT_TRUE(timer->frame->activeSelf()) << "shown in the town";
    Go("Farm");
    ASSERT_EQ(TimerController::Running().size(), 1u) << "it survives the switch";
    EXPECT_FALSE(timer->frame->activeSelf()) << "hidden outside the town";
    Wait(2);
    // One second in the town and two on the farm make 3; the extra 0.1 allows for the frames spent
    // on switching the area.
    EXPECT_NEAR(timer->timeCount, 3.1f, 0.1f);
    CommonObjectScript::isGuide = true;
    Wait(1);
    EXPECT_NEAR(timer->timeCount, 3.1f, 0.1f) << "guide mode holds the time";
    CommonObjectScript::isGuide = false;
    Go("Mission");
    Frames(2);
    EXPECT_TRUE(TimerController::Running().empty());
    EXPECT_TRUE(TownScenesController::queuePopup.empty()) << "a mission that ended gives no result";
}

TEST_F(TownSceneTest, ASpeedUpCostsOneDiamondAndEndsTheTimerAfterItsDelay)
{
    Enter(15);
    // Starts without diamonds, so the first tap must change nothing. One diamond then pays for
    // exactly one speed-up.
    VariableSystem::diamond = 0;
    TimerController* timer = Research(48, 1);
    Frames(2);
    Tap(std::string("TimerTechnogy/Frame/Back"));
    EXPECT_FALSE(timer->isEfect) << "no diamond, no speed-up";
    VariableSystem::diamond = 1;
    Tap("TimerTechnogy/Frame/Back");
    EXPECT_TRUE(timer->isEfect);
    EXPECT_EQ(VariableSystem::diamond, 0);
    // The balance is already 0, so this guards against it going below zero or the speed-up being
    // charged again while it is under way.
    Tap("TimerTechnogy/Frame/Back");
    EXPECT_EQ(VariableSystem::diamond, 0) << "a second touch spends nothing";
    // The two waits bracket the delay: the timer must still be listed after 0.9 s and be gone
    // after 1.3 s, far short of its 48 s.
    Wait(0.9f);
    EXPECT_EQ(TimerController::Running().size(), 1u) << "still counting 0.9 s later";
    Wait(0.4f);
    EXPECT_TRUE(TimerController::Running().empty()) << "done 1.1 s after the touch";
    Frames(2);
    EXPECT_TRUE(Shown("UI Root/TechnogyResult"));
}

TEST_F(TownSceneTest, TwoResultsFinishedOnTheFarmShowOneAfterTheOtherOldestFirstInTheTownOnly)
{
    Enter(15);
    Research(2, 1);
    Research(3, 2);
    // Both timers, of 2 and 3 seconds, run out within the 4 seconds on the farm. Id 1 finishes
    // first, so the ids also give the order in which the results must appear.
    Go("Farm");
    Wait(4);
    ASSERT_EQ(TownScenesController::queuePopup.size(), 2u);
    EXPECT_EQ(Find("TechnogyResult"), nullptr) << "nothing shows on the farm";
    Go("Town");
    Frames(2);
    // Looks the dialog up anew each time, since the second result may be another object than the
    // first. 0 stands for no visible result, which works because the ids used here are 1 and 2.
    auto shown = [] {
        engine::Object* o = engine::Object::Find("UI Root/TechnogyResult");
        return o && o->activeInHierarchy() ? o->GetComponent<TechnogyResultController>()->IDObject : 0;
    };
    EXPECT_EQ(shown(), 1) << "the one that finished first";
    // A result leaves the queue when it is shown, not when it is closed, so of two just the
    // waiting one is still counted.
    EXPECT_EQ(TownScenesController::queuePopup.size(), 1u) << "the second waits";
    Tap("UI Root/TechnogyResult/Main/BtnAgree");
    // Gives the first dialog time to close and the next one to come up before looking again.
    Wait(0.6f);
    EXPECT_EQ(shown(), 2);
    Tap("UI Root/TechnogyResult/Main/BtnAgree");
    Wait(0.6f);
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(TownScenesController::townsBusy[5]) << "closing the result frees the institute";
    EXPECT_FALSE(CreatTownScenesController::isDenyContinue);
}

TEST_F(TownSceneTest, LeavingTheTownWithAPanelOrResultOpenLeavesNothingHeld)
{
    Enter(15);
    // A timer of 0 seconds finishes at once, so a few frames are enough to bring up its result.
    Research(0, 1);
    Frames(3);
    ASSERT_TRUE(Shown("UI Root/TechnogyResult"));
    ASSERT_TRUE(CommonObjectScript::isViewPoppup);
    // Leaves without touching the agree button. The flags are static and outlive the scene, so
    // leaving must clear what closing the result would have cleared.
    Go("Farm");
    EXPECT_FALSE(CommonObjectScript::isViewPoppup) << "the farm and the back key are not held by a popup gone";
    EXPECT_FALSE(TownScenesController::townsBusy[5]) << "the institute opens again";
    Go("Town");
    OpenBuilding("StaffHouse");
    // The same departure with a building panel open instead of a result; here isDenyContinue must
    // be released as well.
    Go("Store");
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
    EXPECT_FALSE(CreatTownScenesController::isDenyContinue);
}

TEST_F(TownSceneTest, BusyBuildingsAndWaitingResultsDoNotLeakIntoTheNextMission)
{
    Enter(15);
    Research(1, 1);
    Go("Farm");
    Wait(2);
    ASSERT_EQ(TownScenesController::queuePopup.size(), 1u);
    // Now both kinds of leftovers exist, a finished result waiting in the queue and a timer still
    // running, and the new mission must drop both.
    Research(48, 2);
    Enter(15);
    // An empty initialiser makes all six entries false, so this compares the whole array and not
    // just the institute's mark.
    EXPECT_EQ(TownScenesController::townsBusy, (std::array<bool, 6>{}));
    EXPECT_TRUE(TownScenesController::queuePopup.empty());
    EXPECT_TRUE(TimerController::Running().empty());
    EXPECT_EQ(Find("TechnogyResult"), nullptr);
}

TEST_F(TownSceneTest, TheTutorialOpensOnlyTheBuildingItsStepExpectsAndMovesTheStep)
{
    Enter(15);
    TownScenesController::isHelp = true;
    // Step 2 expects the technology building. The lottery and the staff house are both unlocked at
    // mission 15, so their refusal comes from the tutorial alone.
    TownScenesController::countClickHelpPanel = 2;
    OpenBuilding("StaffHouse");
    EXPECT_FALSE(Shown("UI Root/PanelStaffHouse")) << "not the building of this step";
    Tap("Town/Buildings/Lottery");
    EXPECT_FALSE(CreatTownScenesController::isDenyContinue);
    OpenBuilding("Technology");
    EXPECT_TRUE(Shown("UI Root/PanelTechnogy"));
    // Opening the expected building moves the step from 2 to 3; the two refused attempts before it
    // must not have moved it.
    EXPECT_EQ(TownScenesController::countClickHelpPanel, 3);
    TownsController::EndHelp();
    EXPECT_FALSE(TownScenesController::isHelp);
}

TEST_F(TownSceneTest, TheDumpShowsTheTownAndScriptsCanMoveATimer)
{
    Enter(15);
    Research(48, 3);
    Frames(1);
    const nlohmann::json dump = engine::StateRegistry::Dump();
    ASSERT_TRUE(dump.contains("town"));
    const nlohmann::json& town = dump["town"];
    EXPECT_EQ(town["timers"][0]["name"], "TimerTechnogy");
    EXPECT_EQ(town["timers"][0]["maxRation"], 3);
    EXPECT_EQ(town["townsBusy"][5], true);
    EXPECT_EQ(town["buildings"][5]["locked"], false);
    std::string error;
    // The path follows the shape of the dump, with 0 as the timer's place in the list. 47.5 stays
    // just under the timer's 48, so the timer is still running when it is read back.
    ASSERT_TRUE(engine::StateRegistry::SetFromText("town.timers.0.timeCount", "47.5", &error)) << error;
    EXPECT_FLOAT_EQ(TimerController::Running()[0]->timeCount, 47.5f);
    // The name can be read in the dump but not set: a write must return false.
    EXPECT_FALSE(engine::StateRegistry::SetFromText("town.timers.0.name", "x", &error));
}

} // namespace
