/*
 * Drives the booster shop on the map: selecting an item, paying for it, and the texts and ticks
 * that follow. Boosters are numbered from 0 in BoughtItem and in the text lookups, but from 1 in
 * IdItem and the grid's names, so grid item 12 is BoughtItem[11]. Purchases, diamonds and language
 * are static, and building the map clears the purchases. A test that starts with a bought booster
 * must therefore build the map first.
 */
#include "tests/meta/MetaFixture.h"

#include "meta/ItemShop.h"

namespace {

class BoosterShopTest : public MetaFixture {
protected:
    // Skips the build when the map already stands, because building again would wipe any
    // BoughtItem a test has set.
    DialogShop* OpenShop()
    {
        if (!built) BuildMap();
        DialogShop::Current()->ShowDialog();
        Seconds(0.6f);
        return DialogShop::Current();
    }
};

TEST_F(BoosterShopTest, TheShopOpensOnBooster0AndShowsThePriceOfTheOneSelected)
{
    OpenShop();
    // IdItem counts from 1, so 1 here is booster 0.
    EXPECT_EQ(DialogShop::IdItem, 1);
    EXPECT_EQ(Text("DialogShop/Main/BgRight/Buy/Price"), "2");
    EXPECT_EQ(Text("DialogShop/Main/BgRight/Name"), "Super Seeds");
    EXPECT_TRUE(Active("DialogShop/Main/BgLeft/Scroll View/Grid/1/Select"));
    EXPECT_TRUE(Active("DialogShop/Main/BgRight/Icon/IconItem"));

    Tap("DialogShop/Main/BgLeft/Scroll View/Grid/4");
    Frame();
    EXPECT_EQ(DialogShop::IdItem, 4);
    EXPECT_EQ(DialogShop::Current()->price, 3);
    EXPECT_EQ(Text("DialogShop/Main/BgRight/Buy/Price"), "3");
    EXPECT_FALSE(Active("DialogShop/Main/BgLeft/Scroll View/Grid/1/Select"));
    EXPECT_TRUE(Active("DialogShop/Main/BgLeft/Scroll View/Grid/4/Select"));
    // The large icon is an ItemShop too, marked by isIcon, and its Id has to follow the selection.
    auto* icon = At("DialogShop/Main/BgRight/Icon/IconItem")->GetComponent<ItemShop>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Id, 4);
    EXPECT_TRUE(icon->isIcon);
}

TEST_F(BoosterShopTest, Booster11BoughtWithExactlyItsPriceLeavesNothingAndShowsItsTickOnce)
{
    // Exactly the price of booster 11, so the purchase must go through at equality and leave 0.
    VariableSystem::diamond = 3;
    OpenShop();
    Tap("DialogShop/Main/BgLeft/Scroll View/Grid/12");
    Frame();
    Tap("DialogShop/Main/BgRight/Buy");
    EXPECT_EQ(VariableSystem::diamond, 0);
    EXPECT_TRUE(DialogShop::BoughtItem[11]);
    EXPECT_TRUE(Active("DialogShop/Main/BgLeft/Scroll View/Grid/12/Bought"));
    EXPECT_FALSE(Active("DialogShop/Main/BgRight/Buy"));
    EXPECT_TRUE(Active("DialogShop/Main/BgRight/SubDiamond"));
    EXPECT_EQ(Text("DialogShop/Main/BgRight/SubDiamond/Label"), "-3");
    // Adds up the flags to show that no other booster was marked along with this one.
    int bought = 0;
    for (bool b : DialogShop::BoughtItem) bought += b;
    EXPECT_EQ(bought, 1);

    // However the buy is asked for again, a bought booster is not paid twice.
    VariableSystem::diamond = 9;
    // The button is hidden by now, so the handler is called directly. With 9 diamonds against a
    // price of 3, only the bought flag can be what stops a second payment.
    DialogShop::Current()->BuyButton();
    EXPECT_EQ(VariableSystem::diamond, 9);
}

TEST_F(BoosterShopTest, TooFewDiamondsBuyNothing)
{
    VariableSystem::diamond = 2;
    OpenShop();
    // Grid item 10 is booster 9, which costs more than the 2 diamonds held. A refused purchase
    // must leave both the balance and the flag alone.
    Tap("DialogShop/Main/BgLeft/Scroll View/Grid/10");
    Frame();
    Tap("DialogShop/Main/BgRight/Buy");
    EXPECT_EQ(VariableSystem::diamond, 2);
    EXPECT_FALSE(DialogShop::BoughtItem[9]);
}

TEST_F(BoosterShopTest, BoostersBoughtBeforeAreTickedAndTheBuyButtonFollowsTheSelection)
{
    // Has to come before the flag is set, since building the map clears BoughtItem.
    BuildMap();
    // Bought on this map, from an earlier opening or a gift.
    DialogShop::BoughtItem[5] = true;
    OpenShop();
    EXPECT_TRUE(Active("DialogShop/Main/BgLeft/Scroll View/Grid/6/Bought"));
    EXPECT_TRUE(Active("DialogShop/Main/BgRight/Buy")) << "booster 0 is selected and still for sale";
    Tap("DialogShop/Main/BgLeft/Scroll View/Grid/6");
    Frame();
    // The same button was showing for booster 0 a moment ago: it depends on the selected item, not
    // on whether anything was bought.
    EXPECT_FALSE(Active("DialogShop/Main/BgRight/Buy"));
}

TEST_F(BoosterShopTest, NamesAndDescriptionsInEveryLanguage)
{
    struct Case {
        const char* language;
        int booster;
        const char* name;
        const char* detail;
    };
    const Case cases[] = {
        {"English", 0, "Super Seeds", "Crops grow in 20% less time"},
        {"Chinese", 0, "超级种子", "减少20%的种植时间"},
        {"Vietnamese", 0, "Hạt giống siêu", "Giảm 20% thời gian trồng cây"},
        {"Chinese", 16, "天气礼物", "如果客户收到天气礼物，可在账单上增加50%"},
        {"Vietnamese", 11, "Thợ máy", "Máy móc không bị hỏng trong quá trình sản xuất"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.booster));
        // Name and Detail read the language at each call, so switching it needs no reload.
        VariableSystem::language = c.language;
        EXPECT_EQ(DialogShop::Name(c.booster), c.name);
        EXPECT_EQ(DialogShop::Detail(c.booster), c.detail);
    }
    VariableSystem::language = "English";
    for (int booster = 0; booster < DialogShop::BoosterCount; booster++) {
        for (const char* language : {"English", "Vietnamese", "Chinese"}) {
            VariableSystem::language = language;
            EXPECT_FALSE(DialogShop::Name(booster).empty()) << language << " " << booster;
            EXPECT_FALSE(DialogShop::Detail(booster).empty()) << language << " " << booster;
        }
    }
    VariableSystem::language = "English";
}

TEST_F(BoosterShopTest, BuildingTheMapMakesTheBoostersAfresh)
{
    DialogShop::BoughtItem[3] = true;
    MissionPowerUp::MoreTime = true;
    BuildMap();
    EXPECT_FALSE(DialogShop::BoughtItem[3]);
    EXPECT_TRUE(MissionPowerUp::MoreTime) << "power-ups are kept for the next mission";
    // Building the map does not reset power-ups, so the test has to put this one back itself.
    MissionPowerUp::MoreTime = false;
}

} // namespace
