/*
 * Checks the market board, where products are bought for the store at market price. OpenBoard puts
 * a product list into the mission data, opens a small town and shows the panel, whose cells then
 * take the products in list order. Taps on cells lead to changes in stock and money, or to the
 * panel that offers the missing amount. The remaining tests cover the discount and lists longer or
 * shorter than the board.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Label.h"
#include "factory/StorageController.h"
#include "meta/DialogShop.h"
#include "tests/town/TownFixture.h"
#include "town/ContainerItemProductController.h"
#include "town/MaketController.h"

namespace {

class MaketBoardTest : public TownFixture {
protected:
    // The list has to be set before the town opens and the panel is shown. Returns null if the
    // panel did not appear, so callers assert on the result first.
    MaketController* OpenBoard(std::vector<int> items)
    {
        MissionData::townDataMission.itemsInShop = std::move(items);
        OpenTown({MaketController::templatePath.c_str()});
        engine::Object* panel = Show("PanelSupperMarket");
        return panel ? panel->GetComponent<MaketController>() : nullptr;
    }
    static std::string Cell(int i) { return "Area/PanelSupperMarket/Main/Cells/Cell" + std::to_string(i); }
    static std::string PriceLabel(int i)
    {
        engine::Object* o = engine::Object::Find(Cell(i) + "/Price");
        // A missing label gives an empty text, so the comparison fails instead of the test
        // crashing.
        return o ? o->GetComponent<engine::Label>()->text : "";
    }
};

TEST_F(MaketBoardTest, ABuyAddsOneUnitAndTakesTheMarketPrice)
{
    // Tomato juice (15) has market price 35, bread (7) 30.
    MaketController* board = OpenBoard({15, 7});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->count, 2);
    EXPECT_EQ(PriceLabel(0), "35");
    CommonObjectScript::dollar = 65;
    Tap(Cell(0));
    EXPECT_EQ(Stock(15), 1);
    // 65 - 35 = 30, which is exactly the price of the bread bought next.
    EXPECT_EQ(CommonObjectScript::dollar, 30);
    // Exactly the price in hand still buys, and leaves nothing.
    Tap(Cell(1));
    EXPECT_EQ(Stock(7), 1);
    EXPECT_EQ(CommonObjectScript::dollar, 0);
    EXPECT_TRUE(Active("Area/PanelSupperMarket"));
    // The storage hears of each product that arrived.
    for (int index : {15 - 7, 7 - 7})
        EXPECT_EQ(std::count(StorageController::memoryProduct.begin(), StorageController::memoryProduct.end(), index), 1);
}

TEST_F(MaketBoardTest, TheDiscountBoosterLowersTheChargeButNotTheLabel)
{
    // This 15 is an index into BoughtItem; it has nothing to do with product id 15 on the board.
    DialogShop::BoughtItem[15] = true;
    MaketController* board = OpenBoard({15});
    ASSERT_NE(board, nullptr);
    // The charge of 29 is kept in costProduct while the label goes on showing 35, so 100 falls to
    // 71.
    EXPECT_EQ(board->listContainerItemProduct[0]->costProduct, 29);
    EXPECT_EQ(PriceLabel(0), "35");
    CommonObjectScript::dollar = 100;
    Tap(Cell(0));
    EXPECT_EQ(CommonObjectScript::dollar, 71);
    // BoughtItem is static, so the discount is cleared or it would lower the prices in later
    // tests.
    DialogShop::BoughtItem = {};
}

TEST_F(MaketBoardTest, ShortMoneyClosesTheBoardAndOffersTheShortfall)
{
    ASSERT_NE(OpenBoard({15}), nullptr);
    CommonObjectScript::dollar = 20;
    Tap(Cell(0));
    Seconds(1);
    EXPECT_EQ(Stock(15), 0);
    EXPECT_EQ(CommonObjectScript::dollar, 20);
    EXPECT_FALSE(Active("Area/PanelSupperMarket"));
    ASSERT_NE(common->panelChangeDolar, nullptr);
    EXPECT_TRUE(common->panelChangeDolar->activeInHierarchy());
    // 35 - 20 = 15 is missing; the refused purchase has taken neither the 20 nor any stock.
    EXPECT_EQ(common->panelChangeDolar->GetComponent<PanelChangeDolarController>()->coinNeed, 15);
}

TEST_F(MaketBoardTest, OnlyAsManyProductsAsTheBoardHasCellsAreOffered)
{
    const std::vector<int> items = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 99, 4};
    MaketController* board = OpenBoard(items);
    ASSERT_NE(board, nullptr);
    const int cells = static_cast<int>(board->listContainerItemProduct.size());
    // The first ten ids run from 7 to 16 without a gap, so cell i holds 7 + i only while there are
    // fewer than ten cells. The entries 99 and 4 lie beyond them and must never reach the board.
    ASSERT_LT(cells, 10);
    EXPECT_EQ(board->count, cells);
    for (int i = 0; i < cells; ++i) {
        EXPECT_TRUE(Active(Cell(i)));
        EXPECT_EQ(board->listContainerItemProduct[static_cast<std::size_t>(i)]->IDProduct, 7 + i);
    }
}

// An empty product list is valid: the board opens with no cell shown, and its close button still
// clears the popup and pause flags.
TEST_F(MaketBoardTest, CellsThatMissionsDoNotFillStayHidden)
{
    MaketController* board = OpenBoard({});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->count, 0);
    EXPECT_FALSE(Active(Cell(0)));
    Tap("Area/PanelSupperMarket/Main/BtnClose");
    Seconds(1);
    EXPECT_FALSE(Active("Area/PanelSupperMarket"));
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
    EXPECT_FALSE(CreatTownScenesController::isDenyContinue);
}

} // namespace
