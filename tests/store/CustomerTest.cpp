/*
 * Drives the shop controller through arrivals, waits and sales, then compares what is left behind:
 * queue places, stock, money, stars and achievement counters. A test sets up products and staff,
 * starts the store, lets time pass and reads the controller's own fields. Products go by an id in
 * the set-up and by an index 7 lower in the store, so id 8 is index 1. Much of the state is static
 * (owed customers, money, boosters, mission), so tests that start a store for each row clear the
 * world first and set what they depend on again. The later tests open the floor and check that
 * figures, bubbles and shelves follow the same data.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include <nlohmann/json.hpp>

#include "core/CommonObjectScript.h"
#include "core/MissionPowerUp.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/StateRegistry.h"
#include "meta/DialogShop.h"
#include "store/Customer.h"
#include "store/CustomerScript.h"
#include "store/ShopCenterScript.h"
#include "store/ShopCenterScript.h"
#include "tests/store/StoreFixture.h"

namespace {

class CustomerTest : public StoreFixture {};

// Sums the customers standing at the three counters. Owed customers are counted apart, in
// bonusCustomer, and are not part of this number.
int Waiting(const ShopCenterScript& shop)
{
    int n = 0;
    for (int r = 0; r < 3; ++r) n += shop.CountInRow(r);
    return n;
}

// ---------------------------------------------------------------- schedule

TEST_F(CustomerTest, ACustomerIsDueOnTheScheduleOfItsPhase)
{
    struct Row {
        float daysLeft;  // valpercent = daysLeft / 10 at the start of a day
        float due;       // seconds; 0 = never
    };
    // C = 20, T = 10: 48/3, 48/4, 48/6, 84/7, never.
    const std::array<Row, 5> rows = {{{10, 16}, {7, 12}, {5, 8}, {3, 12}, {0.4f, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE("days left " + std::to_string(row.daysLeft));
        // A fresh world for each row keeps the previous row's controller and its half-run arrival
        // countdown out of this one.
        engine::World::Get().Clear();
        HiredStaff({1});
        StartStore();
        CommonObjectScript::maxTimeOfMission = row.daysLeft;
        if (row.due == 0) {
            // 60 s is more than three times the longest interval in the table, so a customer who
            // was merely late would show up here, either in a queue or as an owed one.
            Run(60);
            EXPECT_EQ(Waiting(*shop), 0);
            EXPECT_EQ(ShopCenterScript::bonusCustomer, 0);
            continue;
        }
        // The two runs close in on the due time from both sides: for 16 s nobody may stand there
        // at 15.9 s and exactly one customer must at 16.1 s.
        Run(row.due - 0.1f);
        EXPECT_EQ(Waiting(*shop), 0);
        Run(0.2f);
        EXPECT_EQ(Waiting(*shop), 1);
        EXPECT_FLOAT_EQ(shop->valpercent, row.daysLeft / 10);
    }
}

// Arrivals fall due at 16, 32 and 48 s, and the extra half second puts the third one clearly in
// the past. With no counter staffed they cannot queue, so each raises bonusCustomer instead of
// being lost. A direct CreateCustomer fails for the same reason and reports it by returning false.
TEST_F(CustomerTest, WithoutAnEmployeeEveryDueCustomerIsOwed)
{
    StartStore();
    Run(16 * 3 + 0.5f);
    EXPECT_EQ(Waiting(*shop), 0);
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 3);
    EXPECT_FALSE(shop->CreateCustomer(-1));
}

// Covers the two ways in which bonusCustomer is paid back. Normally the remaining time is divided
// by the owed number plus one, which spreads the arrivals; after a campaign the free places are
// filled in a single step.
TEST_F(CustomerTest, OwedCustomersArriveSpreadOverTheDaysLeftOrAllAtOnce)
{
    HiredStaff({1});
    StartStore();
    CommonObjectScript::maxTimeOfMission = 8;
    ShopCenterScript::bonusCustomer = 3;
    Run(1.9f);  // 8 / (3 + 1) = 2 s
    EXPECT_EQ(Waiting(*shop), 0);
    Run(0.2f);
    EXPECT_EQ(Waiting(*shop), 1);
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 2);

    // An advertising campaign's owed customers come at once, as many as the counters hold.
    ShopCenterScript::getBonueResearch(50);  // 20 × 50 / 100
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 12);
    // One customer already stands at the only staffed counter, so four places are free: four of
    // the 12 owed come in and 8 stay owed. The step is just 0.01 s long, so the spread arrivals
    // cannot be what filled the queue.
    shop->Step(0.01f);
    EXPECT_EQ(Waiting(*shop), 5);
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 8);
    EXPECT_FALSE(ShopCenterScript::isAddCustomer);
}

// Two employees take counters 0 and 1 whatever their types are, so type 3 does not stand at
// counter 2. Two rows of five places hold ten customers; the eleventh is refused, although row 2
// is empty, because nobody works there.
TEST_F(CustomerTest, NewCustomersQueueOnlyAtStaffedCountersWithAFreeLastPlace)
{
    HiredStaff({1, 3});
    StartStore();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(shop->CreateCustomer(-1));
    EXPECT_EQ(shop->CountInRow(0), 5);
    EXPECT_EQ(shop->CountInRow(1), 5);
    EXPECT_EQ(shop->CountInRow(2), 0);
    EXPECT_FALSE(shop->CreateCustomer(-1));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c) {
            // A customer carries its own row and column besides its position in cusDatas, and the
            // two must agree. Product index 1 is id 8, and 24 s is the patience without a booster.
            const Customer& place = shop->cusDatas[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            EXPECT_EQ(place.indexRow, r);
            EXPECT_EQ(place.indexcolum, c);
            EXPECT_EQ(place.indexProduct, 1);
            EXPECT_FLOAT_EQ(place.timeWait, 24);
            EXPECT_EQ(place.star, 5);
        }
}

// The count of appearances grows with the mission number: missions 1 and 9 give 5, 10 and 19 give
// 6, and 50 gives all ten.
TEST_F(CustomerTest, TheMissionDecidesHowManyAppearancesCustomersHave)
{
    const std::array<std::pair<int, int>, 8> rows = {
        {{1, 5}, {9, 5}, {10, 6}, {19, 6}, {20, 7}, {39, 8}, {49, 9}, {50, 10}}};
    for (auto [mission, count] : rows) {
        VariableSystem::mission = mission;
        EXPECT_EQ(ShopCenterScript::getNumberCustomer(), count) << "mission " << mission;
        std::array<int, 10> seen{};
        // An argument of -1 asks for a random appearance. With ten appearances drawn evenly, 400
        // tries give about 40 of each, so one missing by chance is practically ruled out.
        for (int i = 0; i < 400; ++i) seen[static_cast<std::size_t>(Customer(-1).typeCustomer)]++;
        // Comparing the two truth values checks both directions at once: appearances below the
        // count must have been drawn, and those from the count upwards must not.
        for (int t = 0; t < 10; ++t) EXPECT_EQ(seen[static_cast<std::size_t>(t)] > 0, t < count) << mission << "/" << t;
    }
    EXPECT_EQ(Customer::getName(0), "oanh");
    EXPECT_EQ(Customer::FigurePath(9), "Shop/Customer/kevin");
}

// ---------------------------------------------------------------- products asked for

TEST_F(CustomerTest, RequestCountsAreAQuotaThenTheZeroListedProductsShareEvenly)
{
    // The three numbers are product id, stock and request count. The first four draws must use up
    // the quotas 3 and 1 in whatever order, which leaves ids 7 and 9 at 0, beside id 12 that was
    // listed with 0 from the start.
    Products({{7, 0, 3}, {9, 0, 1}, {12, 0, 0}, {15, 0, -1}});
    StartStore();
    std::map<int, int> first;
    for (int i = 0; i < 4; ++i) first[shop->randomProduct()]++;
    EXPECT_EQ(first[0], 3);
    EXPECT_EQ(first[2], 1);
    const auto& list = MissionData::shopDataMission.listProducts;
    EXPECT_EQ(list[0].numberRequest, 0);
    EXPECT_EQ(list[1].numberRequest, 0);

    // Spent: every product listed with 0 (now three of them) equally, never the -1 one.
    std::map<int, int> rest;
    // Three products share 3000 draws, so each expects 1000. The spread of such a count is about
    // 26, which makes the tolerance of 120 wide enough for a random test to stay stable.
    for (int i = 0; i < 3000; ++i) rest[shop->randomProduct()]++;
    EXPECT_EQ(rest.count(8), 0u);
    for (int p : {0, 2, 5}) EXPECT_NEAR(rest[p], 1000, 120) << p;
}

// Neither product has a quota or a zero count, so no draw is possible and the first in the list is
// taken: id 11, which is index 4.
TEST_F(CustomerTest, WithNoCountAtZeroOrAboveTheFirstProductIsAskedFor)
{
    Products({{11, 0, -1}, {13, 0, -1}});
    StartStore();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(shop->randomProduct(), 4);
}

TEST_F(CustomerTest, AProductWithoutAShelfIsNeverAskedFor)
{
    // Id 23 is made by no machine and has no shelf: asking for it would index past the stock.
    Products({{23, 0, 5}, {9, 0, 1}});
    StartStore();
    // Id 9 has a quota of one, so the first draw spends it. The later draws still give index 2,
    // because id 9 is then the one product with a shelf that is listed with 0; the larger quota of
    // id 23 must not count at any point.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(shop->randomProduct(), 2);
    // Now no listed product qualifies: id 23 would be index 16, one past the last shelf, and id 40
    // has a count of -1. The test leaves open which product is named, but it has to be one of the
    // 16 valid indexes.
    Products({{23, 0, 0}, {40, 0, -1}});
    StartStore();
    for (int i = 0; i < 5; ++i) {
        const int asked = shop->randomProduct();
        EXPECT_TRUE(asked >= 0 && asked < 16) << asked;
    }
}

// ---------------------------------------------------------------- patience and sales

TEST_F(CustomerTest, AnOutOfStockCustomerLeavesAfterItsPatienceUnpaid)
{
    // Booster 4 lengthens the patience by a fifth, from 24 to 28.8 s. The flag is written in both
    // passes, since it is static and would otherwise keep its earlier value.
    for (bool booster : {false, true}) {
        SCOPED_TRACE(booster ? "booster 4" : "no booster");
        engine::World::Get().Clear();
        DialogShop::BoughtItem[4] = booster;
        CommonObjectScript::dollar = 0;
        HiredStaff({1});
        StartStore();
        ShopCenterScript::maxCustomer = 0;  // no scheduled arrivals
        Queue(0, 8, 2);
        Queue(0, 8, 3);
        const float patience = booster ? 28.8f : 24.f;
        EXPECT_FLOAT_EQ(shop->cusDatas[0][0].timeWait, patience);
        Run(patience - 0.1f);
        EXPECT_EQ(shop->CountInRow(0), 2);
        Run(0.2f);
        EXPECT_EQ(shop->CountInRow(0), 1);
        // Both customers came at the same time, yet one is left: patience runs down at the front
        // place and not for those behind. The type shows that it was the second customer who moved
        // up.
        EXPECT_EQ(shop->cusDatas[0][0].typeCustomer, 3);
        EXPECT_EQ(CommonObjectScript::dollar, 0);
        EXPECT_EQ(MissionData::targetCommon.currentLevel, 0);
        // Without stock the employee does not begin a sale, so there is none to break off when the
        // customer goes.
        EXPECT_EQ(shop->staffDatas[0].statement, "stand");
    }
}

TEST_F(CustomerTest, ASaleOfProduct8PaysItsPriceWithTheBonusesAndStars)
{
    struct Row {
        bool weather, doubleMoney, booster9;
        int money, stars;
    };
    // The bonuses multiply: 80 becomes 120 with the matching weather item (× 1.5), 160 with double
    // money (× 2) and 240 with both. Booster 9 adds one star to the customer's five and leaves the
    // money alone.
    const std::array<Row, 6> rows = {{{false, false, false, 80, 5},
                                      {true, false, false, 120, 5},
                                      {false, true, false, 160, 5},
                                      {true, true, false, 240, 5},
                                      {false, false, true, 80, 6},
                                      {true, true, true, 240, 6}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.money) + "/" + std::to_string(row.stars));
        engine::World::Get().Clear();
        DialogShop::ResetBoughtItem();
        DialogShop::BoughtItem[9] = row.booster9;
        MissionPowerUp::DoubleMoney = row.doubleMoney;
        // These mission counters are compared with absolute values below, so each row has to start
        // them from zero. Money and achievements are compared as differences instead.
        MissionData::shopDataMission.isUsingItem = true;
        MissionData::shopDataMission.currentNumber = 0;
        MissionData::shopDataMission.currentLevel = 0;
        MissionData::targetCommon.currentLevel = 0;
        Products({{8, 2, 5}});
        HiredStaff({1});
        StartStore(true);
        // The item is the same in every row and just the weather changes, so rows without the
        // bonus check that a selected item alone earns nothing.
        common->itemSelected = "Kem";
        common->weatherDay = row.weather ? "nang" : "mua";
        const int money = CommonObjectScript::dollar;
        const int sold = Achievement(11);
        Queue(0, 8);
        shop->Step(0.01f);
        EXPECT_EQ(shop->staffDatas[0].statement, "sell");
        EXPECT_EQ(Stock(8), 2);  // taken when the sale ends
        // A sale takes 5 s without a booster, so it has ended by now. Stock, money, stars and
        // counters change together at that moment.
        Run(5);
        EXPECT_EQ(Stock(8), 1);
        EXPECT_EQ(CommonObjectScript::dollar - money, row.money);
        EXPECT_EQ(MissionData::targetCommon.currentLevel, row.stars);
        EXPECT_EQ(MissionData::shopDataMission.listProducts[0].currentNumber, 1);
        EXPECT_EQ(MissionData::shopDataMission.currentNumber, 1);
        // This counter rises just for sales that earned the weather bonus, while currentNumber
        // above counts the sale either way.
        EXPECT_EQ(MissionData::shopDataMission.currentLevel, row.weather ? 1 : 0);
        EXPECT_EQ(Achievement(11), sold + 1);
        EXPECT_EQ(shop->CountInRow(0), 0);
        EXPECT_EQ(shop->staffDatas[0].statement, "stand");
        MissionPowerUp::DoubleMoney = false;
    }
}

// Three pairs give the bonus: Kem with nang, O with mua and Gangtay with tuyet. The pair O and
// "sap mua" shows that the weather is compared as a whole word, since it contains "mua" and must
// still fail.
TEST_F(CustomerTest, TheWeatherItemMustMatchTheDaysWeather)
{
    StartStore(true);
    struct Row {
        const char* item;
        const char* weather;
        bool bonus;
    };
    const std::array<Row, 7> rows = {{{"Kem", "nang", true},
                                      {"O", "mua", true},
                                      {"Gangtay", "tuyet", true},
                                      {"Kem", "mua", false},
                                      {"O", "sap mua", false},
                                      {"", "nang", false},
                                      {"Gangtay", "may", false}}};
    for (const Row& row : rows) {
        common->itemSelected = row.item;
        common->weatherDay = row.weather;
        EXPECT_EQ(shop->checkBonusFromWeatherItem(), row.bonus) << row.item << "/" << row.weather;
    }
}

// Despite its name, getAchievement advances counters: group 11 for any product sold, and one more
// group for products that have their own.
TEST_F(CustomerTest, ASaleAdvancesTheProductsOwnAchievement)
{
    // product index → its own achievement group (0 = only the sales counter)
    const std::array<std::pair<int, int>, 9> rows = {
        {{0, 7}, {5, 16}, {6, 10}, {7, 17}, {9, 18}, {11, 9}, {12, 8}, {1, 0}, {15, 0}}};
    for (auto [index, group] : rows) {
        const int sales = Achievement(11);
        // Group 0 is the table's mark for "none" and is not looked up as an achievement.
        const int own = group ? Achievement(group) : 0;
        ShopCenterScript::getAchievement(index);
        EXPECT_EQ(Achievement(11), sales + 1) << index;
        if (group) {
            EXPECT_EQ(Achievement(group), own + 1) << index;
        }
    }
}

// Stock is taken when a sale ends, so two counters can both start on one unit. The stock has to be
// looked at again at the end, or the second sale would bring it to -1 and be paid as well.
TEST_F(CustomerTest, TheLastUnitIsSoldOnceWhenTwoCountersServeIt)
{
    Products({{8, 1, 5}});
    HiredStaff({1, 2});
    StartStore();
    ShopCenterScript::maxCustomer = 0;
    Queue(0, 8, 0);
    Queue(1, 8, 1);
    shop->Step(0.01f);
    ASSERT_EQ(shop->staffDatas[0].statement, "sell");
    ASSERT_EQ(shop->staffDatas[1].statement, "sell");
    // 120 steps of 0.05 s make 6 s, enough for both 5 s sales to run out. The stock is checked
    // after every step, so even a short dip below zero is caught.
    for (int i = 0; i < 120; ++i) {
        shop->Step(0.05f);
        ASSERT_GE(Stock(8), 0);
    }
    EXPECT_EQ(Stock(8), 0);
    EXPECT_EQ(CommonObjectScript::dollar, 80);
    EXPECT_EQ(MissionData::shopDataMission.currentNumber, 1);
    // Counter 0 finished first; counter 1's customer is still waiting, its employee free.
    EXPECT_EQ(shop->CountInRow(0), 0);
    EXPECT_EQ(shop->CountInRow(1), 1);
    EXPECT_EQ(shop->staffDatas[1].statement, "stand");
    // The service clock must go back to zero although nothing was sold, so that a later sale at
    // this counter takes its full time.
    EXPECT_FLOAT_EQ(shop->staffDatas[1].curtimeService, 0);
    // Without new stock the customer leaves after its patience, unpaid.
    Run(20);
    EXPECT_EQ(shop->CountInRow(1), 0);
    EXPECT_EQ(CommonObjectScript::dollar, 80);
    EXPECT_EQ(Stock(8), 0);
}

// A customer who leaves does not stop the sale in progress: the employee stays in "sell" and the
// next customer moves to the front. When the clock runs out, the product of the customer now in
// front decides. Here that is id 9 with no stock, so nothing is sold and the unit of id 8 stays on
// its shelf.
TEST_F(CustomerTest, ASaleLeftRunningByALeavingCustomerDoesNotSellWithoutStock)
{
    Products({{8, 1, 5}, {9, 0, 5}});
    HiredStaff({1});
    StartStore();
    ShopCenterScript::maxCustomer = 0;
    Queue(0, 8);
    Queue(0, 9);
    shop->cusDatas[0][0].timeWait = 2;  // leaves in the middle of the sale
    Run(2.1f);
    ASSERT_EQ(shop->CountInRow(0), 1);
    ASSERT_EQ(shop->staffDatas[0].statement, "sell");
    Run(5.5f);
    EXPECT_EQ(Stock(8), 1);
    EXPECT_EQ(Stock(9), 0);
    EXPECT_EQ(CommonObjectScript::dollar, 0);
    EXPECT_EQ(shop->CountInRow(0), 1);
    EXPECT_EQ(shop->staffDatas[0].statement, "stand");
}

// ---------------------------------------------------------------- lifetime

TEST_F(CustomerTest, TheControllerRunsAcrossAreasUntilTheMissionMap)
{
    HiredStaff({1});
    // Both areas create the controller from its template, as a store already running may or may
    // not exist. The one that is there first has to win, or queues and countdowns would start
    // again with each change of area.
    engine::SceneManager::Register("Farm", [] { engine::Templates::Instantiate(ShopCenterScript::templatePath); });
    engine::SceneManager::Register("Town", [] { engine::Templates::Instantiate(ShopCenterScript::templatePath); });
    // The map as the game builds it: per-mission state goes.
    engine::SceneManager::Register("Mission", [] { Lifecycle::Raise(Lifecycle::MapBuilt); });
    engine::SceneManager::LoadSceneNow("Farm");
    Frame();
    ShopCenterScript* first = ShopCenterScript::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "ShopCenter");
    EXPECT_EQ(first->gameObject().tag(), "ShopObject");

    engine::SceneManager::LoadSceneNow("Town");
    Frame();
    EXPECT_EQ(ShopCenterScript::Current(), first);
    EXPECT_EQ(engine::Object::FindObjectsWithTag("ShopObject").size(), 1u);
    // 16 s later the first customer stands at the counter while the player is in the town.
    for (int i = 0; i < 60 * 17; ++i) Frame();
    // The loop runs 1020 frames, 17 s at 60 a second. That is past the first arrival at 16 s and
    // well before the second at 32 s, so exactly one customer is expected.
    EXPECT_EQ(first->CountInRow(0), 1);

    // The static counters outlive the controller object. A value other than zero is planted to
    // show that building the map resets them and does not just destroy the object.
    ShopCenterScript::bonusCustomer = 4;
    engine::SceneManager::LoadSceneNow("Mission");
    Frame();
    Frame();
    EXPECT_EQ(ShopCenterScript::Current(), nullptr);
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 0);
    EXPECT_EQ(ShopCenterScript::maxCustomer, 0);
}

// ---------------------------------------------------------------- floor view

class StoreFloorTest : public StoreFixture {};

// The picture sits on the child named "Body" and not on the figure itself, so the figure passed in
// must have that child.
const engine::Image* BodyOf(engine::Object* figure)
{
    return figure->transform.Find("Body")->gameObject().GetComponent<engine::Image>();
}

// Looks for a floating amount among the direct children of the UI root. Several can be shown at
// once, such as money and stars after one sale, so the search goes on until a text matches
// exactly.
bool LabelShown(const std::string& text)
{
    engine::Object* ui = engine::Object::Find("UI Root");
    for (engine::Transform* child : ui->transform.children())
        if (child->gameObject().name() == "AddValue")
            if (engine::Transform* l = child->Find("Label"))
                if (l->gameObject().GetComponent<engine::Label>()->text == text) return true;
    return false;
}

TEST_F(StoreFloorTest, TheQueueIsDrawnAtItsPlacesAndMovesUpAfterASale)
{
    Products({{8, 0, 5}, {12, 3, 0}});
    HiredStaff({1});
    OpenStore();
    auto* view = CustomerScript::Current();
    ASSERT_NE(view, nullptr);
    for (int type : {3, 1, 4}) ASSERT_TRUE(shop->CreateCustomer(type));
    Frames(1);
    const char* names[3] = {"anna", "bubu", "james"};
    for (int c = 0; c < 3; ++c) {
        engine::Object* figure = view->figures[0][static_cast<std::size_t>(c)];
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->name(), names[c]);
        // Each place further back lies 330 to the left and 220 lower, and is drawn two depth steps
        // higher, so that a customer covers the one in front of them in the queue.
        EXPECT_EQ(figure->transform.localPosition, (engine::Vec3{-480.f - 330.f * c, -1050.f - 220.f * c, 0}));
        EXPECT_EQ(figure->transform.localScale, (engine::Vec3{450, 450, 450}));
        EXPECT_EQ(BodyOf(figure)->depth, CustomerScript::figureDepth + 2 * (10 + c));
    }
    // Layers run through five places per counter, starting from counter 2: its last place is layer
    // 4, while counter 0 begins at layer 10, as in the loop above. Nearer counters are therefore
    // drawn over farther ones.
    EXPECT_EQ(CustomerScript::FigureLayer(2, 4), 4);
    EXPECT_EQ(CustomerScript::FigurePosition(2, 1), (engine::Vec3{-1770, -880, 0}));
    engine::Object* bubble = view->popupServices[0];
    ASSERT_TRUE(bubble->activeSelf());
    EXPECT_EQ(bubble->transform.localPosition, (engine::Vec3{-725, 400, 0}));
    EXPECT_FALSE(view->popupServices[1]->activeSelf());

    // Stock arrives: the front customer is served, the queue moves up, the bubble follows.
    Stock(8) = 2;
    Seconds(5.2f);
    EXPECT_EQ(CommonObjectScript::dollar, 80);
    EXPECT_TRUE(LabelShown("+80"));
    EXPECT_TRUE(LabelShown("+5"));
    // The figures shift one place along with the data, so "bubu" is now in front and the third
    // place is empty. The bubble moves to the height that belongs to the new front customer's
    // appearance.
    EXPECT_EQ(view->figures[0][0]->name(), "bubu");
    EXPECT_EQ(view->figures[0][2], nullptr);
    EXPECT_EQ(bubble->transform.localPosition, (engine::Vec3{-725, 0, 0}));
    // The figure walks up instead of jumping, so its position is compared half a second later.
    Seconds(0.5f);
    EXPECT_EQ(view->figures[0][0]->transform.localPosition, (engine::Vec3{-480, -1050, 0}));
    EXPECT_EQ(BodyOf(view->figures[0][1])->depth, CustomerScript::figureDepth + 2 * 11);

    // The shelves show what is in stock, with as many units as there are pictures for.
    engine::Object* shelf = engine::Object::Find("UI Root/PanelShelf");
    engine::Object* item1 = shelf->FindChild("Item1");
    engine::Object* item5 = shelf->FindChild("Item5");
    EXPECT_TRUE(item1->activeSelf());
    // The number in the picture's name is the stock, here one unit left of two. Item numbers are
    // product indexes, so Item1 is id 8. With 40 in stock the picture stays at the ninth.
    EXPECT_EQ(item1->GetComponent<engine::Image>()->sprite(), "Shop/Product/item1_1");
    EXPECT_EQ(item1->FindChild("Count")->GetComponent<engine::Label>()->text, "1");
    EXPECT_TRUE(item5->activeSelf());
    EXPECT_FALSE(shelf->FindChild("Item0")->activeSelf());
    Stock(8) = 40;
    Frames(1);
    EXPECT_EQ(item1->GetComponent<engine::Image>()->sprite(), "Shop/Product/item1_9");
}

// The bubble's place depends on the counter and on the appearance, because the heads are at
// different heights. Type 4 also has its own horizontal place, and from counter 0 to 1 its bubble
// moves 500 left and 200 up.
TEST_F(StoreFloorTest, BubblesSitOverEachAppearancesHead)
{
    const std::array<std::pair<int, engine::Vec3>, 6> rows = {{{0, {-725, 600, 0}},
                                                               {1, {-725, 0, 0}},
                                                               {2, {-725, 100, 0}},
                                                               {5, {-725, 650, 0}},
                                                               {8, {-725, 500, 0}},
                                                               {4, {-550, 300, 0}}}};
    for (auto [type, at] : rows) EXPECT_EQ(CustomerScript::PopupPosition(0, type), at) << type;
    EXPECT_EQ(CustomerScript::PopupPosition(2, 6), (engine::Vec3{-1675, 800, 0}));
    EXPECT_EQ(CustomerScript::PopupPosition(1, 4), (engine::Vec3{-1050, 500, 0}));
}

TEST_F(StoreFloorTest, LeavingTheStoreWithAProblemFlashesTheStoreButtonElsewhere)
{
    HiredStaff({1});
    OpenStore();
    shop->staffDatas[0].statement = "lazy";
    engine::SceneManager::Register("Farm", [] { engine::Templates::Instantiate(CommonObjectScript::templatePath); });
    engine::Object* storeButton = common->arrayButton[static_cast<std::size_t>(CommonObjectScript::Button::Shop)];
    ASSERT_NE(storeButton, nullptr);
    engine::SceneManager::LoadSceneNow("Farm");
    // Loading the next scene raises the flag while the employee is still "lazy". It is read before
    // a frame runs, because the frames that follow use it up to start the button's animation.
    EXPECT_TRUE(ShopCenterScript::isNeedWarning);
    Frames(2);
    EXPECT_EQ(ShopCenterScript::Current(), shop);
    EXPECT_FALSE(ShopCenterScript::isNeedWarning);
    EXPECT_TRUE(storeButton->GetComponent<engine::Animator>()->IsInState("Active"));
}

// Checks the rules for reading and writing the store by path: an empty place reads as null,
// unknown states are refused, and so is a staff field at a counter where nobody works.
TEST_F(StoreFloorTest, TheStoreIsExposedToTheStateDump)
{
    HiredStaff({2});
    StartStore();
    Queue(0, 9, 5);
    ShopCenterScript::DeclareState();
    auto dump = engine::StateRegistry::Get("store.queues.0.0");
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ((*dump)["type"], 5);
    EXPECT_EQ((*dump)["product"], 2);
    EXPECT_TRUE(engine::StateRegistry::Get("store.queues.0.1")->is_null());
    EXPECT_EQ(*engine::StateRegistry::Get("store.staff.0.statement"), "stand");
    std::string error;
    EXPECT_TRUE(engine::StateRegistry::SetFromText("store.staff.0.statement", "sick", &error)) << error;
    EXPECT_EQ(shop->staffDatas[0].statement, "sick");
    EXPECT_FALSE(engine::StateRegistry::SetFromText("store.staff.0.statement", "dancing", &error));
    EXPECT_FALSE(engine::StateRegistry::SetFromText("store.staff.1.level", "2", &error));  // nobody there
    EXPECT_TRUE(engine::StateRegistry::Set("store.queues.1.0", nlohmann::json{{"product", 3}, {"type", 2}}, &error))
        << error;
    EXPECT_EQ(shop->cusDatas[1][0].indexProduct, 3);
    // An empty place refuses a patience value but accepts a product, which is what creates the
    // customer there. Writing null to a place removes its customer again.
    EXPECT_FALSE(engine::StateRegistry::SetFromText("store.queues.2.0.timeWait", "3", &error));
    EXPECT_TRUE(engine::StateRegistry::SetFromText("store.queues.2.0.product", "6", &error)) << error;
    EXPECT_EQ(shop->cusDatas[2][0].indexProduct, 6);
    EXPECT_TRUE(engine::StateRegistry::SetFromText("store.queues.0.0", "null", &error));
    EXPECT_TRUE(shop->cusDatas[0][0].isEmpty());
    EXPECT_TRUE(engine::StateRegistry::SetFromText("store.bonusCustomer", "4", &error));
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 4);
    EXPECT_EQ(*engine::StateRegistry::Get("store.numberOfStaff"), 1);
    for (const char* path :
         {"store.queues", "store.staff", "store.present", "store.bonusCustomer", "store.maxCustomer",
          "store.isAddCustomer", "store.isNeedWarning", "store.countTime", "store.valpercent", "store.maxTimeOfMission",
          "store.countTimeBonusCus", "store.countTimeTraining", "store.indexTraining", "store.numberOfStaff",
          "store.isCanSick", "store.isUsingItemWeather"})
        engine::StateRegistry::Unregister(path);
}

}  // namespace
