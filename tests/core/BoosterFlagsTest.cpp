#include "app/GameRegistry.h"
#include "core/MissionPowerUp.h"
#include "meta/DialogShop.h"
#include "meta/MissionControl.h"

#include <gtest/gtest.h>

namespace {

// The resets work on the declared tables, as in the game.
class BoosterFlagsTest : public ::testing::Test {
protected:
    void SetUp() override { GameRegistry::DeclareState(); }
};

void SetEveryFlag()
{
    DialogShop::BoughtItem.fill(true);
    MissionPowerUp::MoreMoney = MissionPowerUp::MoreTime = MissionPowerUp::DoubleMoney = true;
    MissionPowerUp::PriceDrop = MissionPowerUp::CustomerIncrease = MissionPowerUp::FillRateMeter = true;
}

int PowerUpsSet()
{
    return MissionPowerUp::MoreMoney + MissionPowerUp::MoreTime + MissionPowerUp::DoubleMoney + MissionPowerUp::PriceDrop +
           MissionPowerUp::CustomerIncrease + MissionPowerUp::FillRateMeter;
}

int BoostersSet()
{
    int count = 0;
    for (bool bought : DialogShop::BoughtItem) count += bought;
    return count;
}

TEST_F(BoosterFlagsTest, SeventeenBoostersIndexedFromZero)
{
    EXPECT_EQ(DialogShop::BoughtItem.size(), 17u);
    DialogShop::ResetBoughtItem();
    DialogShop::BoughtItem[16] = true;
    EXPECT_EQ(BoostersSet(), 1);
    DialogShop::ResetBoughtItem();
}

// Building the map's shop recreates the boosters but keeps power-ups bought in the briefing.
TEST_F(BoosterFlagsTest, ResetBoughtItemClearsOnlyBoosters)
{
    SetEveryFlag();
    DialogShop::ResetBoughtItem();
    EXPECT_EQ(BoostersSet(), 0);
    EXPECT_EQ(PowerUpsSet(), 6);
    MissionControl::ResetAllItem();
}

// The end of a mission (result shown or mission left) clears every modifier.
TEST_F(BoosterFlagsTest, ResetAllItemClearsBoostersAndPowerUps)
{
    SetEveryFlag();
    MissionControl::ResetAllItem();
    EXPECT_EQ(BoostersSet(), 0);
    EXPECT_EQ(PowerUpsSet(), 0);
}

} // namespace
