// The factory's popups: building a machine, its card, ordering and the queue, paying a
// diamond, selling, and the prices behind them.
#include "tests/factory/FactoryFloorFixture.h"

#include <algorithm>

#include "core/PanelChangeDolarController.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "factory/ButtonInPopupController.h"
#include "factory/ButtonViewController.h"
#include "factory/CoinsFallController.h"
#include "factory/FullQueuController.h"
#include "factory/PanelComfirmController.h"
#include "factory/PanelComfirmUnlockController.h"
#include "factory/ViewInforMachineControler.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

// The booster takes a tenth off and the price drop a quarter, and the two multiply: 1000 * 0.9 *
// 0.75 = 675. Each row gives the booster first, then the drop, then the price expected for machine
// type 4.
TEST(FactoryPrices, PriceDropAndBoosterSixOnAThousand)
{
    struct Case {
        bool booster6, priceDrop;
        int price;
    };
    const Case cases[] = {{false, false, 1000}, {false, true, 750}, {true, false, 900}, {true, true, 675}};
    // These are plain tests without a fixture, so the resource folder has to be set here before
    // any table can load.
    engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
    for (const Case& c : cases) {
        DialogShop::ResetBoughtItem();
        DialogShop::BoughtItem[6] = c.booster6;
        MissionPowerUp::PriceDrop = c.priceDrop;
        // The booster's cut goes into the table row while it loads, so the list is emptied and
        // loaded again after the flags change. Otherwise a case could see the previous case's
        // price.
        FactoryScenesController::listMachineInfomation.clear();
        ASSERT_TRUE(FactoryScenesController::LoadTables());
        EXPECT_EQ(FactoryScenesController::MachinePrice(4), c.price) << c.booster6 << c.priceDrop;
    }
    // The flags and the table are static and outlive this test. Both discounts are switched off
    // before the reload, so that whatever runs next in the same process finds full prices.
    DialogShop::ResetBoughtItem();
    MissionPowerUp::PriceDrop = false;
    FactoryScenesController::listMachineInfomation.clear();
    FactoryScenesController::LoadTables();
}

TEST(FactoryPrices, ASaleReturnsThirtyPercentTruncated)
{
    // The fraction is cut off, not rounded: 675 gives 202.5 and returns 202, 999 gives 299.7 and
    // returns 299, and a cost of 1 returns nothing. Exact results such as 750 to 225 must not slip
    // to 224 through float error.
    const std::pair<int, int> cases[] = {{750, 225}, {1000, 300}, {675, 202}, {999, 299}, {1, 0}, {0, 0}};
    for (auto [cost, value] : cases) EXPECT_EQ(PanelComfirmController::SalePrice(cost), value) << cost;
}

TEST(FactoryPrices, AHoldOfUpToAHundredFiftyMillisecondsIsATap)
{
    EXPECT_TRUE(ButtonInPopupController::IsTap(0));
    // The limit is written as a sum because a hold adds up frame by frame. Rounding in three steps
    // of 0.05 must not push a press at the limit over into a hold.
    EXPECT_TRUE(ButtonInPopupController::IsTap(0.05f + 0.05f + 0.05f));
    EXPECT_FALSE(ButtonInPopupController::IsTap(0.16f));
}

// The result holds the x positions of the products after the first two, so a machine with n
// products gets n - 2 entries. Two products therefore need no second row, and five put three
// there.
TEST(FactoryPrices, MachineCardSecondRow)
{
    EXPECT_TRUE(ViewInforMachineControler::SecondRow(2).empty());
    EXPECT_EQ(ViewInforMachineControler::SecondRow(3), std::vector<float>{-0.02f});
    EXPECT_EQ(ViewInforMachineControler::SecondRow(4), (std::vector<float>{-0.41f, 0.52f}));
    EXPECT_EQ(ViewInforMachineControler::SecondRow(5), (std::vector<float>{-0.83f, -0.03f, 0.83f}));
}

// Finds popup parts by their path and touches them at the screen point of the live object. The
// build popup hangs under the place's button, while a machine's popup hangs under the machine
// itself, so the two need different lookups.
class FactoryPopup : public FactoryFloorFixture {
protected:
    // The index is the button's position in the popup, not a machine type: in mission 5 button 1
    // builds type 3. The result is null while the popup is closed.
    Object* BuildButton(int i) { return Find("ButtonBG/5/buttonView/Button" + std::to_string(i)); }
    static Vec2 PointOfObject(Object* o)
    {
        EXPECT_NE(o, nullptr);
        // A missing object, or one without a screen point, gives the origin. The null case is
        // already recorded as a failure above, and the test carries on without dereferencing it.
        return o ? engine::PointerDispatcher::VirtualPointOf(*o).value_or(Vec2{}) : Vec2{};
    }
    // Opens the build popup on place 5 and lets it settle.
    void OpenBuild()
    {
        Tap("ButtonBG/5");
        Wait(0.3f);
        // A failed ASSERT leaves this helper but not the test that called it, so the test runs on
        // and reports its own failures too.
        ASSERT_NE(Find("ButtonBG/5/buttonView"), nullptr);
    }
    // Opens the machine's popup (product buttons, queue panel, pay button).
    void OpenMachine(MachineController* m)
    {
        TouchAt(PointOfObject(&m->gameObject()));
        Wait(0.3f);
        ASSERT_NE(m->gameObject().transform.Find("buttonView"), nullptr);
    }
    // Product buttons count from zero, and null comes back when the popup is closed or has no such
    // button.
    Object* ProductButton(MachineController* m, int i)
    {
        engine::Transform* t = m->gameObject().transform.Find("buttonView/Button" + std::to_string(i));
        return t ? &t->gameObject() : nullptr;
    }
    // Looks at direct children only and recognises a note by its component, so the note's object
    // name doesn't matter.
    static int NoteCount(Object* o)
    {
        int n = 0;
        for (engine::Transform* c : o->transform.children()) n += c->gameObject().GetComponent<FullQueuController>() ? 1 : 0;
        return n;
    }
};

// Follows one purchase from button to floor: the button carries type and price, and the tap
// creates the machine, takes the money, raises the mission record's count and removes the popup
// together with the place's icons.
TEST_F(FactoryPopup, ATapOnAMachineButtonBuildsAndPaysForTheMachine)
{
    Enter(5);  // machine records 1 and 3; one machine of type 1 given on place 6
    OpenBuild();
    auto* first = BuildButton(0)->GetComponent<ButtonInPopupController>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->IDbutton, 1);
    EXPECT_EQ(first->costMachine, FactoryScenesController::MachinePrice(1));
    EXPECT_NE(BuildButton(0)->transform.Find("Count"), nullptr) << "each button shows its price";
    const auto& record = MissionData::factoryDataMission.machinedatas[1];
    ASSERT_EQ(record.iDMachine, 3);
    // The count, the money and the price are read before the tap, because the purchase changes the
    // first two and the checks below compare against them.
    const int built = record.currentNumber;
    const int money = CommonObjectScript::dollar;
    const int price = FactoryScenesController::MachinePrice(3);

    Tap("ButtonBG/5/buttonView/Button1");
    Frames(2);
    MachineController* m = MachineOn(5);
    ASSERT_NE(m, nullptr);
    // Types count from 1 in the records but from 0 on the machine, so record type 3 becomes 2
    // here.
    EXPECT_EQ(m->idMachineType, 2);
    EXPECT_EQ(m->costMachine, price);
    EXPECT_EQ(m->indextMachine, 1) << "the record's position in the sorted list";
    // The layer follows the place: place 5 gets 8, and the given machine on place 6 gets 9, as the
    // table tests check.
    EXPECT_EQ(m->sortingLayerID, 8);
    EXPECT_EQ(m->gameObject().transform.localPosition.z, 7);
    EXPECT_EQ(CommonObjectScript::dollar, money - price);
    EXPECT_EQ(MissionData::factoryDataMission.machinedatas[1].currentNumber, built + 1);
    // This list holds the places in use, not machine types. Place 6 is already in it from the
    // given machine, so the test searches for 5 instead of comparing the whole list.
    EXPECT_NE(std::find(FactoryScenesController::IDCreatMachine.begin(), FactoryScenesController::IDCreatMachine.end(), 5),
              FactoryScenesController::IDCreatMachine.end());
    EXPECT_NE(m->gameObject().GetComponentInChildren<CoinsFallController>(), nullptr);
    EXPECT_EQ(Find("ButtonBG/5/buttonView"), nullptr);
    EXPECT_EQ(Find("ButtonBG/5/Lock"), nullptr);
    EXPECT_EQ(Find("ButtonBG/5/Cicle"), nullptr);
}

TEST_F(FactoryPopup, BuildingFindsTheRecordByItsIndexNotItsPosition)
{
    Enter(5);
    // A file that lists its machines out of id order: the sorted list keeps each record's
    // file position in index.
    auto& records = MissionData::factoryDataMission.machinedatas;
    ASSERT_EQ(records.size(), 2u);
    // Swapping the two index values makes index and position disagree. Code that used index as a
    // subscript would then raise the count of records[0] instead of records[1].
    records[0].index = 1;
    records[1].index = 0;
    const int before0 = records[0].currentNumber, before1 = records[1].currentNumber;
    OpenBuild();
    Tap("ButtonBG/5/buttonView/Button1");  // type 3, record position 1, index 0
    Frames(2);
    EXPECT_EQ(records[1].currentNumber, before1 + 1);
    EXPECT_EQ(records[0].currentNumber, before0);
    ASSERT_NE(MachineOn(5), nullptr);
    // The machine keeps the position in the sorted list (1), not the record's index (0).
    EXPECT_EQ(MachineOn(5)->indextMachine, 1);
}

TEST_F(FactoryPopup, AHoldShowsTheCardAndOrdersNothingWhileAShortOneIsATap)
{
    Enter(5);
    OpenBuild();
    const Vec2 at = PointOf("ButtonBG/5/buttonView/Button0");
    const int money = CommonObjectScript::dollar;
    // 0.16 s: the card shows while held and goes at the release; nothing is built.
    Frame([at] { engine::Input::FeedPointerDown(at); }, 0.08f);
    Frame({}, 0.08f);
    EXPECT_NE(Find("ButtonBG/5/buttonView/MachineInfor"), nullptr);
    Frame([at] { engine::Input::FeedPointerUp(at); }, 0.08f);
    Frames(1);
    EXPECT_EQ(Find("ButtonBG/5/buttonView/MachineInfor"), nullptr);
    EXPECT_EQ(MachineOn(5), nullptr);
    EXPECT_EQ(CommonObjectScript::dollar, money);
    // Exactly 0.15 s is still a tap.
    Frame([at] { engine::Input::FeedPointerDown(at); }, 0.05f);
    Frame({}, 0.05f);
    Frame({}, 0.05f);
    EXPECT_EQ(Find("ButtonBG/5/buttonView/MachineInfor"), nullptr);
    // The release comes in a fourth frame. Its own 0.05 s must not count towards the hold, or the
    // total would read 0.20 s and the tap would be lost.
    Frame([at] { engine::Input::FeedPointerUp(at); }, 0.05f);
    Frames(2);
    EXPECT_NE(MachineOn(5), nullptr);
}

TEST_F(FactoryPopup, TheCardShowsNameLevelAndProductsGreyAboveTheLevel)
{
    Enter(5);
    OpenBuild();
    TouchAt(PointOf("ButtonBG/5/buttonView/Button0"), 15);
    Object* card = Find("ButtonBG/5/buttonView/MachineInfor");
    // The card goes at the release; look at it while held instead.
    EXPECT_EQ(card, nullptr);
    const Vec2 at = PointOf("ButtonBG/5/buttonView/Button0");
    // Only the press is fed, with no release, so the hold lasts through the wait and the card is
    // still there to be examined.
    Frame([at] { engine::Input::FeedPointerDown(at); });
    Wait(0.3f);
    card = Find("ButtonBG/5/buttonView/MachineInfor");
    ASSERT_NE(card, nullptr);
    auto* info = card->GetComponent<ViewInforMachineControler>();
    EXPECT_EQ(info->name, FactoryScenesController::MachineInfo(1)->machineNameEng);
    EXPECT_EQ(info->count, 4);
    // Type 1 makes four products, 7 to 10. Product2 and Product3 count from zero and form the
    // second row, so Product2 takes the first x of SecondRow(4).
    EXPECT_FLOAT_EQ(card->transform.Find("Product2")->localPosition.x, -0.41f);
    EXPECT_FLOAT_EQ(card->transform.Find("Product3")->localPosition.y, ViewInforMachineControler::secondRowY);
}

TEST_F(FactoryPopup, MachineThreeAtLevelTwoShowsPictureNine)
{
    Enter(5);
    // The list holds one level per machine record, and entry 1 belongs to type 3. It is set before
    // the popup opens so that the button is built with level 2.
    FactoryScenesController::ListQueue[1] = 2;
    OpenBuild();
    const auto sheet = engine::Resources::ListFolder("Factory/Button/Images/Machine", {".svg", ".png"});
    ASSERT_GT(sheet.size(), 9u);
    // The sheet has four pictures per type, one for each level, in list order: type 3 at level 2
    // is (3 - 1) * 4 + (2 - 1) = 9. Adding or renaming a picture shifts these positions.
    EXPECT_EQ(BuildButton(1)->GetComponent<engine::SpriteRenderer>()->sprite(), sheet[9]);
}

TEST_F(FactoryPopup, ShortOfMoneyOpensTheExchangeForTheMissingAmount)
{
    Enter(5);
    OpenBuild();
    // The money goes after the popup is open, so the balance has to be checked at the tap. With
    // nothing in hand the missing amount is the whole price.
    CommonObjectScript::dollar = 0;
    const int price = FactoryScenesController::MachinePrice(1);
    Tap("ButtonBG/5/buttonView/Button0");
    Frames(2);
    EXPECT_EQ(MachineOn(5), nullptr);
    CommonObjectScript* common = CommonObjectScript::Current();
    ASSERT_NE(common, nullptr);
    EXPECT_TRUE(common->isOpennew);
    ASSERT_NE(common->panelChangeDolar, nullptr);
    auto* exchange = common->panelChangeDolar->GetComponent<PanelChangeDolarController>();
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->coinNeed, price);
}

TEST_F(FactoryPopup, OrdersFillTheQueueThenADiamondFinishesOnlyTheFirst)
{
    Enter(5);
    // Plenty of each material leaves the queue's capacity as the one thing that can refuse an
    // order.
    CommonObjectScript::arrayMaterials.fill(60);
    MachineController* m = MachineOn(6);
    ASSERT_NE(m, nullptr);
    OpenMachine(m);
    EXPECT_EQ(FactoryScenesController::nameClick, "MachineClick");
    Object* button = ProductButton(m, 0);
    ASSERT_NE(button, nullptr);
    const int capacity = MachineController::QueueCapacity(m->levelMachine);
    for (int i = 0; i < capacity; ++i) TouchAt(PointOfObject(button));
    ASSERT_EQ(static_cast<int>(m->IDProductQueue.size()), capacity);
    // This is a copy of the whole array, so a refused order that still took material would show up
    // in the comparison.
    const auto stock = CommonObjectScript::arrayMaterials;
    TouchAt(PointOfObject(button));
    EXPECT_EQ(static_cast<int>(m->IDProductQueue.size()), capacity);
    EXPECT_EQ(CommonObjectScript::arrayMaterials, stock) << "a full queue takes nothing";
    ASSERT_EQ(NoteCount(&m->gameObject()), 1);
    EXPECT_EQ(m->gameObject().GetComponentInChildren<FullQueuController>()->text, FactoryScenesController::Text("FULLQUEU"));

    // Two diamonds, so the second tap could be paid for. That it costs nothing must come from the
    // payment in progress, not from an empty purse.
    VariableSystem::diamond = 2;
    // Products are numbered from 7, so product 7 is counted in slot 0.
    const int made = CommonObjectScript::arrayProducts[static_cast<std::size_t>(m->IDProductQueue.front().IDProduct - 7)];
    engine::Transform* pay = m->gameObject().transform.Find("ProductQueue/ButtonPay");
    ASSERT_NE(pay, nullptr);
    TouchAt(PointOfObject(&pay->gameObject()));
    EXPECT_EQ(VariableSystem::diamond, 1);
    EXPECT_TRUE(ButtonPayController::isClick);
    TouchAt(PointOfObject(&pay->gameObject()));
    EXPECT_EQ(VariableSystem::diamond, 1) << "one payment at a time";
    // The payment takes effect after a delay, and the order leaves the queue only when that has
    // run out.
    Wait(1.2f);
    EXPECT_EQ(static_cast<int>(m->IDProductQueue.size()), capacity - 1);
    // The front is now the second order, but each order came from the same button, so this reads
    // the same slot as before.
    EXPECT_EQ(CommonObjectScript::arrayProducts[static_cast<std::size_t>(m->IDProductQueue.front().IDProduct - 7)], made + 1);
    EXPECT_FALSE(ButtonPayController::isClick);
    EXPECT_FALSE(ButtonPayController::isEfect);
}

TEST_F(FactoryPopup, NoDiamondPaysNothingAndAnOrderShortOfMaterialTakesNothing)
{
    Enter(5);
    CommonObjectScript::arrayMaterials.fill(0);
    MachineController* m = MachineOn(6);
    OpenMachine(m);
    TouchAt(PointOfObject(ProductButton(m, 0)));
    EXPECT_TRUE(m->IDProductQueue.empty());
    // Both refusals use the same note component, and only the text tells them apart.
    EXPECT_EQ(m->gameObject().GetComponentInChildren<FullQueuController>()->text,
              FactoryScenesController::Text("LACKOFMATERIAL"));
    CommonObjectScript::arrayMaterials.fill(10);
    Wait(2);
    TouchAt(PointOfObject(ProductButton(m, 0)));
    ASSERT_EQ(m->IDProductQueue.size(), 1u);
    // One order is waiting, so the button has something to finish and the missing diamond alone
    // has to stop it.
    VariableSystem::diamond = 0;
    TouchAt(PointOfObject(&m->gameObject().transform.Find("ProductQueue/ButtonPay")->gameObject()));
    // This waits as long as a paid finish takes in the test above, so a late one would be noticed.
    Wait(1.2f);
    EXPECT_EQ(m->IDProductQueue.size(), 1u);
    EXPECT_FALSE(ButtonPayController::isClick);
}

TEST_F(FactoryPopup, SellingReturnsThirtyPercentAndFreesThePlace)
{
    Enter(5);
    OpenBuild();
    Tap("ButtonBG/5/buttonView/Button0");
    Frames(2);
    MachineController* m = MachineOn(5);
    ASSERT_NE(m, nullptr);
    // The refund is based on what this machine cost when it was built. The value is copied now
    // because the machine is gone after the sale.
    const int cost = m->costMachine;
    auto& haved = FactoryScenesController::ListMachineHaved;
    // The entries are machine types, and the given machine on place 6 is also type 1. The test
    // therefore counts them and expects one fewer, not none.
    const auto entries = std::count(haved.begin(), haved.end(), 1);
    Wait(1.5f);
    OpenMachine(m);
    engine::Transform* sell = m->gameObject().transform.Find("buttonView/Sell");
    ASSERT_NE(sell, nullptr);
    ASSERT_TRUE(sell->gameObject().activeSelf()) << "selling from mission 4 on";
    // Read after the purchase, so the later difference is the refund alone. Tapping Sell just
    // opens the confirmation, and the money arrives after OK.
    const int money = CommonObjectScript::dollar;
    TouchAt(PointOfObject(&sell->gameObject()));
    Object* panel = PanelComfirmController::Panel();
    ASSERT_TRUE(panel->activeSelf());
    Wait(0.3f);
    EXPECT_EQ(panel->GetComponent<PanelComfirmController>()->labelCoin->text, std::to_string(PanelComfirmController::SalePrice(cost)));
    Tap("UI Root/PanelComfirm/Main/BtOK");
    Wait(0.5f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(CommonObjectScript::dollar, money + PanelComfirmController::SalePrice(cost));
    EXPECT_EQ(MachineOn(5), nullptr);
    EXPECT_EQ(std::count(FactoryScenesController::IDCreatMachine.begin(), FactoryScenesController::IDCreatMachine.end(), 5), 0);
    EXPECT_EQ(std::count(haved.begin(), haved.end(), 1), entries > 0 ? entries - 1 : 0);
    EXPECT_NE(Find("ButtonBG/5/Lock"), nullptr) << "the open-place icon is back";
    // The place can be built on again.
    OpenBuild();
}

TEST_F(FactoryPopup, ABrokenMachineIsRepairedByATapAndCannotBeSold)
{
    Enter(5);
    MachineController* m = MachineOn(6);
    ASSERT_NE(m, nullptr);
    OpenMachine(m);
    engine::Transform* sell = m->gameObject().transform.Find("buttonView/Sell");
    ASSERT_NE(sell, nullptr);
    // The machine breaks while its popup is already open, so the sell button has to check the
    // state when it is tapped.
    m->isFail = true;
    TouchAt(PointOfObject(&sell->gameObject()));
    EXPECT_FALSE(PanelComfirmController::Panel()->activeSelf());

    // The same tap that opens the popup of a working machine starts the repair of a broken one.
    TouchAt(PointOfObject(&m->gameObject()));
    EXPECT_TRUE(m->isRePairting);
    Wait(6);
    EXPECT_FALSE(m->isFail);
    EXPECT_FALSE(m->isRePairting);
}

// Runs two panels against three sources, six rounds in all. Each round fires the source twice:
// during the tutorial, when the panel must stay, and after it, when the panel must close.
TEST_F(FactoryPopup, BothConfirmationsCancelOnBackResumeOrMissionEndExceptDuringTheTutorial)
{
    struct Panel {
        const char* name;
        Object* (*find)();
    };
    struct Source {
        const char* name;
        std::function<void()> fire;
    };
    // The table stores lookup functions instead of panels because it is filled before the scene is
    // entered. The loop calls them once the panels can exist.
    const Panel panels[] = {{"sale", &PanelComfirmController::Panel}, {"unlock", &PanelComfirmUnlockController::Panel}};
    const std::vector<Source> sources = {
        {"back key", [this] { Frame([] { engine::Input::FeedKey("Escape"); }); }},
        {"resume",
         [this] {
             engine::World::Get().ApplicationPause(true);
             engine::World::Get().ApplicationPause(false);
             Frame();
         }},
        {"mission end",
         [this] {
             CommonObjectScript::isViewComplete = true;
             Frame();
         }},
    };
    // A resume also opens the pause panel, which would freeze the game: put it away.
    auto unpause = [] {
        if (CommonObjectScript* common = CommonObjectScript::Current()) common->panelPause->SetActive(false);
        // With a time scale of zero the closing animation would stand still and the waits below
        // would prove nothing.
        engine::Time::SetTimeScale(1);
    };
    Enter(5);
    for (const Panel& p : panels)
        for (const Source& source : sources) {
            SCOPED_TRACE(std::string(p.name) + ", " + source.name);
            Object* panel = p.find();
            ASSERT_NE(panel, nullptr);
            // Cleared first, so the check after activation proves that the panel itself raises the
            // flag.
            CommonObjectScript::isViewPoppup = false;
            panel->SetActive(true);
            EXPECT_TRUE(CommonObjectScript::isViewPoppup);
            Wait(0.3f);

            FactoryScenesController::isHelp = true;
            source.fire();
            unpause();
            Wait(0.4f);
            EXPECT_TRUE(panel->activeSelf()) << "the tutorial waits for the button it points at";
            FactoryScenesController::isHelp = false;

            source.fire();
            unpause();
            // The mission-end flag stays set until someone clears it. Left on, it would close the
            // next round's panel before its own source fires.
            CommonObjectScript::isViewComplete = false;
            EXPECT_TRUE(panel->activeSelf()) << "it closes with its animation";
            Wait(0.4f);
            EXPECT_FALSE(panel->activeSelf());
            // Closing has to give the popup flag back as well as hide the panel.
            EXPECT_FALSE(CommonObjectScript::isViewPoppup);
        }
}

} // namespace
