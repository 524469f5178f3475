/*
 * Drives a single factory machine through ordering, production, breakdown, repair and its queue
 * panel, on simulated time. Given loads a mission, enters the factory and hands back the first
 * machine; the tests then set stock or failure fields directly, let seconds pass and read the
 * shared static tables. Stock, finished products, warnings and mission counts live in those
 * statics, not in the machine, so an order or a finished product is checked there. Waits are
 * chosen just short of and just past a deadline, which pins down when something happens and not
 * merely that it does.
 */
#include <cmath>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateRegistry.h"
#include "factory/FactoryScenesController.h"
#include "factory/ProductQueueController.h"
#include "factory/TimeLeftMachineController.h"
#include "presentation/Label.h"
#include "tests/factory/FactoryFixture.h"

using F = FactoryScenesController;
using Order = MachineController::OrderResult;

namespace {
// The fail attribute is what allows breakdowns in a mission; the default mission in Given sets it
// to false.
const char* kBreakingFactory = R"(<Factory startPosition="3" fail="true"><Machine id="1" startNumber="1"/></Factory>)";

// Dereferences the table lookup without a check, so the product tables must be loaded and the id
// must exist. The tests here call it after Given.
const ProductInfomation& Product(int id) { return *F::ProductInfo(id); }

// Sends press and release at the same point straight to the machine, which makes it a tap with no
// movement and skips the search for what lies under the pointer.
void Tap(MachineController& m)
{
    engine::PointerEvent e;
    e.position = {640, 360};
    m.OnPointerDown(e);
    m.OnPointerUp(e);
}
} // namespace

class MachineControllerTest : public FactoryFixture {
protected:
    // The mission must be loaded before the scene is entered, because the machine comes from it.
    // The single frame lets the new objects run once. The result can be null, so callers assert on
    // it first.
    MachineController* Given(const std::string& factory = R"(<Factory startPosition="3" fail="false"><Machine id="1" startNumber="1"/></Factory>)")
    {
        LoadMission(factory);
        EnterScene("Factory");
        Frames(1);
        return FirstMachine();
    }
};

TEST_F(MachineControllerTest, QueueHoldsTwoLPlusThreeAndAFullQueueTakesNothing)
{
    // Levels 1, 2 and 3 give 5, 7 and 9 places.
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(MachineController::QueueCapacity(level), 2 * level + 3);
    }
    MachineController* m = Given();
    ASSERT_NE(m, nullptr);
    CommonObjectScript::arrayMaterials[0] = 100;
    // Product 7 takes 2 units of material index 0, so five orders bring 100 down to 90 and fill
    // the level 1 queue. The second argument is the product's stock index, which listIndext keeps
    // beside the id.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m->OrderProduct(Product(7), 0), Order::Ordered) << i;
    const int left = CommonObjectScript::arrayMaterials[0];
    EXPECT_EQ(left, 100 - 5 * 2);
    // The sixth order must be refused before any material is taken, so the stock stays at 90.
    EXPECT_EQ(m->OrderProduct(Product(7), 0), Order::FullQueue);
    EXPECT_EQ(CommonObjectScript::arrayMaterials[0], left);
    EXPECT_EQ(m->IDProductQueue.size(), 5u);
    EXPECT_EQ(m->listIndext, (std::vector<int>(5, 0)));
    EXPECT_EQ(MachineController::NoteFor(Order::FullQueue, Product(7)), "The queue is full!");

    // A town upgrade lifts the capacity at once.
    F::ListQueue[0] = 2;
    // ListQueue holds the level and UpdateLevel carries it to the machine. Level 2 has 7 places,
    // so a sixth order fits although five are still waiting.
    MachineController::UpdateLevel();
    EXPECT_EQ(m->levelMachine, 2);
    EXPECT_EQ(m->OrderProduct(Product(7), 0), Order::Ordered);
}

TEST_F(MachineControllerTest, ShortRecipeLockedProductAndBrokenMachineTakeNothing)
{
    MachineController* m = Given();
    ASSERT_NE(m, nullptr);
    // Grape pie needs 1 wheat and 2 grapes; one grape is not enough.
    CommonObjectScript::arrayMaterials[0] = 5;
    CommonObjectScript::arrayMaterials[2] = 1;
    // The wheat alone would be enough, yet it must stay at 5: the whole recipe is checked before
    // any part of it is deducted.
    EXPECT_EQ(m->OrderProduct(Product(9), 2), Order::LackOfMaterial);
    EXPECT_EQ(CommonObjectScript::arrayMaterials[0], 5);
    EXPECT_EQ(CommonObjectScript::arrayMaterials[2], 1);
    EXPECT_TRUE(m->IDProductQueue.empty());
    EXPECT_EQ(MachineController::NoteFor(Order::LackOfMaterial, Product(9)), "Not enough materials!");

    // Exactly enough is enough, and both materials go.
    CommonObjectScript::arrayMaterials[2] = 2;
    EXPECT_EQ(m->OrderProduct(Product(9), 2), Order::Ordered);
    EXPECT_EQ(CommonObjectScript::arrayMaterials[0], 4);
    EXPECT_EQ(CommonObjectScript::arrayMaterials[2], 0);

    // Works on a copy, so the shared product table keeps its own unlock level. The 4 wheat left
    // would cover product 7, which means the refusal can come only from the level.
    ProductInfomation locked = Product(7);
    locked.levelMachineUnlock = 3;
    EXPECT_EQ(m->OrderProduct(locked, 0), Order::Locked);
    EXPECT_EQ(MachineController::NoteFor(Order::Locked, locked), "Needs machine level 3");

    m->isFail = true;
    // With 10 wheat in stock and a nearly empty queue, the breakdown is the one reason left to
    // refuse. The queue still holds the pie ordered above.
    CommonObjectScript::arrayMaterials[0] = 10;
    EXPECT_EQ(m->OrderProduct(Product(7), 0), Order::Broken);
    EXPECT_EQ(CommonObjectScript::arrayMaterials[0], 10);
    EXPECT_EQ(m->IDProductQueue.size(), 1u);
}

TEST_F(MachineControllerTest, FinishedProductCountsInStockAndMissionEvenInAnotherArea)
{
    int spawned = 0;
    // Replaces the belt product's template with a counter. The lambda holds a reference to the
    // local variable, so that variable has to outlive the spawns.
    engine::Templates::Register("Factory/Product/Product", [&spawned](engine::Object&) { ++spawned; });
    MachineController* m = Given();
    ASSERT_NE(m, nullptr);
    CommonObjectScript::arrayMaterials[0] = 10;
    ASSERT_EQ(m->OrderProduct(Product(7), 0), Order::Ordered);
    ASSERT_EQ(m->OrderProduct(Product(7), 0), Order::Ordered);
    const float t = Product(7).productionTime;

    // Stops 0.2 s before the end, then steps 0.4 s across it. The second product has therefore
    // been running for about 0.2 s when the first is checked.
    Seconds(t - 0.2f);
    EXPECT_EQ(CommonObjectScript::arrayProducts[0], 0);
    EXPECT_NEAR(m->timeLeft, 0.2f, 0.06f);
    Seconds(0.4f);
    EXPECT_EQ(CommonObjectScript::arrayProducts[0], 1);
    EXPECT_EQ(spawned, 1) << "in the factory the product goes onto the belt";
    // An index of 0 here means product 0 was recorded as the first arrival; an unused place holds
    // -1.
    EXPECT_EQ(StorageController::memoryProduct[0], 0);

    // The second finishes while the player is in the store: counted, no belt picture.
    EnterScene("Store");
    // The second product already had a short start, so one full production time is enough to
    // finish it in the store.
    Seconds(t);
    EXPECT_EQ(CommonObjectScript::arrayProducts[0], 2);
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(MissionData::shopDataMission.listProducts[0].currentLevel, 2);
    EXPECT_EQ(MissionData::factoryDataMission.currentNumber, 2);
    EXPECT_TRUE(m->IDProductQueue.empty());
    EXPECT_TRUE(m->listIndext.empty());
}

TEST_F(MachineControllerTest, MachinesHideOutsideTheFactory)
{
    MachineController* m = Given();
    ASSERT_NE(m, nullptr);
    // True needs both the collider and at least one child sprite switched on.
    auto enabled = [m] {
        int on = 0;
        for (engine::Transform* t : m->transform().children())
            if (auto* s = t->gameObject().GetComponent<engine::SpriteRenderer>(); s && s->enabled()) ++on;
        return on > 0 && m->GetComponent<engine::Collider>()->enabled();
    };
    EXPECT_TRUE(enabled());
    EnterScene("Store");
    EXPECT_FALSE(enabled());
    // The machine is hidden, not destroyed, which is what lets its production go on while the
    // player is elsewhere.
    EXPECT_FALSE(m->isDestroyed());
    EnterScene("Factory");
    EXPECT_TRUE(enabled());
}

TEST_F(MachineControllerTest, BrokenTwoSecondsBeforeTheEndFinishesTwoSecondsAfterTheRepair)
{
    MachineController* m = Given(kBreakingFactory);
    ASSERT_NE(m, nullptr);
    CommonObjectScript::arrayMaterials[0] = 10;
    ASSERT_EQ(m->OrderProduct(Product(7), 0), Order::Ordered);
    const float t = Product(7).productionTime;
    Seconds(t - 2);
    // A certain break on the next roll.
    m->rationFail = 98;
    // At 98 the chance tested in BreakProbabilityPerRollMatchesTheDraw is (101 * 99 + 1) / 10000 =
    // 1. Rolls are 20 s apart, so setting the counter to 20 makes the next frame roll.
    m->countTimeCheck = 20;
    Frames(1, 0.05f);
    ASSERT_TRUE(m->isFail);
    EXPECT_NE(m->transform().Find("IconFail"), nullptr);
    EXPECT_EQ(WarningTextView::queueWarning.back().type, 4);
    EXPECT_EQ(m->OrderProduct(Product(7), 0), Order::Broken);

    Seconds(10);
    EXPECT_EQ(CommonObjectScript::arrayProducts[0], 0) << "a broken machine pauses its product";
    // Lowers the chance to (101 * 1 + 1) / 10000, about 1 percent per roll, so that the repaired
    // machine is not broken again at once.
    m->rationFail = 0;
    Tap(*m);
    EXPECT_TRUE(m->isRePairting);
    Tap(*m);  // a second tap during the repair does nothing
    Frames(1, 0.05f);
    EXPECT_EQ(m->transform().Find("IconFail"), nullptr);
    // The repair lasts 5 s, and the frame before this one already used 0.05 s of it.
    Seconds(5);
    EXPECT_FALSE(m->isFail);
    EXPECT_FALSE(m->isRePairting);
    // The product had 2 s left when the machine broke. After 1.8 s it must still be missing, and
    // 0.4 s more carries it past the end.
    Seconds(1.8f);
    EXPECT_EQ(CommonObjectScript::arrayProducts[0], 0);
    Seconds(0.4f);
    EXPECT_EQ(CommonObjectScript::arrayProducts[0], 1);
}

TEST_F(MachineControllerTest, BoosterElevenAndMissionsWithoutFailNeverBreak)
{
    struct Case {
        const char* factory;
        bool booster11;
        bool breaks;
    };
    // Covers the three combinations that matter: breakdowns allowed, allowed but held off by
    // booster 11, and a mission with no fail attribute, which counts as not allowed.
    const Case cases[] = {
        {kBreakingFactory, false, true},
        {kBreakingFactory, true, false},
        {R"(<Factory startPosition="3"><Machine id="1" startNumber="1"/></Factory>)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.factory) + (c.booster11 ? " booster 11" : ""));
        // Starts a new mission and empties the world, so the machine of the previous case is gone
        // before Given builds the next one.
        Lifecycle::Raise(Lifecycle::MissionStarted);
        engine::World::Get().Clear();
        DialogShop::BoughtItem[11] = c.booster11;
        MachineController* m = Given(c.factory);
        ASSERT_NE(m, nullptr);
        m->rationFail = 98;
        Seconds(19);
        EXPECT_FALSE(m->isFail) << "the first roll comes after 20 s";
        // The total is now 64 s, past the rolls at 20, 40 and 60 s. With a chance of 1 the first
        // roll already decides the breaking case.
        Seconds(45);
        EXPECT_EQ(m->isFail, c.breaks);
    }
}

TEST_F(MachineControllerTest, BreakProbabilityPerRollMatchesTheDraw)
{
    // A fixed seed makes the draws repeat from run to run, so the result does not vary.
    engine::Random::Seed(2024);
    constexpr int rolls = 200000;
    for (int ration : {0, 5, 9, 50}) {
        int breaks = 0;
        for (int i = 0; i < rolls; ++i) breaks += MachineController::RollFail(ration) ? 1 : 0;
        // Expected chance per roll: 0.0102 for ration 0, 0.0607 for 5, 0.1011 for 9 and 0.5152 for
        // 50.
        const double p = (101.0 * (ration + 1) + 1) / 10000.0;
        const double sigma = std::sqrt(p * (1 - p) / rolls);
        // Five standard deviations of the measured share; for ration 0 that is about 0.0011 on
        // either side.
        EXPECT_NEAR(static_cast<double>(breaks) / rolls, p, 5 * sigma) << "rationFail " << ration;
    }
}

TEST_F(MachineControllerTest, LackOfMaterialWarnsEveryThirtySecondsAndClears)
{
    MachineController* m = Given();
    ASSERT_NE(m, nullptr);
    // The bakery's mission products use wheat, eggs and grapes.
    EXPECT_EQ(m->listIDMaterialOfMachine.size(), 3u);
    // Looks through the whole queue, as a type 7 warning need not be the last one posted.
    auto lackPosted = [] {
        for (const WarningTextClass& w : WarningTextView::queueWarning)
            if (w.type == 7) return true;
        return false;
    };
    // The waits of 29 s and then 2 s enclose the 30 s mark from both sides.
    Seconds(29);
    EXPECT_FALSE(lackPosted());
    Seconds(2);
    EXPECT_TRUE(lackPosted());
    EXPECT_EQ(WarningTextView::queueWarning.front().text, "Not enough materials!");
}

TEST_F(MachineControllerTest, RepairTapClearsTheBrokenStateThroughTheTouchPath)
{
    MachineController* m = Given(kBreakingFactory);
    ASSERT_NE(m, nullptr);
    // Sets up the breakdown by hand, flag and icon, instead of waiting for a roll.
    m->isFail = true;
    m->CreatIconFail();
    Frames(1);
    Tap(*m);
    Frames(1);
    EXPECT_TRUE(m->isRePairting);
    ASSERT_NE(m->transform().Find("RePair"), nullptr);
    Seconds(5.2f);
    EXPECT_FALSE(m->isFail);
    EXPECT_EQ(m->transform().Find("RePair"), nullptr);
}

TEST_F(MachineControllerTest, AfterARepairTheNextBreakdownWarnsOnTheFirstSchedule)
{
    MachineController* m = Given(kBreakingFactory);
    ASSERT_NE(m, nullptr);
    // Forces a breakdown in one frame, then lowers the ration again so that later rolls seldom add
    // another.
    auto breakNow = [&] {
        m->rationFail = 98;
        m->countTimeCheck = 20;
        Frames(1, 0.05f);
        m->rationFail = 0;
    };
    auto brokenPosted = [] {
        for (const WarningTextClass& w : WarningTextView::queueWarning)
            if (w.type == 4) return true;
        return false;
    };
    breakNow();
    ASSERT_TRUE(m->isFail);
    // Broken for 20 s, then the 5 s repair: most of a warning period used up.
    Seconds(20);
    Tap(*m);
    Frames(1);
    Seconds(5.2f);
    ASSERT_FALSE(m->isFail);

    breakNow();
    ASSERT_TRUE(m->isFail);
    // The breakdown's own warning has been shown and gone; the repeat comes a full period later.
    WarningTextView::ResetQueue();
    // About 25 s of the 30 s period had passed before this breakdown. If the timer had simply run
    // on, the warning would appear some 5 s in; silence for 29 s shows that it started over.
    Seconds(29);
    EXPECT_FALSE(brokenPosted());
    Seconds(2);
    EXPECT_TRUE(brokenPosted());
}

TEST_F(MachineControllerTest, TapOnAWorkingMachineOpensItsQueuePanel)
{
    MachineController* m = Given();
    ASSERT_NE(m, nullptr);
    CommonObjectScript::arrayMaterials[0] = 10;
    ASSERT_EQ(m->OrderProduct(Product(7), 0), Order::Ordered);
    Tap(*m);
    Frames(1);
    EXPECT_EQ(MachineController::machineSelect, m);
    EXPECT_EQ(F::nameClick, "MachineClick");
    engine::Transform* panel = m->transform().Find("ProductQueue");
    ASSERT_NE(panel, nullptr);
    auto* queue = panel->gameObject().GetComponent<ProductQueueController>();
    ASSERT_EQ(queue->slots.size(), 5u);
    EXPECT_EQ(queue->slots[0]->sprite(), "Factory/Button/Images/Product/00");
    // Picture 16 marks an empty place in English, and 17 in Vietnamese.
    EXPECT_EQ(queue->slots[1]->sprite(), "Factory/Button/Images/Product/16");
    ASSERT_EQ(m->OrderProduct(Product(7), 0), Order::Ordered);
    // The order itself redraws the open panel; Refresh is not called here.
    EXPECT_EQ(queue->slots[1]->sprite(), "Factory/Button/Images/Product/00");
    VariableSystem::language = "Vietnamese";
    queue->Refresh();
    EXPECT_EQ(queue->slots[2]->sprite(), "Factory/Button/Images/Product/17");
    // A refused order redraws the panel too.
    VariableSystem::language = "English";
    CommonObjectScript::arrayMaterials[0] = 0;
    ASSERT_EQ(m->OrderProduct(Product(7), 0), Order::LackOfMaterial);
    // Slot 2 last showed the Vietnamese picture, so its change back to 16 proves that the refused
    // order redrew the panel.
    EXPECT_EQ(queue->slots[2]->sprite(), "Factory/Button/Images/Product/16");
    // The time label shows what is left of the product in production, and nothing once idle.
    engine::Transform* timeLabel = panel->Find("factoryText/Label");
    ASSERT_NE(timeLabel, nullptr);
    auto* time = timeLabel->gameObject().GetComponent<::Label>();
    ASSERT_NE(time, nullptr);
    Frames(2);
    EXPECT_FALSE(time->text.empty());
    EXPECT_EQ(time->text, TimeLeftMachineController::ChangeTimeToText(m->timeLeft));
    // Ids and stock indices are parallel lists, so they are cleared together.
    m->IDProductQueue.clear();
    m->listIndext.clear();
    Frames(2);
    EXPECT_EQ(time->text, "");

    // The panel leaves with the factory.
    EnterScene("Store");
    Frames(1);
    EXPECT_EQ(m->transform().Find("ProductQueue"), nullptr);
}

TEST_F(MachineControllerTest, TimeTextIsGameDaysAndHours)
{
    F::SetLaguage();
    struct Case {
        float hours;
        const char* text;
    };
    // Hours are cut to whole numbers and split by 24: 71 is 2 * 24 + 23, and 5.5 gives 5. Less
    // than one hour, or a negative time, gives an empty text. A whole day keeps the space after
    // the word.
    for (const Case c : {Case{0, ""}, Case{0.9f, ""}, Case{1, "1 hour"}, Case{5.5f, "5 hours"}, Case{24, "1 day "},
                         Case{25, "1 day 1 hour"}, Case{71, "2 days 23 hours"}, Case{-3, ""}})
        EXPECT_EQ(TimeLeftMachineController::ChangeTimeToText(c.hours), c.text) << c.hours;
}

TEST_F(MachineControllerTest, StatusAnimationFollowsLevelQueueAndBreakdown)
{
    MachineController* m = Given();
    ASSERT_NE(m, nullptr);
    auto* animator = m->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The state name is built from the machine level and its condition: idle, working, or i when
    // broken.
    EXPECT_EQ(animator->currentStateName(), "may1_idle");
    CommonObjectScript::arrayMaterials[0] = 10;
    m->OrderProduct(Product(7), 0);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "may1_working");
    F::ListQueue[0] = 2;
    MachineController::UpdateLevel();
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "may2_working");
    // The product is still queued, so this also shows that a breakdown takes precedence over
    // working.
    m->isFail = true;
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "may2_i");
}

TEST_F(MachineControllerTest, StateRegistryShowsAndWritesMachines)
{
    // Declared before any machine exists, yet the paths below find the machine, so they are
    // resolved when they are read.
    FactoryScenesController::DeclareState();
    MachineController* m = Given();
    ASSERT_NE(m, nullptr);
    CommonObjectScript::arrayMaterials[0] = 4;
    m->OrderProduct(Product(7), 0);
    EXPECT_EQ(engine::StateRegistry::Get("factory.machines.0.type")->get<int>(), 1);
    EXPECT_EQ(engine::StateRegistry::Get("factory.machines.0.place")->get<int>(), 6);
    EXPECT_EQ(engine::StateRegistry::Get("factory.machines.0.queue")->dump(), "[7]");
    EXPECT_EQ(engine::StateRegistry::Get("factory.IDCreatMachine")->dump(), "[6]");
    EXPECT_EQ(engine::StateRegistry::Get("factory.tables.products")->size(), 16u);
    std::string error;
    ASSERT_TRUE(engine::StateRegistry::SetFromText("factory.machines.0.broken", "true", &error)) << error;
    EXPECT_TRUE(m->isFail);
    // Writes are refused for a machine that is not there and for the name field, while the
    // accepted write above reaches the live object.
    EXPECT_FALSE(engine::StateRegistry::SetFromText("factory.machines.1.level", "2", &error));
    EXPECT_FALSE(engine::StateRegistry::SetFromText("factory.machines.0.name", "\"x\"", &error));
    ASSERT_TRUE(engine::StateRegistry::SetFromText("factory.storage.memoryMaterial.0", "3", &error)) << error;
    EXPECT_EQ(StorageController::memoryMaterial[0], 3);
}
