/*
 * Checks how campaign and research results are drawn, and that a campaign's result reaches the
 * store. The draw tests call static functions under fixed seeds and check ranges, counts and
 * order. The last test runs a result popup beside a live store controller: the popup turns its
 * percentage into a shared bonus count, and the store's next step turns that count into queued
 * customers.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Random.h"
#include "tests/town/TownFixture.h"
#include "town/MaketResearchResultController.h"
#include "town/MultimediaResultController.h"

namespace {

TEST(MultimediaResult, ANarrowRangeNeverDrawsItsSecondHighestValue)
{
    // A fixed seed repeats the same draws on each run, so the count limits below cannot fail by
    // chance.
    engine::Random::Seed(9);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) seen[MultimediaResultController::Result(10, 20)]++;
    for (const auto& [value, n] : seen) EXPECT_TRUE((value >= 10 && value <= 18) || value == 20) << value;
    EXPECT_EQ(seen.count(19), 0u);
    // About a third of the draws hit the maximum (r mod 99 ≤ 30).
    EXPECT_GT(seen[20], 800);
    // Remainders 0 to 30 are 31 of 99, so about 939 of 3000 draws are expected, well inside both
    // limits.
    EXPECT_LT(seen[20], 1200);
}

TEST(MultimediaResult, RangesTooNarrowToDrawFromGiveAValueInsideThem)
{
    engine::Random::Seed(2);
    struct Case {
        int min, max;
    };
    // Equal bounds leave one legal value, and 10 to 11 leaves two.
    for (const Case c : {Case{15, 15}, Case{10, 11}, Case{0, 0}}) {
        for (int i = 0; i < 200; ++i) {
            const int r = MultimediaResultController::Result(c.min, c.max);
            EXPECT_GE(r, c.min);
            EXPECT_LE(r, c.max);
        }
    }
}

TEST(MaketResearchResult, EstimatesFollowTheDrawnPrecisionAndSkipWhatNobodyAsks)
{
    auto product = [](int id, int request) {
        ProductData p;
        p.idProduct = id;
        p.numberRequest = request;
        return p;
    };
    const std::vector<ProductData> store = {product(7, 50), product(8, 0), product(9, -1), product(10, 1),
                                            product(11, 80)};
    engine::Random::Seed(4);
    for (int i = 0; i < 100; ++i) {
        const int r = MaketResearchResultController::DrawRatio(60, 80);
        ASSERT_GE(r, 60);
        // The upper bound is left out of the draw: 60 to 80 gives at most 79.
        ASSERT_LE(r, 79);
        const auto lines = MaketResearchResultController::Estimates(store, r);
        // 8 asks nothing, 9 names no demand, 10's estimate rounds down to 0.
        ASSERT_EQ(lines.size(), 2u);
        // Product 11 comes first although the store lists it last.
        EXPECT_EQ(lines[0].iDProduct, 11);
        EXPECT_EQ(lines[1].iDProduct, 7);
        // A demand of 50 gives 50 × 60 / 100 = 30 at the lowest ratio and 39.5, cut to 39, at the
        // highest.
        EXPECT_GE(lines[1].percentProduct, 30);
        EXPECT_LE(lines[1].percentProduct, 39);
    }
    // With equal bounds the bound itself comes back, although a wider range leaves its upper end
    // out.
    EXPECT_EQ(MaketResearchResultController::DrawRatio(100, 100), 100);
    EXPECT_TRUE(MaketResearchResultController::Estimates({}, 90).empty());
}

class CampaignTest : public TownFixture {};

TEST_F(CampaignTest, ACampaignsExtraCustomersArriveInTheStore)
{
    MissionData::targetCommon.maxCustomer = 40;
    HiredStaff({1, 2, 3});
    Products({{7, 20, 50}, {8, 20, 50}});
    StartStore();
    ShopCenterScript::maxCustomer = 40;
    auto waiting = [this] {
        int n = 0;
        for (int r = 0; r < ShopCenterScript::rows; ++r) n += shop->CountInRow(r);
        return n;
    };
    const int before = waiting();
    engine::Object* popup = engine::Templates::Instantiate(MultimediaResultController::templatePath);
    ASSERT_NE(popup, nullptr);
    auto* result = popup->GetComponent<MultimediaResultController>();
    // Equal limits fix the draw at 15, which makes the bonus below exact. They are set before the
    // popup is activated and the frame runs.
    result->minRation = 15;
    result->maxRation = 15;
    TownScenesController::townsBusy[2] = true;
    popup->SetActive(true);
    Frame();
    EXPECT_EQ(result->result, 15);
    // 40 × 15 / 100.
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 6);
    // StartStore switched off the controller's own update, so the bonus stays at 6 through Frame
    // and is spent only by this step.
    shop->Step(0.01f);
    EXPECT_EQ(waiting(), before + 6);
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 0);
    // Shown again, the popup does not pay twice.
    popup->SetActive(false);
    // The bonus is back at 0 and no store step follows, so a second payment would still be visible
    // in the count.
    popup->SetActive(true);
    Frame();
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 0);
}

} // namespace
