/*
 * Plays the town's media agency through its building, panel and timer, the way a player touches
 * them. The fixture writes mission, staff and product data into shared static state first and then
 * opens the town on it. A bought campaign is followed from payment, through the busy flag
 * townsBusy[2] and the running timer, to the result popup and the customers it brings. The other
 * two tests cover too little money and a locked type, where neither money nor the busy flag may
 * change.
 */
#include <gtest/gtest.h>

#include "core/PanelChangeDolarController.h"
#include "tests/town/TownFixture.h"
#include "town/MutilmediaController.h"
#include "town/TimerController.h"

namespace {

class CampaignPanelTest : public TownFixture {
protected:
    void SetUp() override
    {
        TownFixture::SetUp();
        VariableSystem::mission = 18;
        MissionData::targetCommon.maxCustomer = 40;
        MissionData::townDataMission.buildingsOpen = {0, 2, 4};
        MissionData::townDataMission.typesMedia = {0};
        HiredStaff({1, 2, 3});
        Products({{7, 30, 50}, {8, 30, 50}});
        OpenRealTown();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use shop
        // without checking it again.
        ASSERT_NE(shop, nullptr);
        ShopCenterScript::maxCustomer = 40;
    }
};

TEST_F(CampaignPanelTest, ABoughtCampaignEndsInAResultAndItsCustomersComeToTheStore)
{
    CommonObjectScript::dollar = 1000;
    Tap("Town/Buildings/Mutilmedia");
    Seconds(0.5f);
    ASSERT_TRUE(UiPanel("PanelMutilmedia")->activeInHierarchy());
    Tap("UI Root/PanelMutilmedia/Main/Data/BtnApply");
    // The campaign costs 300, so 1000 falls to 700. The busy flag and the timer must be there
    // right after payment, while the panel is still open.
    EXPECT_EQ(CommonObjectScript::dollar, 700);
    EXPECT_TRUE(TownScenesController::townsBusy[2]);
    ASSERT_EQ(TimerController::Running().size(), 1u);
    EXPECT_EQ(TimerController::Running()[0]->gameObject().name(), "TimerMutilMedia");
    // A second touch of the same panel buys nothing more.
    Tap("UI Root/PanelMutilmedia/Main/Data/BtnApply");
    EXPECT_EQ(CommonObjectScript::dollar, 700);
    Tap("UI Root/PanelMutilmedia/Main/BtnClose");
    Seconds(0.5f);
    EXPECT_FALSE(UiPanel("PanelMutilmedia")->activeInHierarchy());
    // While it runs the agency does not open.
    Tap("Town/Buildings/Mutilmedia");
    Seconds(0.5f);
    EXPECT_FALSE(UiPanel("PanelMutilmedia")->activeInHierarchy());

    // Just before the day is over the queues are emptied, so the campaign's customers
    // are the ones counted.
    CommonObjectScript::maxTimeOfMission = 100;
    Seconds(22);
    ASSERT_EQ(engine::Object::Find("UI Root/MutilmediaResult"), nullptr);
    for (int r = 0; r < ShopCenterScript::rows; ++r) shop->ClearRow(r);
    ShopCenterScript::bonusCustomer = 0;
    Seconds(2.5f);
    engine::Object* popup = engine::Object::Find("UI Root/MutilmediaResult");
    ASSERT_NE(popup, nullptr);
    auto* result = popup->GetComponent<MultimediaResultController>();
    EXPECT_GE(result->result, 10);
    EXPECT_LE(result->result, 20);
    // The result lies between 10 and 20 but is never 19: 18 and 20 pass here, 19 does not.
    EXPECT_NE(result->result, 19);
    // The extra customers arrive at once: nothing is owed any more and they queue.
    EXPECT_EQ(ShopCenterScript::bonusCustomer, 0);
    // Integer division rounds the share down: a result of 13 gives 40 * 13 / 100 = 5 customers,
    // and 20 gives 8. It is a lower bound, so a longer queue also passes.
    EXPECT_GE(Waiting(), 40 * result->result / 100);
    EXPECT_TRUE(CreatTownScenesController::isDenyContinue);
    Tap("UI Root/MutilmediaResult/Main/BtnOK");
    Seconds(0.5f);
    EXPECT_EQ(engine::Object::Find("UI Root/MutilmediaResult"), nullptr);
    EXPECT_FALSE(TownScenesController::townsBusy[2]);
    EXPECT_FALSE(CreatTownScenesController::isDenyContinue);
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
}

TEST_F(CampaignPanelTest, ShortMoneyClosesThePanelAndOffersTheShortfall)
{
    CommonObjectScript::dollar = 120;
    Tap("Town/Buildings/Mutilmedia");
    Seconds(0.5f);
    Tap("UI Root/PanelMutilmedia/Main/Data/BtnApply");
    Seconds(0.5f);
    EXPECT_EQ(CommonObjectScript::dollar, 120);
    EXPECT_FALSE(TownScenesController::townsBusy[2]);
    EXPECT_TRUE(TimerController::Running().empty());
    EXPECT_FALSE(UiPanel("PanelMutilmedia")->activeInHierarchy());
    ASSERT_TRUE(common->panelChangeDolar->activeInHierarchy());
    // coinNeed carries what is missing, not the price: 300 - 120 = 180.
    EXPECT_EQ(common->panelChangeDolar->GetComponent<PanelChangeDolarController>()->coinNeed, 180);
}

TEST_F(CampaignPanelTest, ALockedTypeNamesItsMissionAndSellsNothing)
{
    CommonObjectScript::dollar = 5000;
    Tap("Town/Buildings/Mutilmedia");
    Seconds(0.5f);
    Tap("UI Root/PanelMutilmedia/Main/Types/Type4");
    EXPECT_FALSE(Active("UI Root/PanelMutilmedia/Main/Data"));
    engine::Object* lock = engine::Object::Find("UI Root/PanelMutilmedia/Main/Lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->GetComponent<engine::Label>()->text, TownScenesController::Text("Unlock") + "68");
    // The button lies in the hidden Data block, so the handler is called directly to show that it
    // refuses a locked type by itself.
    MutilmediaController::Current()->Apply_Click();
    EXPECT_EQ(CommonObjectScript::dollar, 5000);
    EXPECT_FALSE(TownScenesController::townsBusy[2]);
}

} // namespace
