// The staff house: hiring into the store and training, through the store's own staff.
#include "tests/town/TownSceneFixture.h"

#include <vector>

#include "core/StoreStaff.h"
#include "engine/Label.h"
#include "store/ShopCenterScript.h"
#include "town/StaffHouseControllScript.h"
#include "town/StaffTimerScript.h"
#include "town/TownScenesController.h"
#include "town/TownsController.h"

namespace {

// Plays the staff house panel through simulated taps and checks the outcome in the store's staff
// slots, the money and the tutorial counters. A test enters a mission, calls Select to open the
// panel and pick a type, then Act to press the one button that hires or trains. The panel and
// StoreStaff work on the same slots, so a result can be read from either side. Two plain tests
// need no scene: one checks the timer's wording, the other the answers given when no store exists.
class StaffHouseTest : public TownSceneFixture {
protected:
    StaffHouseControllScript* House() { return Find("UI Root/PanelStaffHouse")->GetComponent<StaffHouseControllScript>(); }
    // Taps the building only while the panel is hidden, so a second call in one test just switches
    // the type.
    StaffHouseControllScript* Select(int type)
    {
        if (!Shown("UI Root/PanelStaffHouse")) OpenBuilding("StaffHouse");
        Tap("UI Root/PanelStaffHouse/Main/Staffs/staff" + std::to_string(type));
        return House();
    }
    void Act() { Tap("UI Root/PanelStaffHouse/Main/BtnAction"); }
    // Gives an empty string when no message is on screen, so a missing message shows up as a
    // failed comparison and not as a null access.
    static std::string Message()
    {
        engine::Object* o = engine::Object::Find("textShow");
        if (!o) return "";
        engine::Transform* t = o->transform.Find("Body/Label");
        return t ? t->gameObject().GetComponent<engine::Label>()->text : "";
    }
    static std::string TimerText()
    {
        return Find("UI Root/PanelStaffHouse/Main/StaffTimer/Frame/Label")->GetComponent<engine::Label>()->text;
    }
    static ShopCenterScript* Shop() { return ShopCenterScript::Current(); }
};

TEST(StaffTimerText, WholeHoursLeft)
{
    EXPECT_EQ(StaffTimerScript::HoursText(48), "48 Hours");
    // The fraction is dropped before the wording is chosen: 1.5 becomes 1 and takes the singular,
    // while 0.4 becomes 0 and takes the plural.
    EXPECT_EQ(StaffTimerScript::HoursText(1.5f), "1 Hour");
    EXPECT_EQ(StaffTimerScript::HoursText(0.4f), "0 Hours");
}

TEST(StoreStaffRoute, WithoutAStoreEveryAnswerIsNeutral)
{
    // The rest only means something with no store alive, so a store left over from another test
    // stops this one here.
    ASSERT_EQ(ShopCenterScript::Current(), nullptr);
    EXPECT_EQ(StoreStaff::NumberOfStaff(), 0);
    EXPECT_FALSE(StoreStaff::IsOpen(1));
    EXPECT_EQ(StoreStaff::Value(1, "cost", 1), 0);
    EXPECT_EQ(StoreStaff::IndexTraining(), -1);
    // The two changing calls must do nothing as well: slot 0 still reads type 0 after them.
    StoreStaff::AddStaff(1, 1, 1, 1, 0, 1);
    StoreStaff::Upgrade();
    EXPECT_EQ(StoreStaff::SlotAt(0).type, 0);
}

TEST_F(StaffHouseTest, TheMission2TutorialHiresAtItsStepAndHandsTheTutorialBackToTheStore)
{
    Enter(2);
    CommonObjectScript::isGuide = true;
    CommonObjectScript::indexGuide = 3;
    // Enter marked every mission up to this one as guided. Mission 2 sits at index 1, which has to
    // be false for the later check to prove that the hire records nothing.
    VariableSystem::guidedLevels.assign(2, false);
    TownScenesController::isHelp = true;
    TownScenesController::countClickHelpPanel = 1;
    OpenBuilding("StaffHouse");
    ASSERT_TRUE(Shown("UI Root/PanelStaffHouse"));
    EXPECT_GE(TownScenesController::countClickHelpPanel, 2) << "the panel may have spoken already";
    EXPECT_EQ(House()->index, 3) << "the first open type not hired yet";
    EXPECT_EQ(House()->caption(), "Hire");
    Tap("UI Root/PanelStaffHouse/Main/Staffs/staff1");
    EXPECT_EQ(House()->index, 3) << "the tutorial keeps the type it shows";
    Tap("UI Root/PanelStaffHouse/Main/BtnClose");
    EXPECT_TRUE(Shown("UI Root/PanelStaffHouse")) << "no way out before the hire";
    // The counter is kept before the early press, because that press must change neither the staff
    // nor the step.
    const int speaking = TownScenesController::countClickHelpPanel;
    Act();
    EXPECT_EQ(StoreStaff::NumberOfStaff(), 1) << "the hire waits for its step";
    EXPECT_EQ(TownScenesController::countClickHelpPanel, speaking);
    EXPECT_EQ(Find("UI Root/PanelStaffHouse/Main/BtnAction/CircleHelp"), nullptr);

    // Jumps straight to the step that allows the hire. The panel needs a frame to notice it and
    // put the circle on the button.
    TownScenesController::countClickHelpPanel = 4;
    Frames(1);
    EXPECT_NE(Find("UI Root/PanelStaffHouse/Main/BtnAction/CircleHelp"), nullptr) << "the hire is marked";
    Act();
    EXPECT_EQ(TownScenesController::countClickHelpPanel, 5);
    EXPECT_FALSE(TownScenesController::isHelp);
    EXPECT_EQ(StoreStaff::NumberOfStaff(), 2);
    // The store's part of the tutorial is still to come: nothing is recorded yet.
    EXPECT_TRUE(CommonObjectScript::isGuide);
    EXPECT_EQ(CommonObjectScript::indexGuide, 3);
    EXPECT_FALSE(VariableSystem::guidedLevels[1]);
    Frames(1);
    EXPECT_EQ(Find("UI Root/PanelStaffHouse/Main/BtnAction/CircleHelp"), nullptr);
    Wait(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Store");
}

TEST_F(StaffHouseTest, TheTownTutorialsSkipStillCompletesTheWholeTutorial)
{
    Enter(2);
    CommonObjectScript::isGuide = true;
    VariableSystem::guidedLevels.assign(2, false);
    TownScenesController::isHelp = true;
    // Unlike the hire above, which leaves isGuide set for the store's part, this ends tutorial
    // mode and records mission 2 at index 1.
    TownsController::EndHelp();
    EXPECT_FALSE(CommonObjectScript::isGuide);
    EXPECT_TRUE(VariableSystem::guidedLevels[1]);
}

TEST_F(StaffHouseTest, AHiredEmployeeTakesAFreeCounterAndServesThere)
{
    Enter(15);
    const int money = CommonObjectScript::dollar;
    StaffHouseControllScript* house = Select(2);
    EXPECT_EQ(house->caption(), "Hire");
    // The price is copied before the press because the same panel object then turns to training,
    // and its cost changes from 350 to 500.
    const int cost = house->cost;
    EXPECT_EQ(cost, 350) << "the first row's price for level 1";
    Act();
    EXPECT_EQ(CommonObjectScript::dollar, money - cost);
    EXPECT_EQ(StoreStaff::NumberOfStaff(), 2);
    // Slot 0 belongs to the employee the mission starts with, so the first hire lands in slot 1.
    EXPECT_EQ(Shop()->staffDatas[1].typeStaff, 2);
    EXPECT_TRUE(Shop()->staffDatas[1].canServe());
    EXPECT_TRUE(Shop()->isAvailableService(1)) << "the new counter takes customers";
    EXPECT_EQ(house->caption(), "Train");
    EXPECT_EQ(house->cost, 500) << "now the training price from level 1";
}

TEST_F(StaffHouseTest, WithThreeEmployeesHiringOnlySaysThereIsNoRoom)
{
    Enter(15);
    // With the employee already there, these two make three, which is the full house.
    StoreStaff::AddStaff(1, 20, 20, 20, 0, 4);
    StoreStaff::AddStaff(1, 20, 20, 20, 0, 4);
    const int money = CommonObjectScript::dollar;
    StaffHouseControllScript* house = Select(3);
    EXPECT_GT(house->speed, 0) << "the figures still show";
    EXPECT_FALSE(house->isActionEnabled());
    // The button reports itself as disabled but still answers a tap, with a message in place of a
    // hire.
    Act();
    EXPECT_EQ(Message(), "Unable to hire more staff!");
    EXPECT_EQ(StoreStaff::NumberOfStaff(), 3);
    EXPECT_EQ(CommonObjectScript::dollar, money);
}

TEST_F(StaffHouseTest, TrainingRunsTwoDaysAndADiamondFinishesItCountingTheTarget)
{
    Enter(15);
    const int money = CommonObjectScript::dollar;
    StaffHouseControllScript* house = Select(1);
    ASSERT_EQ(house->caption(), "Train");
    const int cost = house->cost;
    Act();
    EXPECT_EQ(CommonObjectScript::dollar, money - cost);
    // Two days are 48 hours. The tolerance covers the little time that passes during the frames of
    // the tap.
    EXPECT_NEAR(StoreStaff::CountTimeTraining(), 48, 0.05f);
    Frames(1);
    ASSERT_TRUE(Shown("UI Root/PanelStaffHouse/Main/StaffTimer/Frame"));
    // Just under 48 hours are left by now, and whole hours are cut, not rounded, hence 47.
    EXPECT_EQ(TimerText(), "47 Hours");
    Act();
    EXPECT_EQ(Message(), "Unable to train more staff!");

    VariableSystem::diamond = 2;
    Tap("UI Root/PanelStaffHouse/Main/StaffTimer/Frame/Back");
    EXPECT_EQ(VariableSystem::diamond, 1);
    EXPECT_EQ(StoreStaff::SlotAt(0).level, 2);
    EXPECT_FALSE(StoreStaff::IsTraining());
    EXPECT_EQ(MissionData::townDataMission.targetTraning.currentNumber, 1) << "level 2 is the target";
    EXPECT_EQ(house->level, 2) << "the panel shows the new level";

    // Refills the money so that the second course cannot fail on its price.
    CommonObjectScript::dollar = 5000;
    Act();
    ASSERT_TRUE(StoreStaff::IsTraining());
    Tap("UI Root/PanelStaffHouse/Main/StaffTimer/Frame/Back");
    EXPECT_EQ(StoreStaff::SlotAt(0).level, 3);
    // Only reaching level 2 counts for this target, so the step from 2 to 3 leaves the number at
    // 1.
    EXPECT_EQ(MissionData::townDataMission.targetTraning.currentNumber, 1) << "a level beyond the target";
    Wait(2);
    Act();
    EXPECT_EQ(Message(), "No training course!") << "level 3 is this mission's maximum";
}

TEST_F(StaffHouseTest, ATrainingEndsByItselfWhileThePlayerIsElsewhere)
{
    Enter(15);
    Select(1);
    Act();
    Go("Farm");
    // The waits bracket the 48 hours, with about one hour passing per second: after 40 the
    // training still runs, after 9 more it is over. The time spent loading the farm comes on top.
    Wait(40);
    EXPECT_TRUE(StoreStaff::IsTraining());
    Wait(9);
    EXPECT_FALSE(StoreStaff::IsTraining());
    EXPECT_EQ(StoreStaff::SlotAt(0).level, 2);
}

TEST_F(StaffHouseTest, ShortMoneyClosesThePanelAndOffersTheExchange)
{
    Enter(15);
    CommonObjectScript::dollar = 50;
    Select(2);
    Act();
    Wait(0.5f);
    EXPECT_FALSE(Shown("UI Root/PanelStaffHouse"));
    EXPECT_EQ(StoreStaff::NumberOfStaff(), 1);
    ASSERT_TRUE(Shown("CommonObject/PanelChangeDolar"));
    // The exchange asks only for the missing part: the price of 350 less the 50 in hand.
    EXPECT_EQ(ExchangeShortfall(), 300);
}

TEST_F(StaffHouseTest, ATypeTheMissionLacksNamesTheMissionThatUnlocksIt)
{
    Enter(15);
    Select(4);
    // The note takes the place of the action button, so a locked type cannot be hired from here.
    EXPECT_TRUE(Shown("UI Root/PanelStaffHouse/Main/LockedNote"));
    EXPECT_FALSE(Shown("UI Root/PanelStaffHouse/Main/BtnAction"));
    EXPECT_EQ(Find("UI Root/PanelStaffHouse/Main/LockedNote")->GetComponent<engine::Label>()->text, " Unlock in level 29!");
}

} // namespace
