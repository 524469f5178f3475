/*
 * Checks the lottery wheel: what a spin costs, where the wheel stops, how a prize is credited and
 * when the wheel is free again. Most tests share a fixture that opens the panel in a small town,
 * then either spin through the button or hand a chosen prize id straight to ViewAward. The price
 * countSpin and the flags isSpinning and isCompleteSpin are static, so they outlive the panel and
 * have to be reset by its closing or by the start of a mission. The draw of products is tested
 * without a town, and the tutorial's free spin in the full one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/Lifecycle.h"
#include "core/LotterySpins.h"
#include "factory/StorageController.h"
#include "tests/town/TownFixture.h"
#include "town/ItemWheelController.h"
#include "town/LotteryController.h"

namespace {

class LotteryTest : public TownFixture {
protected:
    void SetUp() override
    {
        TownFixture::SetUp();
        // The products are in place before the panel is shown, since the wheel's product slots are
        // filled from them.
        Products({{7, 0, 5}, {8, 0, 5}, {9, 0, 5}, {14, 0, 5}, {15, 0, 5}});
        VariableSystem::diamond = 20;
        OpenTown({LotteryController::templatePath.c_str()});
        panel = Show("PanelLottery");
        // A panel that failed to open gives a null controller, which the assertion reports instead
        // of a crash on the lookup.
        lottery = panel ? panel->GetComponent<LotteryController>() : nullptr;
        ASSERT_NE(lottery, nullptr);
    }
    // A spin through the button, and the wheel left to stop and its prize collected.
    void SpinAndCollect()
    {
        // When the caller has just spun, this tap falls on a turning wheel and is ignored: three
        // rounds that each tap twice still count three spins and pay 1, 2 and 3 diamonds.
        Tap("Area/PanelLottery/Main/BtnSpin");
        Seconds(LotteryController::spinSeconds + 0.5f);
        // Nothing, a free spin and an empty slot open no award, so there may be nothing to collect
        // here.
        if (Active("Area/PanelLottery/Award")) {
            Seconds(2);
            Tap("Area/PanelLottery/Award");
            Seconds(1);
        }
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_FALSE(LotteryController::isSpinning);
    }

    engine::Object* panel = nullptr;
    LotteryController* lottery = nullptr;
};

TEST_F(LotteryTest, EachPaidSpinCostsOneDiamondMoreAndTheSeventhDayMakesOneFree)
{
    // Prizes may pay diamonds back: the price is read off what the spin itself takes.
    struct Spin {
        int price;
    };
    for (const Spin s : {Spin{1}, Spin{2}, Spin{3}}) {
        // The previous round may have won a free spin, which would make this one cost nothing, so
        // it is cleared before the price is measured.
        lottery->isAgain = false;
        EXPECT_EQ(LotteryController::countSpin, s.price);
        const int before = VariableSystem::diamond;
        Tap("Area/PanelLottery/Main/BtnSpin");
        EXPECT_TRUE(LotteryController::isSpinning);
        // Read right after the tap, while the wheel still turns, so no prize can have changed the
        // balance yet: from 20 diamonds the first spin leaves 19.
        EXPECT_EQ(VariableSystem::diamond, before - s.price);
        SpinAndCollect();
    }
    EXPECT_EQ(MissionData::townDataMission.currentNumber, 3);
    CommonObjectScript::idDay = 6;
    CommonObjectScript::maxTimeOfMission = 5;
    common->Nextday();
    // Three paid spins had raised the price step by step from 1; the day change from idDay 6 drops
    // it to 0. The free spin then brings it back to 1, not to where it stood before.
    EXPECT_EQ(LotteryController::countSpin, 0);
    lottery->isAgain = false;
    const int before = VariableSystem::diamond;
    Tap("Area/PanelLottery/Main/BtnSpin");
    EXPECT_TRUE(LotteryController::isSpinning);
    EXPECT_EQ(VariableSystem::diamond, before);
    SpinAndCollect();
    EXPECT_EQ(LotteryController::countSpin, 1);
}

TEST_F(LotteryTest, AWonFreeSpinIsTakenWithoutPayingOrRaisingThePrice)
{
    LotteryController::countSpin = 2;
    // Handing the prize id to ViewAward grants the free spin without depending on where a random
    // spin would land.
    lottery->ViewAward(LotteryController::idAgain);
    EXPECT_TRUE(lottery->isAgain);
    const int before = VariableSystem::diamond;
    Tap("Area/PanelLottery/Main/BtnSpin");
    EXPECT_TRUE(LotteryController::isSpinning);
    EXPECT_EQ(VariableSystem::diamond, before);
    // A won spin leaves the price at 2 and uses up isAgain, unlike the weekly free spin, which
    // works by setting the price itself to 0.
    EXPECT_EQ(LotteryController::countSpin, 2);
    EXPECT_FALSE(lottery->isAgain);
}

TEST_F(LotteryTest, ASpinThePlayerCannotPayForIsRefused)
{
    LotteryController::countSpin = 3;
    VariableSystem::diamond = 2;
    Tap("Area/PanelLottery/Main/BtnSpin");
    EXPECT_FALSE(LotteryController::isSpinning);
    EXPECT_EQ(VariableSystem::diamond, 2);
    EXPECT_EQ(LotteryController::countSpin, 3);
    // currentNumber counts spins that started, so a refused tap must not raise it.
    EXPECT_EQ(MissionData::townDataMission.currentNumber, 0);
}

TEST_F(LotteryTest, EachPrizeIsCreditedOnceHoweverOftenItIsTouched)
{
    struct Case {
        int id;
        int money, diamonds;  // expected gains; products are checked by stock
    };
    for (const Case c : {Case{14, 0, 0}, Case{23, 0, 3}, Case{24, 500, 0}, Case{25, 0, 5}, Case{26, 300, 0},
                         Case{27, 0, 1}}) {
        SCOPED_TRACE(c.id);
        // No wheel turned here, so the flag is set by hand; finding it false at the end then shows
        // that collecting the prize released it.
        LotteryController::isSpinning = true;
        // Gains add up from case to case, so each case is measured from its own starting balances.
        const int money = CommonObjectScript::dollar, diamonds = VariableSystem::diamond;
        const int stock = Stock(14);
        lottery->ViewAward(c.id);
        ASSERT_TRUE(Active("Area/PanelLottery/Award"));
        // The amount of a product prize is random, so it is noted before collecting and compared
        // with the stock afterwards.
        const int amount = lottery->countAward;
        Seconds(2);
        // A second touch while the prize flies in, and another once it has landed.
        Tap("Area/PanelLottery/Award");
        // Calling the handler directly reaches it even where the screen would no longer pass a
        // touch on. A second credit would show as 1000 instead of 500 for id 24.
        lottery->ItemAward_Click();
        Seconds(1);
        lottery->ItemAward_Click();
        Seconds(1);
        EXPECT_FALSE(LotteryController::isSpinning);
        EXPECT_FALSE(Active("Area/PanelLottery/Award"));
        EXPECT_EQ(CommonObjectScript::dollar, money + c.money);
        EXPECT_EQ(VariableSystem::diamond, diamonds + c.diamonds);
        if (c.id == 14) {
            EXPECT_GE(amount, 1);
            EXPECT_LE(amount, 10);
            EXPECT_EQ(Stock(14), stock + amount);
            // memoryProduct holds the product id minus 7, so product 14 is recorded as 7, and
            // exactly once despite the repeated touches.
            EXPECT_EQ(std::count(StorageController::memoryProduct.begin(), StorageController::memoryProduct.end(), 7),
                      1);
        } else {
            EXPECT_EQ(Stock(14), stock);
        }
    }
}

TEST_F(LotteryTest, NothingOrAFreeSpinLetsThePlayerSpinAgainAtOnce)
{
    for (int id : {LotteryController::idNothing, LotteryController::idAgain}) {
        // Set first so that the check below sees a real release and not a flag that was false
        // anyway.
        LotteryController::isSpinning = true;
        lottery->ViewAward(id);
        EXPECT_FALSE(LotteryController::isSpinning) << id;
        EXPECT_FALSE(Active("Area/PanelLottery/Award")) << id;
    }
}

TEST_F(LotteryTest, TheSpinningFlagNeverOutlivesThePanelOrTheMission)
{
    // Closing by button while the wheel turns is refused.
    Tap("Area/PanelLottery/Main/BtnSpin");
    // Asked through LotterySpins as well, so its answer is held to the same state as the
    // controller's flag.
    ASSERT_TRUE(LotterySpins::IsSpinning());
    Tap("Area/PanelLottery/Main/BtnClose");
    Seconds(1);
    EXPECT_TRUE(Active("Area/PanelLottery"));
    EXPECT_TRUE(LotteryController::isSpinning);

    // The mission's end stops the wheel and closes the panel.
    CommonObjectScript::isEndGame = true;
    Seconds(1);
    EXPECT_FALSE(Active("Area/PanelLottery"));
    EXPECT_FALSE(LotteryController::isSpinning);
    EXPECT_FALSE(LotteryController::isCompleteSpin);
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
    EXPECT_FALSE(CreatTownScenesController::isDenyContinue);
    // Cleared before the panel is shown again, because a mission that has ended closes it.
    CommonObjectScript::isEndGame = false;

    // The panel going away in any other way (a scene change) takes the spin with it.
    Show("PanelLottery");
    Tap("Area/PanelLottery/Main/BtnSpin");
    ASSERT_TRUE(LotteryController::isSpinning);
    // Hiding the object bypasses the close button, which refuses during a spin, so the flag has to
    // be dropped when the panel is deactivated.
    panel->SetActive(false);
    EXPECT_FALSE(LotteryController::isSpinning);

    // And a flag left set by anything else is gone with the next mission.
    LotteryController::isSpinning = true;
    LotteryController::isCompleteSpin = true;
    Lifecycle::Raise(Lifecycle::MissionStarted);
    EXPECT_FALSE(LotteryController::isSpinning);
    EXPECT_FALSE(LotteryController::isCompleteSpin);
    // A new mission also puts the price back to 1, whatever the spins before it had raised it to.
    EXPECT_EQ(LotteryController::countSpin, 1);
}

TEST_F(LotteryTest, TheWheelStopsOnTheSlotUnderThePointer)
{
    for (int spin = 0; spin < 4; ++spin) {
        SCOPED_TRACE(spin);
        lottery->isAgain = false;
        Tap("Area/PanelLottery/Main/BtnSpin");
        Seconds(LotteryController::spinSeconds + 0.2f);
        // The slot drawn highest on the screen is the one at the pointer.
        engine::Object* wheel = engine::Object::Find("Area/PanelLottery/Main/Wheel");
        ASSERT_NE(wheel, nullptr);
        int top = -1;
        // Starts below any slot position, so the first slot is always taken as the highest so far.
        float topY = -1e9f;
        for (engine::Transform* slot : wheel->transform.children()) {
            const float y = slot->position().y;
            if (y > topY) {
                topY = y;
                top = slot->gameObject().GetComponent<ItemWheelController>()->iDItem;
            }
        }
        // Compares the prize the controller settled on with the slot found from drawn positions,
        // so a wheel stopping at the wrong angle fails. It comes before SpinAndCollect, whose tap
        // can start another spin if the landing left the wheel free.
        EXPECT_EQ(lottery->iDItemAward, top);
        SpinAndCollect();
    }
}

// The draw takes its candidates as an argument and needs no town, hence a plain TEST. Below five
// candidates all are drawn, from five on exactly five: 0, 1, 4, 5 and 9 give 0, 1, 4, 5 and 5.
TEST(LotteryDraw, FiveDifferentProductsOrAsManyAsTheStoreHas)
{
    // A fixed seed keeps the draws the same from run to run.
    engine::Random::Seed(5);
    for (int n : {0, 1, 4, 5, 9}) {
        SCOPED_TRACE(n);
        std::vector<int> candidates;
        for (int i = 0; i < n; ++i) candidates.push_back(7 + i);
        const std::vector<int> drawn = LotteryController::RandomProduct(candidates);
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(std::min(n, 5)));
        const std::set<int> distinct(drawn.begin(), drawn.end());
        // A set drops duplicates, so equal sizes mean that no product was drawn twice.
        EXPECT_EQ(distinct.size(), drawn.size());
        for (int id : drawn) EXPECT_TRUE(id >= 7 && id < 7 + n);
    }
}

TEST_F(LotteryTest, AStoreOfFewerThanFiveProductsLeavesTheOtherSlotsEmpty)
{
    Products({{7, 0, 5}, {8, 0, 5}});
    // SetUp has already filled the wheel from five products; hiding and showing the panel fills it
    // again from these two.
    panel->SetActive(false);
    Show("PanelLottery");
    int products = 0, empty = 0;
    for (ItemWheelController* slot : lottery->itemProduct) {
        if (slot->iDItem >= 7 && slot->iDItem <= 8) products++;
        if (slot->iDItem == 0) empty++;
    }
    EXPECT_EQ(products, 2);
    EXPECT_EQ(empty, 3);
    // Landing on an empty slot pays nothing and frees the wheel.
    LotteryController::isSpinning = true;
    lottery->ViewAward(0);
    EXPECT_FALSE(LotteryController::isSpinning);
    EXPECT_FALSE(Active("Area/PanelLottery/Award"));
}

} // namespace

namespace {

// Starts from the plain town fixture, because LotteryTest's SetUp would open the panel itself with
// diamonds in hand.
class LotteryTutorialTest : public TownFixture {};

TEST_F(LotteryTutorialTest, TheLotteryTutorialGivesItsFirstSpin)
{
    // Mission 7 from its town tutorial on: the holder made in the town gives the free spin.
    VariableSystem::mission = 7;
    MissionData::townDataMission.buildingsOpen = {0, 4};
    Products({{7, 0, 5}, {8, 0, 5}, {9, 0, 5}, {14, 0, 5}, {15, 0, 5}});
    // Without a diamond, only a spin at price 0 can start.
    VariableSystem::diamond = 0;
    OpenRealTown();
    // As when the holder is made in a mission still in its tutorial.
    CommonObjectScript::isGuide = true;
    TownScenesController::SetIsHelp();
    ASSERT_TRUE(TownScenesController::isHelp);
    EXPECT_EQ(LotteryController::countSpin, 0);
    // The step counter is set by hand, so the tutorial steps before this one need not be played.
    TownScenesController::countClickHelpPanel = 2;
    Tap("Town/Buildings/Lottery");
    Seconds(0.5f);
    ASSERT_TRUE(UiPanel("PanelLottery")->activeInHierarchy());
    Tap("UI Root/PanelLottery/Main/BtnSpin");
    EXPECT_TRUE(LotteryController::isSpinning) << "free without a diamond";
    EXPECT_EQ(VariableSystem::diamond, 0);
    EXPECT_EQ(LotteryController::countSpin, 1);
    EXPECT_EQ(MissionData::townDataMission.currentNumber, 1);
}

} // namespace
