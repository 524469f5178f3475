/*
 * Checks the employees of the store from the figures in the staff table to the panel that shows
 * them. The first tests put plain rows into the table and compare prices and abilities; the next
 * ones run sales, problems, recovery and training on the controller and read each counter's state
 * word, which steers what the employee does. Hiring, firing and training also have to keep the
 * list of staff types in step with the counters. The view tests open the store, touch its buttons
 * and check that the figures follow the controller, which marks a changed counter in changeStaffs.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "core/CommonObjectScript.h"
#include "core/MissionData.h"
#include "core/WarningTextView.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "meta/DialogShop.h"
#include "store/Customer.h"
#include "store/CustomerScript.h"
#include "store/EmployeeScript.h"
#include "store/ShopCenterScript.h"
#include "store/Staff.h"
#include "tests/store/StoreFixture.h"

namespace {

// Adds access to the counters and a way to replace the staff table, so that a test can work out
// its expected numbers by hand.
class StaffTest : public StoreFixture {
protected:
    // The staff table of the tests: plain numbers where a rule is checked exactly.
    void UseTable(const std::string& rows)
    {
        // The store must already be running, since the table is replaced inside it. A failed
        // assertion here ends just this helper, not the test that called it.
        ASSERT_TRUE(shop->dataElement.Parse("<Staffs><Staff id=\"1\" name=\"Sakura\">" + rows + "</Staff></Staffs>"));
        // Prices and abilities are read from the selected type, so the selection has to be made
        // again after the new table is parsed.
        ASSERT_TRUE(shop->SelectStaffType(1));
    }
    // Counts the queued warnings of type 3, the type used for staff problems; warnings from other
    // areas share the same queue.
    int ProblemWarnings() const
    {
        int n = 0;
        for (const WarningTextClass& w : WarningTextView::queueWarning) n += w.type == 3 ? 1 : 0;
        return n;
    }
    // Returns a reference, so tests can also force a state or a figure at a counter.
    Staff& At(int counter) { return shop->staffDatas[static_cast<std::size_t>(counter)]; }
};

// ---------------------------------------------------------------- the staff table

TEST_F(StaffTest, FiguresAddUpOverTheLevelsAndPricesFollowTheirRule)
{
    StartStore();
    UseTable(R"(<Level speed="40" health="10" mental="5" percent="50" cost="300"/>
                <Level speed="5" health="2" mental="1" percent="30" cost="400"/>
                <Level speed="7" health="3" mental="2" percent="20" cost="500"/>
                <Level speed="9" health="4" mental="3" percent="10" cost="600"/>
                <Level speed="0" health="0" mental="0" percent="5" cost="0"/>)");
    struct Row {
        int level, speed, health, mental, percent, hire, train;
    };
    // Speed, health and mental add up over the rows: speed at level 3 is 40 + 5 + 7 = 52. Percent
    // is not summed but read one row further on, so level 1 has 30, and the fifth row exists for
    // level 4. Hiring costs the first row's price plus 1.2 times that of the level: level 3 is 300
    // + 1.2 × 500 = 900. Training costs the next row's price, which is 0 at the top.
    const std::array<Row, 4> rows = {{{1, 40, 10, 5, 30, 300, 400},
                                      {2, 45, 12, 6, 20, 300 + 480, 500},
                                      {3, 52, 15, 8, 10, 300 + 600, 600},
                                      {4, 61, 19, 11, 5, 300 + 720, 0}}};
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_EQ(shop->getValue("speed", r.level), r.speed);
        EXPECT_EQ(shop->getValue("health", r.level), r.health);
        EXPECT_EQ(shop->getValue("mental", r.level), r.mental);
        EXPECT_EQ(shop->getValue("percent", r.level), r.percent);
        EXPECT_EQ(shop->HirePrice(r.level), r.hire);
        EXPECT_EQ(shop->TrainingPrice(r.level), r.train);
    }
}

TEST_F(StaffTest, ARangeDrawsFromItsFirstNumberUpToButNotIncludingItsSecond)
{
    StartStore();
    UseTable(R"(<Level speed="20-23" health="1" mental="1" percent="1" cost="100-102"/>
                <Level speed="1-2" health="1" mental="1" percent="1" cost="7"/>)");
    std::map<int, int> seen;
    // "20-23" can give 20, 21 or 22. With 500 draws all three turn up for practical purposes, so
    // the size of the map and its two ends fix the range exactly.
    for (int i = 0; i < 500; ++i) seen[shop->getValue("speed", 1)]++;
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.begin()->first, 20);
    EXPECT_EQ(seen.rbegin()->first, 22);
    for (int i = 0; i < 50; ++i) {
        // Level 2 adds a draw from "1-2", which can only be 1, to a draw from 20 to 22. The sum
        // therefore lies between 21 and 23.
        const int speed = shop->getValue("speed", 2);
        EXPECT_GE(speed, 21);
        EXPECT_LE(speed, 23);
        // A range price adds a draw at every level reached; the plain one adds 1.2 times itself.
        const int cost = shop->getValue("cost", 2);
        // The first row gives 100 or 101. The plain price 7 of the second adds 1.2 × 7 = 8.4, cut
        // to 8.
        EXPECT_GE(cost, 100 + 8);
        EXPECT_LE(cost, 101 + 8);
    }
}

TEST_F(StaffTest, TheShippedTableHasFourTypesWithEveryLevel)
{
    StartStore();
    for (int type = 1; type <= 4; ++type) {
        ASSERT_TRUE(shop->SelectStaffType(type)) << type;
        // Five rows for four levels: the extra row supplies the percent of level 4.
        EXPECT_EQ(shop->data.ChildCount(), 5) << type;
        int lastSpeed = 0;
        for (int level = 1; level <= 4; ++level) {
            const int speed = shop->getValue("speed", level);
            EXPECT_GT(speed, lastSpeed);
            lastSpeed = speed;
            EXPECT_GT(shop->getValue("percent", level), 0);
            EXPECT_GT(shop->HirePrice(level), 0);
            // Level 4 is left out because there is no further level to train for, and its price
            // may be 0.
            if (level < 4) {
                EXPECT_GT(shop->TrainingPrice(level), 0);
            }
        }
    }
    ASSERT_TRUE(shop->SelectStaffType(2));
    EXPECT_EQ(shop->data.AttributeOr("name", ""), "Peter");
}

// ---------------------------------------------------------------- mission start

// Every figure a view can ask for exists, shows its own picture and has the states the views play.
TEST_F(StaffTest, EveryEmployeeAndCustomerFigureHasItsPictureAndStates)
{
    // The fix_ states are not among these: during a recovery a separate item over the counter
    // plays the animation.
    const char* const states[] = {"stand", "sell", "training_stand", "training", "sleep", "sick", "lazy"};
    for (int type = 1; type <= 4; ++type)
        for (int level = 1; level <= 4; ++level) {
            SCOPED_TRACE(Staff::FigurePath(type, level));
            engine::Object* figure = engine::Templates::Instantiate(Staff::FigurePath(type, level));
            ASSERT_NE(figure, nullptr);
            // Pictures are numbered from 0 while levels start at 1, so level 1 uses the picture
            // ending in 0.
            EXPECT_EQ(figure->transform.Find("Body")->gameObject().GetComponent<engine::Image>()->sprite(),
                      "Shop/Staff/Images/" + Staff::getName(type) + std::to_string(level - 1));
            auto* animator = figure->GetComponent<engine::Animator>();
            for (const char* state : states) EXPECT_TRUE(animator->HasState(state)) << state;
            animator->Advance(0.01f);
            EXPECT_TRUE(animator->IsInState("stand")) << "figures start standing";
            engine::Object::Destroy(figure);
        }
    for (int type = 0; type < Customer::numberOfAppearances; ++type) {
        SCOPED_TRACE(Customer::FigurePath(type));
        engine::Object* figure = engine::Templates::Instantiate(Customer::FigurePath(type));
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->transform.Find("Body")->gameObject().GetComponent<engine::Image>()->sprite(),
                  "Shop/Customer/Images/" + Customer::getName(type));
        EXPECT_TRUE(figure->GetComponent<engine::Animator>()->HasState("idle"));
        engine::Object::Destroy(figure);
    }
}

// An employee who is listed but not hired leaves no gap: type 4 follows type 3 directly at counter
// 1, although type 1 stands between them in the list.
TEST_F(StaffTest, HiredStaffTakeTheCountersInListOrder)
{
    auto& list = MissionData::townDataMission.staffsData;
    list.emplace_back(3, 2, 4, 3, true);
    list.emplace_back(1, 1, 2, 2, false);
    list.emplace_back(4, 1, 3, 2, true);
    MissionData::townDataMission.isCanSick = true;
    StartStore();
    EXPECT_EQ(shop->numberOfStaff, 2);
    EXPECT_EQ(At(0).typeStaff, 3);
    EXPECT_EQ(At(0).levelStaff, 2);
    EXPECT_EQ(At(1).typeStaff, 4);
    EXPECT_FALSE(At(2).exists());
    EXPECT_EQ(At(0).statement, "stand");
    EXPECT_FLOAT_EQ(At(0).timeService, 5);
    EXPECT_GT(At(0).speed, 0);
    EXPECT_GT(At(0).percentSick, 0);
    // Both this array and listStaffsinShop are indexed by type minus one. Types 1, 3 and 4 are in
    // the mission's list, hired or not; type 2 is missing and stays closed.
    EXPECT_EQ(shop->isOpenStaffs, (std::array<bool, 4>{true, false, true, true}));
    EXPECT_TRUE(shop->isCanSick);
    EXPECT_EQ(shop->listStaffsinShop[2].startLevel, 2);
}

// Booster 3 shortens a sale from 5 to 3 s. Booster 12 switches problems off even though the
// mission allows them.
TEST_F(StaffTest, BoostersMakeSalesQuickAndEmployeesHealthy)
{
    DialogShop::BoughtItem[3] = true;
    DialogShop::BoughtItem[12] = true;
    HiredStaff({1}, 1, true);
    StartStore();
    EXPECT_FLOAT_EQ(At(0).timeService, 3);
    EXPECT_FALSE(shop->isCanSick);
}

// The tutorial needs one employee of each problem kind to show, so it sets the three states itself
// at the start and booster 12 does not prevent that.
TEST_F(StaffTest, TheMission6TutorialStartsItsEmployeesWithProblemsEvenWithBooster12)
{
    VariableSystem::mission = 6;
    CommonObjectScript::isGuide = true;
    DialogShop::BoughtItem[12] = true;
    HiredStaff({1, 2, 3}, 1, true);
    StartStore();
    EXPECT_EQ(At(0).statement, "sick");
    EXPECT_EQ(At(1).statement, "sleep");
    EXPECT_EQ(At(2).statement, "lazy");
    // The tutorial runs: nobody recovers on their own and no customer comes.
    ASSERT_TRUE(shop->StartFix(0));
    // 30 s is far longer than the 3 s a recovery takes and the 16 s until a first customer is due,
    // so both are really held back and not just late.
    Run(30);
    EXPECT_EQ(At(0).statement, "fix_sick");
    EXPECT_EQ(shop->CountInRow(0) + shop->CountInRow(1) + shop->CountInRow(2), 0);
}

// ---------------------------------------------------------------- problems

TEST_F(StaffTest, TheProblemCheckComesAtThe3rd7thAnd11thSale)
{
    struct Row {
        int percent;
        bool canSick;
        std::vector<int> problemSales;  // 1-based
    };
    // The counter reaches the first check at the third sale and then needs four more each time,
    // which gives 3, 7 and 11. Percentages of 100 and 0 take chance out of the check. In the last
    // row the mission does not allow problems, so even 100 gives none.
    const std::array<Row, 3> rows = {{{100, true, {3, 7, 11}}, {0, true, {}}, {100, false, {}}}};
    for (const Row& row : rows) {
        SCOPED_TRACE("percent " + std::to_string(row.percent) + (row.canSick ? "" : " booster 12"));
        engine::World::Get().Clear();
        WarningTextView::ResetQueue();
        HiredStaff({1}, 1, row.canSick);
        StartStore();
        At(0).percentSick = row.percent;
        std::vector<int> problems;
        for (int sale = 1; sale <= 12; ++sale) {
            // Putting the state back makes each call stand for the end of one more sale, also
            // after a problem. The call both returns the new state and stores it at the counter.
            At(0).statement = "sell";
            const std::string after = shop->getStatementAvailable(0);
            EXPECT_EQ(after, At(0).statement);
            if (Staff::IsProblemState(after)) {
                problems.push_back(sale);
            } else {
                EXPECT_EQ(after, "stand");
            }
        }
        EXPECT_EQ(problems, row.problemSales);
        // Three problems arise in the first row, but a warning of the same kind is not queued
        // again while one is waiting.
        EXPECT_EQ(ProblemWarnings(), row.problemSales.empty() ? 0 : 1);  // one queued per kind
    }
}

TEST_F(StaffTest, WhichProblemComesIsWeighedBySpeedHealthAndMental)
{
    HiredStaff({1}, 1, true);
    StartStore();
    // Full percentage and a counter of 2 turn every call into a check that is certain to find a
    // problem, which leaves just the kind to chance.
    At(0).percentSick = 100;
    At(0).speed = 60;
    At(0).health = 20;
    At(0).mental = 20;
    std::map<std::string, int> seen;
    for (int i = 0; i < 2000; ++i) {
        At(0).statement = "sell";
        At(0).countToCheck = 2;
        seen[shop->getStatementAvailable(0)]++;
    }
    // The weights are 60, 20 and 20 out of 100: speed stands for "sleep", health for "sick" and
    // mental for "lazy". Of 2000 problems 1200, 400 and 400 are expected. The tolerances are about
    // four times the usual spread.
    EXPECT_NEAR(seen["sleep"], 1200, 90);
    EXPECT_NEAR(seen["sick"], 400, 70);
    EXPECT_NEAR(seen["lazy"], 400, 70);
    // Training employees fall ill the same way and otherwise go back to training_stand.
    At(0).statement = "training";
    // A counter of 0 means that no check is due, so the end of the sale leads straight back to the
    // waiting state.
    At(0).countToCheck = 0;
    EXPECT_EQ(shop->getStatementAvailable(0), "training_stand");
}

TEST_F(StaffTest, TheProblemWarningFollowsTheLanguage)
{
    const std::array<std::pair<const char*, const char*>, 4> rows = {{{"English", "Staff have problem"},
                                                                      {"Vietnamese", "Nhân viên gặp vấn đề"},
                                                                      {"", "Nhân viên gặp vấn đề"},
                                                                      {"Chinese", "员工遇到问题了"}}};
    for (auto [language, text] : rows) {
        engine::World::Get().Clear();
        WarningTextView::ResetQueue();
        VariableSystem::language = language;
        HiredStaff({1}, 1, true);
        StartStore();
        At(0).percentSick = 100;
        // The next end of a sale is now the third one, and at 100 percent it is sure to bring a
        // problem and its warning.
        At(0).countToCheck = 2;
        At(0).statement = "sell";
        shop->getStatementAvailable(0);
        // This has to stop the test on failure, since the lines below read the first entry of the
        // queue.
        ASSERT_EQ(WarningTextView::queueWarning.size(), 1u);
        EXPECT_EQ(WarningTextView::queueWarning[0].text, text);
        EXPECT_EQ(WarningTextView::queueWarning[0].type, 3);
    }
}

TEST_F(StaffTest, AProblemStopsTheCounterUntilTouchedAndThreeSecondsPass)
{
    Products({{8, 5, 5}});
    HiredStaff({1}, 1, true);
    StartStore();
    ShopCenterScript::maxCustomer = 0;
    At(0).statement = "sleep";
    // Another area's warning is on display; the staff one waits behind it.
    WarningTextView("Machine broken", 4);
    WarningTextView("Staff have problem", 3);
    Queue(0, 8);
    // Twice the length of a sale passes, so the unchanged stock shows that the counter is really
    // standing still. A problem does not go away with time alone.
    Run(10);
    EXPECT_EQ(Stock(8), 5);
    EXPECT_EQ(At(0).statement, "sleep");

    ASSERT_TRUE(shop->StartFix(0));
    EXPECT_EQ(At(0).statement, "fix_sleep");
    EXPECT_FALSE(shop->isAvailableService(0));
    // Cleared by hand so that the check further down can tell that the end of the recovery has set
    // it again.
    shop->changeStaffs[0] = false;
    Run(2.9f);
    EXPECT_EQ(At(0).statement, "fix_sleep");
    Run(0.2f);
    EXPECT_TRUE(shop->changeStaffs[0]);
    // The recovery clock is back at its full 3 s, ready for the next problem. The staff warning
    // goes with the problem, even from behind another one, and the machine warning stays.
    EXPECT_FLOAT_EQ(At(0).countTimeHealing, 3);
    EXPECT_EQ(ProblemWarnings(), 0);
    EXPECT_EQ(WarningTextView::queueWarning.size(), 1u);
    // Back at work: the waiting customer is served.
    Run(5.2f);
    // The customer has now waited about 18 s in all, 10 + 3.1 + 5.2, which is within the patience
    // of 24 s, so the sale still takes place.
    EXPECT_EQ(Stock(8), 4);
    EXPECT_EQ(CommonObjectScript::dollar, 80);
}

// ---------------------------------------------------------------- hiring, firing, training

TEST_F(StaffTest, HiringFillsTheFirstFreeCounterAndAFourthHasNoPlace)
{
    HiredStaff({2});
    StartStore();
    shop->RemoveStaff(0);
    // The first argument is the level, the fifth the percentage and the last the type. Counter 0
    // has just been emptied, and it is filled again before counters 1 and 2.
    shop->AddStaff(2, 30, 20, 10, 25, 3);
    EXPECT_EQ(At(0).typeStaff, 3);
    EXPECT_EQ(At(0).levelStaff, 2);
    EXPECT_EQ(At(0).percentSick, 25);
    EXPECT_TRUE(shop->listStaffsinShop[2].isHired);
    shop->AddStaff(1, 1, 1, 1, 1, 1);
    shop->AddStaff(1, 1, 1, 1, 1, 4);
    EXPECT_EQ(shop->numberOfStaff, 3);
    const int errors = engine::Log::Count(engine::Log::Level::Error);
    // The fourth employee is turned away with one logged error. Type 2 must not be marked as hired
    // in the list either, or list and counters would disagree.
    shop->AddStaff(1, 1, 1, 1, 1, 2);
    EXPECT_EQ(shop->numberOfStaff, 3);
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Error), errors + 1);
    EXPECT_FALSE(shop->listStaffsinShop[1].isHired);
}

// Firing comes in the middle of both a sale and a training, the moment with the most left running.
// Counter, queue and training countdown have to be cleared together, along with the hired mark in
// the store's list and in the mission's data.
TEST_F(StaffTest, FiringEmptiesTheCounterWithoutPaymentAndDropsTheTraining)
{
    Products({{8, 5, 5}});
    HiredStaff({1});
    StartStore();
    ShopCenterScript::maxCustomer = 0;
    for (int i = 0; i < 3; ++i) Queue(0, 8);
    shop->Step(0.01f);
    shop->Training(1, 50, 40, 30, 5);
    ASSERT_EQ(At(0).statement, "training");
    shop->RemoveStaff(0);
    EXPECT_FALSE(At(0).exists());
    EXPECT_EQ(shop->numberOfStaff, 0);
    EXPECT_EQ(shop->CountInRow(0), 0);
    EXPECT_FLOAT_EQ(shop->countTimeTraining, 0);
    EXPECT_FALSE(shop->listStaffsinShop[0].isHired);
    EXPECT_FALSE(MissionData::townDataMission.staffsData[0].isHired);
    // 60 s is longer than a sale and than the 48 s of training, so anything still running would
    // show up as money, missing stock or a higher level.
    Run(60);
    EXPECT_EQ(CommonObjectScript::dollar, 0);
    EXPECT_EQ(Stock(8), 5);
    EXPECT_EQ(shop->listStaffsinShop[0].currentLevel, 1);
}

TEST_F(StaffTest, TrainingRunsTwoDaysAndTheEmployeeKeepsSelling)
{
    struct Row {
        std::string before, during, after;
    };
    // A training employee goes on selling, so "training" stands for selling and "training_stand"
    // for waiting. A sick one is cured by it: the training starts from the waiting state and ends
    // in "stand".
    const std::array<Row, 3> rows = {
        {{"sell", "training", "sell"}, {"stand", "training_stand", "stand"}, {"sick", "training_stand", "stand"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.before);
        engine::World::Get().Clear();
        MissionData::townDataMission.targetTraning = TargetTraining{};
        MissionData::townDataMission.targetTraning.targetLevel = 2;
        HiredStaff({4});
        StartStore();
        At(0).statement = row.before;
        shop->Training(4, 50, 40, 30, 7);
        EXPECT_EQ(At(0).statement, row.during);
        EXPECT_EQ(shop->indexTraining, 0);
        // Two days are 48 s. The level must be unchanged at 47.9 s and raised at 48.1 s; the new
        // speed and percentage are the ones handed to Training at the start.
        Run(47.9f);
        EXPECT_EQ(At(0).levelStaff, 1);
        // Keep the state the sales would leave (no customers here).
        At(0).statement = row.during;
        Run(0.2f);
        EXPECT_EQ(At(0).levelStaff, 2);
        EXPECT_EQ(At(0).statement, row.after);
        EXPECT_EQ(At(0).speed, 50);
        EXPECT_EQ(At(0).percentSick, 7);
        EXPECT_FLOAT_EQ(shop->countTimeTraining, 0);
        EXPECT_EQ(shop->listStaffsinShop[3].currentLevel, 2);
        EXPECT_EQ(MissionData::townDataMission.targetTraning.currentNumber, 1);
        EXPECT_TRUE(shop->changeStaffs[0]);
    }
}

TEST_F(StaffTest, ATrainingThatEndsWhileSellingLeavesTheEmployeeSelling)
{
    Products({{8, 5, 5}});
    HiredStaff({1});
    StartStore();
    ShopCenterScript::maxCustomer = 0;
    shop->Training(1, 50, 40, 30, 7);
    // The training has 3 s left when the customer comes, less than the 5 s a sale needs, so its
    // end falls inside the sale.
    Run(45);
    Queue(0, 8);
    shop->Step(0.01f);
    ASSERT_EQ(At(0).statement, "training");
    Run(3.1f);  // the training ends halfway through the sale
    EXPECT_EQ(At(0).levelStaff, 2);
    EXPECT_EQ(At(0).statement, "sell");
    // With the 3.1 s before, the sale has now run for 5.2 s. It is complete only because the end
    // of the training changed the state and left the service clock alone.
    Run(2.1f);
    EXPECT_EQ(Stock(8), 4);
    EXPECT_EQ(At(0).statement, "stand");
}

TEST_F(StaffTest, OnlyTheTargetLevelCountsTowardsTheTrainingTarget)
{
    // The employee reaches level 2 in each row. That counts when the target is level 2, not when
    // it is 3, and not at all in mission 0, even with a matching target.
    const std::array<std::tuple<int, int, int>, 3> rows = {
        {{20, 3, 0}, {20, 2, 1}, {0, 2, 0}}};  // mission, target, counted
    for (auto [mission, target, counted] : rows) {
        engine::World::Get().Clear();
        VariableSystem::mission = mission;
        MissionData::townDataMission.targetTraning = TargetTraining{};
        MissionData::townDataMission.targetTraning.targetLevel = target;
        HiredStaff({2});
        StartStore();
        shop->Training(2, 1, 1, 1, 1);
        // The diamond speed-up: the countdown is zeroed and the training ends at once.
        shop->countTimeTraining = 0;
        // Called directly, Upgrade finishes the training without waiting for the store's next
        // step.
        shop->Upgrade();
        EXPECT_EQ(At(0).levelStaff, 2);
        EXPECT_EQ(MissionData::townDataMission.targetTraning.currentNumber, counted) << mission << "/" << target;
    }
}

// ---------------------------------------------------------------- employee view

class EmployeeViewTest : public StaffTest {
protected:
    static constexpr const char* kPanel = "UI Root/PanelEmployee";
    // Looked up anew on each call. The panel must exist, so the store has to be opened first.
    EmployeeScript* View() { return engine::Object::Find(kPanel)->GetComponent<EmployeeScript>(); }
    // Hidden parts too.
    engine::Object* Part(const std::string& path)
    {
        engine::Transform* t = engine::Object::Find(kPanel)->transform.Find(path);
        // A missing part gives null, which lets a test check that an old figure is gone.
        return t ? &t->gameObject() : nullptr;
    }
    static std::string StateOf(engine::Object* o) { return o->GetComponent<engine::Animator>()->currentStateName(); }
};

TEST_F(EmployeeViewTest, FiguresStandAtTheirCountersInTheirLevelsClothes)
{
    HiredStaff({1, 4});
    // Changed before the store opens, because the level an employee starts with is taken over at
    // that point.
    MissionData::townDataMission.staffsData[1].startLevel = 3;
    OpenStore();
    EmployeeScript* view = View();
    ASSERT_NE(view->figures[0], nullptr);
    EXPECT_EQ(view->figures[0]->name(), "sakura0");
    EXPECT_EQ(view->figures[0]->transform.localPosition, (engine::Vec3{120, -250, 3}));
    EXPECT_EQ(view->figures[0]->transform.localScale, (engine::Vec3{500, 500, 105}));
    EXPECT_EQ(view->figures[1]->name(), "nam2");
    // The position belongs to the counter and the scale to the type: type 4 is drawn at 470, type
    // 1 at 500 and type 3 at 510. The number at the end of a figure's name is its level minus one,
    // so level 3 is "nam2".
    EXPECT_EQ(view->figures[1]->transform.localPosition, (engine::Vec3{-400, -80, 3}));
    EXPECT_EQ(view->figures[1]->transform.localScale, (engine::Vec3{470, 470, 95}));
    EXPECT_EQ(view->figures[2], nullptr);
    EXPECT_EQ(EmployeeScript::FigureScale(3), (engine::Vec3{510, 510, 100}));
    EXPECT_EQ(EmployeeScript::FigurePosition(2, 2), (engine::Vec3{-920, 120, 3}));
    EXPECT_EQ(StateOf(view->figures[0]), "stand");
    EXPECT_FALSE(Part("TxtNotify")->activeSelf());
    EXPECT_FALSE(Part("GiftBox")->activeSelf());  // the mission has no weather item
}

TEST_F(EmployeeViewTest, TouchingAnEmployeeWithAProblemStartsItsRecovery)
{
    HiredStaff({1, 3}, 1, true);
    OpenStore();
    At(1).statement = "sick";
    // The view redraws a counter when this mark is set. A state written directly, as here, would
    // otherwise stay invisible.
    shop->changeStaffs[1] = true;
    Frames(1);
    EmployeeScript* view = View();
    EXPECT_EQ(StateOf(view->figures[1]), "sick");
    EXPECT_FALSE(view->itemStaff[1]->activeSelf());

    // The same touch opens the list of actions for a healthy employee. With a problem it starts
    // the recovery instead, so no list may be open afterwards.
    Tap(std::string(kPanel) + "/Staffs/Counter1");
    EXPECT_EQ(At(1).statement, "fix_sick");
    EXPECT_TRUE(view->itemStaff[1]->activeSelf());
    EXPECT_EQ(StateOf(view->itemStaff[1]), "sick");
    EXPECT_EQ(view->indexPopupOpen, -1);
    Seconds(3.1f);
    EXPECT_EQ(At(1).statement, "stand");
    EXPECT_FALSE(view->itemStaff[1]->activeSelf());
    EXPECT_EQ(StateOf(view->figures[1]), "stand");
}

TEST_F(EmployeeViewTest, FiringThroughTheListAndConfirmationEmptiesTheCounterUnpaid)
{
    Products({{8, 0, 5}});
    HiredStaff({1, 2});
    OpenStore();
    for (int i = 0; i < 3; ++i) Queue(0, 8);
    // Queue has filled the store's data; the figures are added here so that the test can see them
    // removed together with the customers.
    for (int c = 0; c < 3; ++c) CustomerScript::Current()->CreateCustomer(0, c, 0, 1, false);
    EmployeeScript* view = View();

    Tap(std::string(kPanel) + "/Staffs/Counter0");
    ASSERT_EQ(view->indexPopupOpen, 0);
    Seconds(0.3f);
    Tap(std::string(kPanel) + "/Staffs/Counter0/KhungItem/Items/Fire");
    EXPECT_TRUE(Part("PopupFire")->activeSelf());
    EXPECT_TRUE(CommonObjectScript::isViewPoppup);
    EXPECT_EQ(view->indexPopupConfirm, 0);
    // While the question is open the employees do not answer touches.
    view->Staff_Click(Part("Staffs/Counter1"));
    // Asking the question has already closed the list, and touching the other employee must not
    // open a new one. indexPopupConfirm keeps the counter in question meanwhile.
    EXPECT_EQ(view->indexPopupOpen, -1);

    Tap(std::string(kPanel) + "/PopupFire/Btn_Ok");
    EXPECT_FALSE(Part("PopupFire")->activeSelf());
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
    EXPECT_FALSE(At(0).exists());
    EXPECT_EQ(shop->numberOfStaff, 1);
    EXPECT_EQ(shop->CountInRow(0), 0);
    // One confirmation has to clear the employee, their figure, the waiting customers and the
    // customers' figures. Those customers leave without paying.
    EXPECT_EQ(view->figures[0], nullptr);
    for (engine::Object* f : CustomerScript::Current()->figures[0]) EXPECT_EQ(f, nullptr);
    EXPECT_EQ(CommonObjectScript::dollar, 0);

    // Cancel only closes.
    Tap(std::string(kPanel) + "/Staffs/Counter1");
    Seconds(0.3f);
    Tap(std::string(kPanel) + "/Staffs/Counter1/KhungItem/Items/Fire");
    Tap(std::string(kPanel) + "/PopupFire/Btn_Cancel");
    EXPECT_TRUE(At(1).exists());
    EXPECT_FALSE(Part("PopupFire")->activeSelf());
}

TEST_F(EmployeeViewTest, TheGiftBoxTakesAWeatherItemForFree)
{
    MissionData::shopDataMission.isUsingItem = true;
    HiredStaff({1});
    OpenStore();
    // A known amount makes a charge visible, since the balance must still be 100 after the choice.
    CommonObjectScript::dollar = 100;
    EmployeeScript* view = View();
    engine::Object* gift = Part("GiftBox");
    ASSERT_TRUE(gift->activeSelf());
    EXPECT_EQ(gift->GetComponent<engine::Image>()->sprite(), "Shop/ItemWeather/Hop_");
    Tap(std::string(kPanel) + "/GiftBox");
    // The counters use 0 to 2 for their lists, so the gift box is 3, and -1 means that none is
    // open.
    EXPECT_EQ(view->indexPopupOpen, 3);
    Seconds(0.3f);
    Tap(std::string(kPanel) + "/GiftBox/KhungItem/Items/Gangtay");
    EXPECT_EQ(common->itemSelected, "Gangtay");
    // The picture's name ends with the chosen item; before the choice nothing follows the
    // underscore.
    EXPECT_EQ(gift->GetComponent<engine::Image>()->sprite(), "Shop/ItemWeather/Hop_Gangtay");
    EXPECT_EQ(view->indexPopupOpen, -1);
    EXPECT_EQ(CommonObjectScript::dollar, 100);
    // A touch on the floor closes an open list.
    Tap(std::string(kPanel) + "/GiftBox");
    ASSERT_EQ(view->indexPopupOpen, 3);
    view->BG_Click();
    EXPECT_EQ(view->indexPopupOpen, -1);
}

TEST_F(EmployeeViewTest, AFinishedTrainingBringsTheNextLevelsFigure)
{
    HiredStaff({3});
    OpenStore();
    shop->Training(3, 40, 30, 20, 10);
    shop->countTimeTraining = 0;
    // Ends the training at once. The figure is not replaced here but in the next frame, when the
    // view sees the changed counter.
    shop->Upgrade();
    Frames(1);
    EmployeeScript* view = View();
    ASSERT_NE(view->figures[0], nullptr);
    EXPECT_EQ(view->figures[0]->name(), "sarah1");
    EXPECT_EQ(view->figures[0]->transform.localPosition, (engine::Vec3{120, -250, 3}));
    EXPECT_EQ(shop->indexTraining, -1);
    // The old figure has to go, or two employees would stand at the same counter.
    EXPECT_EQ(Part("Staffs/Counter0/sarah0"), nullptr);
}

TEST_F(EmployeeViewTest, VietnameseTextsAndTheHintWithoutStaff)
{
    VariableSystem::language = "Vietnamese";
    // Nobody is hired in this test, which is what brings up the hint; with staff at the counters
    // it stays hidden.
    OpenStore();
    EXPECT_TRUE(Part("TxtNotify")->activeSelf());
    EXPECT_EQ(Part("TxtNotify")->GetComponent<engine::Label>()->text, "Vào thành phố để thuê nhân viên");
    EXPECT_EQ(Part("PopupFire/Title")->GetComponent<engine::Label>()->text, "SA THẢI");
    EXPECT_EQ(Part("PopupFire/Btn_Cancel/Label")->GetComponent<engine::Label>()->text, "Hủy bỏ");
}

TEST_F(EmployeeViewTest, ChineseTextsReplaceTheScenesEnglish)
{
    // The language has to be set before the store opens, since that is when the texts of the scene
    // are replaced, including those in the closed question window.
    VariableSystem::language = "Chinese";
    OpenStore();
    EXPECT_EQ(Part("TxtNotify")->GetComponent<engine::Label>()->text, "去小镇雇用员工");
    EXPECT_EQ(Part("PopupFire/Title")->GetComponent<engine::Label>()->text, "解雇");
    EXPECT_EQ(Part("PopupFire/Question")->GetComponent<engine::Label>()->text, "要解雇这名员工吗？");
    EXPECT_EQ(Part("PopupFire/Btn_Cancel/Label")->GetComponent<engine::Label>()->text, "取消");
}

}  // namespace
