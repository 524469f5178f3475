// Technology research: the list, the price, the purchase and the level it raises on the
// farm and in the factory, before and after the factory floor was built.
#include "tests/town/TownSceneFixture.h"

#include <vector>

#include "core/FactoryMachines.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "factory/FactoryScenesController.h"
#include "factory/MachineController.h"
#include "farm/FarmCenterScript.h"
#include "town/CreatTownScenesController.h"
#include "town/TechnogyController.h"
#include "town/TechnogyResultController.h"
#include "town/TimerController.h"

namespace {

// Plays the technology institute through taps and follows a research from its price to the level
// it raises. Choose opens the panel and picks an entry, Buy pays and starts a timer, and
// FinishResearch brings that timer to its end without waiting. The raised level is then read from
// the mission's records, the live farm or the machines on the factory floor. A technology id, a
// machine record's id and a floor machine's type are numbered differently: the bakery is 4, 1 and
// 0 in turn.
class TechnogyTest : public TownSceneFixture {
protected:
    TechnogyController* Panel() { return Find("UI Root/PanelTechnogy")->GetComponent<TechnogyController>(); }
    // Opens the institute and picks list entry `entry`.
    TechnogyController* Choose(int entry)
    {
        OpenBuilding("Technology");
        // The entry is a position in the list, not a technology id: with the list 1, 2, 4, 6,
        // entry 2 is technology 4.
        Tap("UI Root/PanelTechnogy/Main/List/Item" + std::to_string(entry));
        return Panel();
    }
    void Buy() { Tap("UI Root/PanelTechnogy/Main/Info/BtnUpgrade"); }
    // The running research ends now.
    void FinishResearch()
    {
        std::vector<TimerController*> timers = TimerController::Running();
        // An ASSERT in a helper leaves only the helper, so the calling test goes on after a
        // failure here.
        ASSERT_EQ(timers.size(), 1u);
        // Sets the elapsed time to the full time and lets the following frames finish the research
        // along its normal path.
        timers[0]->timeCount = timers[0]->time;
        Frames(2);
    }
    // The level of the mission's bakery on the floor; 0 when there is none.
    static int BakeryLevel()
    {
        for (MachineController* m : MachineController::Machines())
            if (m->idMachineType == 0 && !m->isDestroyed()) return m->levelMachine;
        return 0;
    }
    // Returns the record itself, not a copy, so a test can also set its level. An unknown id
    // throws, which gtest reports as a failure of that test.
    static FieldFarm& Field(int id)
    {
        for (FieldFarm& f : MissionData::farmDataMission.fieldFarms)
            if (f.idField == id) return f;
        throw std::runtime_error("no field " + std::to_string(id));
    }
    static MachineInData& Machine(int type)
    {
        for (MachineInData& m : MissionData::factoryDataMission.machinedatas)
            if (m.iDMachine == type) return m;
        throw std::runtime_error("no machine " + std::to_string(type));
    }
};

TEST(TechnogyPrice, OneStepFromTheThirdLevelOnForEveryObjectOfTheKind)
{
    const Technogy tech(4, "TechBakery", 100, 50, "12;13;14");
    // With cost 100, step 50 and two objects, levels 1 and 2 cost 100 * 2 = 200, level 3 costs 150
    // * 2 = 300 and level 4 costs 200 * 2 = 400.
    const std::vector<int> prices{200, 200, 300, 400};
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(tech.Price(level, 2), prices[static_cast<std::size_t>(level - 1)]) << level;
    EXPECT_EQ(tech.newProducts, (std::array<int, 3>{12, 13, 14}));
    EXPECT_EQ(Technogy(1, "TechField", 60, 30, "").newProducts, (std::array<int, 3>{-1, -1, -1}));
}

TEST_F(TechnogyTest, AFactoryNeverVisitedOffersOnlyTheFarmFields)
{
    Enter(15);
    OpenBuilding("Technology");
    // Ids 1 and 2 are the fields and the pens. Machines join the list only once the factory has
    // been built, so there is no third entry.
    EXPECT_EQ(Panel()->iDChange, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Shown("UI Root/PanelTechnogy/Main/List/Item2"));
    EXPECT_EQ(Panel()->cost, 60 * 6) << "the fields' price for the six open plots";
}

TEST_F(TechnogyTest, AFieldResearchRaisesTheFieldAndTheNextHarvestYieldsMore)
{
    Enter(15);
    // The farm is alive while the town is shown, and this same pointer is read again after the
    // move to the farm scene.
    FarmCenterScript* farm = FarmCenterScript::Current();
    ASSERT_NE(farm, nullptr);
    const int ripeYield = farm->listDatas[0].Yield;
    ASSERT_GT(ripeYield, 0) << "the fixture starts with ripe wheat";
    const int money = CommonObjectScript::dollar;
    Choose(0);
    Buy();
    // 360 is the base price of 60 for each of the six open plots.
    EXPECT_EQ(CommonObjectScript::dollar, money - 360);
    EXPECT_TRUE(TownScenesController::townsBusy[5]);
    ASSERT_EQ(TimerController::Running().size(), 1u);
    EXPECT_FLOAT_EQ(TimerController::Running()[0]->time, 48);
    Tap("UI Root/PanelTechnogy/Main/Info/BtnUpgrade");
    EXPECT_EQ(CommonObjectScript::dollar, money - 360) << "one purchase per opening";
    Tap("UI Root/PanelTechnogy/Main/BtnClose");
    Wait(0.5f);
    // The research ends away from the town on purpose: the yield must rise at once, while the
    // result picture waits until the town is shown again.
    Go("Farm");
    FinishResearch();
    EXPECT_EQ(Field(1).currentLevel, 2);
    EXPECT_EQ(farm->listDatas[0].Yield, ripeYield + 2) << "the wheat waiting on the field gives more";
    Go("Town");
    Frames(2);
    ASSERT_TRUE(Shown("UI Root/TechnogyResult"));
    EXPECT_EQ(Find("UI Root/TechnogyResult/Main/Picture")->GetComponent<engine::Image>()->sprite(),
              "Town/TechnogyItemResult/01_2");
}

TEST_F(TechnogyTest, TheFieldRaisedIsTheOneWithTheResearchedId)
{
    Enter(15);
    // Pens listed before fields: the record found by its id is the one that rises.
    std::swap(MissionData::farmDataMission.fieldFarms[0], MissionData::farmDataMission.fieldFarms[1]);
    // The return value is the new level, and 0 when the mission has no record for that technology.
    EXPECT_EQ(TimerController::UpgradeTechnogy(1), 2);
    EXPECT_EQ(Field(1).currentLevel, 2);
    EXPECT_EQ(Field(2).currentLevel, 1);
    EXPECT_EQ(TimerController::UpgradeTechnogy(3), 0) << "no ponds in this mission";
}

TEST_F(TechnogyTest, AMachineResultBeforeTheFactoryIsBuiltRaisesItsRecord)
{
    Enter(15);
    ASSERT_FALSE(FactoryMachines::IsCreat());
    // Technologies 1 to 3 are farm kinds, so 4 is the first machine and raises machine record 1.
    EXPECT_EQ(TimerController::UpgradeTechnogy(4), 2);
    EXPECT_EQ(Machine(1).currentLevel, 2);
    Go("Factory");
    Frames(2);
    EXPECT_EQ(BakeryLevel(), 2) << "the factory builds it at the new level";
}

TEST_F(TechnogyTest, AMachineResearchOnceTheFactoryIsBuiltReachesTheMachine)
{
    // Starting in the factory builds its machines, which is what puts technologies 4 and 6 into
    // the town's list.
    Enter(15, "Factory");
    Go("Town");
    TechnogyController* panel = Choose(2);
    EXPECT_EQ(panel->iDChange, (std::vector<int>{1, 2, 4, 6}));
    EXPECT_EQ(panel->iDSelected, 4);
    EXPECT_EQ(panel->cost, 300) << "one bakery";
    EXPECT_TRUE(Shown("UI Root/PanelTechnogy/Main/Info/Product")) << "level 2 brings a new product";
    EXPECT_EQ(Find("UI Root/PanelTechnogy/Main/Info/Product")->GetComponent<engine::Image>()->sprite(),
              "Factory/Button/Images/Product/01");
    Buy();
    FinishResearch();
    EXPECT_EQ(Machine(1).currentLevel, 2);
    const int position = FactoryScenesController::MachineRecordPosition(Machine(1).index);
    // The position becomes an unsigned index on the next line, where a negative value would read
    // far outside the list.
    ASSERT_GE(position, 0);
    // The new level has to reach the factory's own list as well as the mission record, since the
    // floor already exists.
    EXPECT_EQ(FactoryScenesController::ListQueue[static_cast<std::size_t>(position)], 2);
    Go("Factory");
    Frames(2);
    EXPECT_EQ(BakeryLevel(), 2);
}

TEST_F(TechnogyTest, AnObjectAtItsMaximumShowsOnlyTheNoteAndAMachineAtFourNoProduct)
{
    Enter(15);
    // Level 2 is the highest for the pens in this mission, so nothing is left to buy.
    Field(2).currentLevel = 2;
    Choose(1);
    EXPECT_FALSE(Shown("UI Root/PanelTechnogy/Main/Info"));
    EXPECT_TRUE(Shown("UI Root/PanelTechnogy/Main/MaxNote"));
    EXPECT_EQ(TechnogyController::NextProduct(4, 4), -1);
    EXPECT_EQ(TechnogyController::NextProduct(4, 1), 8);
    EXPECT_EQ(TechnogyController::NextProduct(5, 3), -1) << "the table's -1: nothing new";
}

TEST_F(TechnogyTest, WithBooster8TheResultIsThereAtOnce)
{
    Enter(15);
    // This flag is static and outlives the test, so it is cleared at the end to keep later
    // researches at their normal length.
    DialogShop::BoughtItem[8] = true;
    Choose(0);
    Buy();
    Tap("UI Root/PanelTechnogy/Main/BtnClose");
    Wait(0.5f);
    Frames(2);
    EXPECT_TRUE(Shown("UI Root/TechnogyResult"));
    EXPECT_EQ(Field(1).currentLevel, 2);
    DialogShop::BoughtItem[8] = false;
}

TEST_F(TechnogyTest, ShortMoneyClosesThePanelAndOffersTheExchange)
{
    Enter(15);
    CommonObjectScript::dollar = 100;
    Choose(0);
    Buy();
    Wait(0.5f);
    EXPECT_FALSE(Shown("UI Root/PanelTechnogy"));
    // A refused purchase must not leave a timer behind: no money, no research.
    EXPECT_TRUE(TimerController::Running().empty());
    ASSERT_TRUE(Shown("CommonObject/PanelChangeDolar"));
    // The fields cost 360 and 100 is in hand, so 260 is missing.
    EXPECT_EQ(ExchangeShortfall(), 260);
}

} // namespace

// Mission 15's steps in the institute: the first entry (the fields) at 3, Upgrade at 4, then
// the close, each marked by the circle and hand; other entries and an early close do nothing.
TEST_F(TechnogyTest, TheTechnologyTutorialTakesTheFieldsThenUpgradeThenTheClose)
{
    Enter(15);
    TownScenesController::isHelp = true;
    // Opening the institute moves the counter from 2 to 3, the step where the fields are to be
    // chosen.
    TownScenesController::countClickHelpPanel = 2;
    const std::string base = "UI Root/PanelTechnogy/Main/";
    // Counts a control as marked only when it carries both the circle and the hand. A control that
    // cannot be found counts as unmarked.
    auto marked = [&](const std::string& control) {
        engine::Object* o = Find(base + control);
        return o && o->FindChild("CircleHelp") && o->FindChild("HandHelp");
    };
    OpenBuilding("Technology");
    ASSERT_TRUE(Shown("UI Root/PanelTechnogy"));
    EXPECT_EQ(TownScenesController::countClickHelpPanel, 3);
    Frames(1);
    EXPECT_TRUE(marked("List/Item0"));
    // Neither of these taps may move the step on: the counter stays at 3 and the fields stay
    // selected.
    Tap(base + "List/Item1");
    Tap(base + "BtnClose");
    Wait(0.5f);
    EXPECT_EQ(TownScenesController::countClickHelpPanel, 3);
    EXPECT_EQ(Panel()->iDSelected, 1) << "the pens were not chosen";
    EXPECT_TRUE(Shown("UI Root/PanelTechnogy")) << "the close waits for the purchase";
    Tap(base + "List/Item0");
    Frames(1);
    EXPECT_EQ(TownScenesController::countClickHelpPanel, 4);
    EXPECT_TRUE(marked("Info/BtnUpgrade"));
    EXPECT_FALSE(marked("List/Item0"));
    Buy();
    Frames(1);
    EXPECT_TRUE(Panel()->isUpgrade);
    EXPECT_TRUE(marked("BtnClose"));
    Tap(base + "BtnClose");
    Wait(0.5f);
    EXPECT_FALSE(Shown("UI Root/PanelTechnogy"));
    // The close makes it 5, where the help panel shows its last line and moves on to 6.
    EXPECT_EQ(TownScenesController::countClickHelpPanel, 6);
    EXPECT_FALSE(marked("BtnClose"));
    // The flag is static, so it is put back for the tests that follow.
    TownScenesController::isHelp = false;
}
