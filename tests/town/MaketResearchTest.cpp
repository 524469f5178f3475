/*
 * Checks the market research office: choosing a form and an option, paying, and reading the
 * result. Most tests open the office through its building, use Choose and Apply, and follow the
 * purchase into a report popup, a separate panel or the village scene. The closed report is kept
 * in common->maketResearchResult and reopened by the result button, and a new purchase over it
 * needs a confirmation. townsBusy[3] marks research in progress, while the tutorial tests drive
 * the panel through the shared step counter countClickHelpPanel.
 */
#include <gtest/gtest.h>

#include "core/PanelChangeDolarController.h"
#include "engine/ScrollView.h"
#include "tests/town/TownFixture.h"
#include "town/MaketResearchController.h"
#include "town/MaketResearchResultController.h"
#include "town/TimerController.h"
#include "town/VilageResearchController.h"

namespace {

class MaketResearchTest : public TownFixture {
protected:
    void SetUp() override
    {
        TownFixture::SetUp();
        VariableSystem::mission = 21;
        MissionData::townDataMission.buildingsOpen = {0, 3, 4};
        MissionData::townDataMission.typesResearch = {0, 1, 2, 3};
        MissionData::townDataMission.itemsInShop = {7, 8};
        HiredStaff({1});
        // Product 9 is owned but has no demand, which lets the report test show that such products
        // are left out.
        Products({{7, 0, 40}, {8, 0, 20}, {9, 0, 0}});
        OpenRealTown();
        VilageResearchController::nameScreenPre = "Town";
    }
    // The assertion ends only this helper, so a test goes on with its next step even if the office
    // did not open.
    void OpenOffice()
    {
        Tap("Town/Buildings/MaketResearch");
        Seconds(0.5f);
        ASSERT_TRUE(UiPanel("PanelMaketResearch")->activeInHierarchy());
    }
    // Both arguments count from 0, but the option controls are named from 1: option 2 taps Item3,
    // while form 2 taps Form2. The default -1 leaves the option as it is.
    void Choose(int form, int option = -1)
    {
        Tap("UI Root/PanelMaketResearch/Main/Forms/Form" + std::to_string(form));
        if (option >= 0) Tap("UI Root/PanelMaketResearch/Main/Options/Item" + std::to_string(option + 1));
    }
    void Apply()
    {
        Tap("UI Root/PanelMaketResearch/Main/BtnApply");
        Seconds(0.6f);
    }
    bool ChangePanelUp() const { return common->panelChangeDolar->activeInHierarchy(); }
};

TEST_F(MaketResearchTest, APurchaseTakesItsPriceOnlyWhenBothPricesAreCovered)
{
    // Options 1 (250 money) and 3 (2 diamonds) of the specialist, and option 2 priced in
    // both here (400 money and 3 diamonds).
    auto& mixed = TownScenesController::ListMaketResearchItem[2];
    mixed.costCoin = 400;
    mixed.costDiamond = 3;
    struct Case {
        int option, dollar, diamond;
        bool bought, offered;  // offered: the change-money panel opens
        int shortfall;
    };
    const Case cases[] = {
        {1, 250, 0, true, false, 0},  {1, 100, 5, false, true, 150},
        {3, 5000, 2, true, false, 0}, {3, 5000, 1, false, false, 0},
        // Enough money but too few diamonds buys nothing and offers no exchange.
        {2, 1000, 1, false, false, 0}, {2, 300, 5, false, true, 100}, {2, 400, 3, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("option " + std::to_string(c.option) + " money " + std::to_string(c.dollar) + " diamonds " +
                     std::to_string(c.diamond));
        // A purchase in the previous row leaves the office busy, and a refused one may leave the
        // exchange panel up; both are undone so that each row starts alike.
        TownScenesController::townsBusy[3] = false;
        common->panelChangeDolar->SetActive(false);
        CommonObjectScript::dollar = c.dollar;
        VariableSystem::diamond = c.diamond;
        OpenOffice();
        Choose(0, c.option);
        Apply();
        EXPECT_EQ(TownScenesController::townsBusy[3], c.bought);
        EXPECT_EQ(ChangePanelUp(), c.offered);
        const auto& item = TownScenesController::ListMaketResearchItem[static_cast<std::size_t>(c.option)];
        // Both currencies are compared in every row, so a refused purchase that took just one of
        // its two prices would be caught.
        EXPECT_EQ(CommonObjectScript::dollar, c.bought ? c.dollar - item.costCoin : c.dollar);
        EXPECT_EQ(VariableSystem::diamond, c.bought ? c.diamond - item.costDiamond : c.diamond);
        if (c.offered) {
            EXPECT_EQ(common->panelChangeDolar->GetComponent<PanelChangeDolarController>()->coinNeed, c.shortfall);
        }
        // The result of a bought specialist report comes at once; it is put aside unread.
        Seconds(0.5f);
        if (engine::Object* popup = engine::Object::Find("UI Root/MaketResearchResult")) engine::Object::Destroy(popup);
        // The popup was destroyed rather than closed by its button, so the flag is cleared here by
        // hand.
        CreatTownScenesController::isDenyContinue = false;
        Frames(1);
    }
}

TEST_F(MaketResearchTest, LeavingTheTownWithThePanelOpenBuysNothing)
{
    CommonObjectScript::dollar = 1000;
    OpenOffice();
    Choose(0, 2);
    // Reloading the scene removes the panel without Apply or its close button being touched. The
    // choice already made must cost nothing and leave no timer or pause flag behind.
    engine::SceneManager::LoadSceneNow("Town");
    Frames(2);
    EXPECT_EQ(CommonObjectScript::dollar, 1000);
    EXPECT_FALSE(TownScenesController::townsBusy[3]);
    EXPECT_TRUE(TimerController::Running().empty());
    EXPECT_FALSE(CreatTownScenesController::isDenyContinue);
}

TEST_F(MaketResearchTest, TheTutorialAppliesAndClosesTheReportOnlyAtItsSteps)
{
    VariableSystem::mission = 11;
    TownScenesController::isHelp = true;
    CommonObjectScript::dollar = 1000;
    engine::Object* panel = UiPanel("PanelMaketResearch");
    // Shown directly instead of through the building, with the step then set by hand.
    panel->SetActive(true);
    Seconds(0.5f);
    TownScenesController::countClickHelpPanel = 5;
    // Money is plentiful and the panel's own initial selection will do, as the accepted Apply
    // below shows, so the refusal here comes from the step alone.
    Apply();
    EXPECT_TRUE(panel->activeInHierarchy()) << "not this step";
    EXPECT_EQ(CommonObjectScript::dollar, 1000);
    TownScenesController::countClickHelpPanel = 6;
    Apply();
    EXPECT_EQ(TownScenesController::countClickHelpPanel, 7);
    Seconds(0.5f);
    ASSERT_NE(engine::Object::Find("UI Root/MaketResearchResult"), nullptr);
    // Apply has moved the counter to 7, the step at which the report may close; it is put back to
    // 6 to show that closing is refused before that.
    TownScenesController::countClickHelpPanel = 6;
    Tap("UI Root/MaketResearchResult/Main/BtnClose");
    Seconds(0.5f);
    EXPECT_TRUE(Active("UI Root/MaketResearchResult")) << "the report stays until its step";
    TownScenesController::countClickHelpPanel = 7;
    Tap("UI Root/MaketResearchResult/Main/BtnClose");
    Seconds(0.5f);
    EXPECT_FALSE(Active("UI Root/MaketResearchResult"));
    EXPECT_EQ(TownScenesController::countClickHelpPanel, 8);
}

// Mission 11's steps in the panel: the specialist form at 4, its first option at 5, Apply at
// 6, each marked by the circle and hand; any other form or option does nothing then.
TEST_F(MaketResearchTest, TheResearchTutorialTakesOnlyTheFormAndOptionItsStepMarks)
{
    VariableSystem::mission = 11;
    TownScenesController::isHelp = true;
    engine::Object* panel = UiPanel("PanelMaketResearch");
    panel->SetActive(true);
    const std::string base = "UI Root/PanelMaketResearch/Main/";
    // True only if the control exists and carries both the circle and the hand; a missing control
    // counts as unmarked.
    auto marked = [&](const std::string& control) {
        engine::Object* o = engine::Object::Find(base + control);
        return o && o->FindChild("CircleHelp") && o->FindChild("HandHelp");
    };
    struct Case {
        int step;
        const char* touched;
        int stepAfter;
        const char* markedControl;
    };
    // The rows run in order on one open panel. Wrong touches keep both the step and the mark:
    // Form1 at step 4 leaves 4 and Form0 marked, while Form0 moves to 5 and marks Item1.
    const Case cases[] = {
        {4, "Forms/Form1", 4, "Forms/Form0"},     {4, "Options/Item1", 4, "Forms/Form0"},
        {4, "Forms/Form0", 5, "Options/Item1"},   {5, "Options/Item3", 5, "Options/Item1"},
        {5, "Forms/Form0", 5, "Options/Item1"},   {5, "Options/Item1", 6, "BtnApply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("step ") + std::to_string(c.step) + " " + c.touched);
        TownScenesController::countClickHelpPanel = c.step;
        // Gives the panel time to follow the new step before the touch.
        Seconds(0.1f);
        Tap(base + c.touched);
        Seconds(0.1f);
        EXPECT_EQ(TownScenesController::countClickHelpPanel, c.stepAfter);
        EXPECT_TRUE(marked(c.markedControl));
    }
    auto* research = panel->GetComponent<MaketResearchController>();
    EXPECT_EQ(research->idButtonItem, 0) << "the ignored option was not selected";
    // Outside the tutorial every form and option answers again, and nothing is marked.
    TownScenesController::isHelp = false;
    Tap(base + "Options/Item3");
    Seconds(0.1f);
    // idButtonItem counts from 0, so Item3 is 2.
    EXPECT_EQ(research->idButtonItem, 2);
    EXPECT_FALSE(marked("BtnApply"));
}

TEST_F(MaketResearchTest, AStoreOfManyProductsFillsAScrollingList)
{
    std::vector<ProductRow> rows;
    // Ids 7 to 22 make 16 products, each with demand, so none is left out of the report.
    for (int id = 7; id <= 22; ++id) rows.push_back({id, 0, 50});
    Products(rows);
    engine::Object* root = engine::Object::Find("UI Root");
    engine::Object* popup = engine::Templates::Instantiate(MaketResearchResultController::templatePath, root);
    ASSERT_NE(popup, nullptr);
    auto* result = popup->GetComponent<MaketResearchResultController>();
    // Equal limits leave no spread in the precision, and they are set before the popup is
    // activated.
    result->precisionMin = result->precisionMax = 100;
    popup->SetActive(true);
    Seconds(0.5f);
    ASSERT_EQ(result->shown.size(), 16u);
    // Looks two cells past the end: Cell0 to Cell15 must show, Cell16 and Cell17 must not.
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(Active("UI Root/MaketResearchResult/Main/List/Cells/Cell" + std::to_string(i)), i < 16) << i;
    auto* scroll = engine::Object::Find("UI Root/MaketResearchResult/Main/List")->GetComponent<engine::ScrollView>();
    EXPECT_TRUE(scroll->vertical);
    // A positive scroll range means the 16 lines are taller than the visible list.
    EXPECT_GT(scroll->MaxScroll().y, 0);
}

TEST_F(MaketResearchTest, TheSpecialistsResultComesAtOnceAndStaysAtHand)
{
    CommonObjectScript::dollar = 1000;
    OpenOffice();
    Choose(0, 1);
    Apply();
    Seconds(0.5f);
    engine::Object* popup = engine::Object::Find("UI Root/MaketResearchResult");
    ASSERT_NE(popup, nullptr);
    auto* result = popup->GetComponent<MaketResearchResultController>();
    EXPECT_GE(result->ratio, 60);
    EXPECT_LE(result->ratio, 79);
    // 9 asks nothing, so two lines: 7 first (the larger demand).
    ASSERT_EQ(result->shown.size(), 2u);
    EXPECT_EQ(result->shown[0].iDProduct, 7);
    // The report scales the true demand of 40 by the ratio and rounds down: a ratio of 65 gives
    // 26, and 79 gives 31.
    EXPECT_EQ(result->shown[0].percentProduct, 40 * result->ratio / 100);
    EXPECT_TRUE(Active("UI Root/MaketResearchResult/Main/List/Cells/Cell1"));
    EXPECT_FALSE(Active("UI Root/MaketResearchResult/Main/List/Cells/Cell2"));

    Tap("UI Root/MaketResearchResult/Main/BtnClose");
    Seconds(0.5f);
    EXPECT_FALSE(TownScenesController::townsBusy[3]);
    // Closing hides the popup and hands the same object to common instead of destroying it, which
    // lets the result button show it again unchanged.
    EXPECT_EQ(common->maketResearchResult, popup);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(common->arrayButton[static_cast<std::size_t>(CommonObjectScript::Button::Result)]->activeSelf());

    // The result button shows it again, as it was.
    Tap("CommonObject/Btn_Result");
    Seconds(0.5f);
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_EQ(result->shown.size(), 2u);
}

TEST_F(MaketResearchTest, ANewResearchOverAHeldResultAsksFirstAndCancelKeepsIt)
{
    CommonObjectScript::dollar = 1000;
    OpenOffice();
    Choose(0, 0);
    Apply();
    Seconds(0.5f);
    Tap("UI Root/MaketResearchResult/Main/BtnClose");
    Seconds(0.5f);
    engine::Object* held = common->maketResearchResult;
    ASSERT_NE(held, nullptr);
    // Noted after the first purchase, so the later checks do not depend on what that one cost.
    const int money = CommonObjectScript::dollar;

    OpenOffice();
    Choose(0, 1);
    Apply();
    ASSERT_TRUE(Active("UI Root/PanelComfirmApply"));
    Tap("UI Root/PanelComfirmApply/Main/BtnCancel");
    Seconds(0.5f);
    EXPECT_FALSE(Active("UI Root/PanelComfirmApply"));
    EXPECT_EQ(CommonObjectScript::dollar, money);
    EXPECT_EQ(common->maketResearchResult, held);
    // Cancel has to leave the office free and the pause flag down, or it could not be opened again
    // just below.
    EXPECT_FALSE(TownScenesController::townsBusy[3]);
    EXPECT_FALSE(CreatTownScenesController::isDenyContinue);

    OpenOffice();
    Choose(0, 1);
    Apply();
    Tap("UI Root/PanelComfirmApply/Main/BtnOK");
    Seconds(0.6f);
    // The price is taken once the player confirms: 250 for option 1, and nothing for the earlier
    // cancelled attempt.
    EXPECT_EQ(CommonObjectScript::dollar, money - 250);
    engine::Object* fresh = engine::Object::Find("UI Root/MaketResearchResult");
    ASSERT_NE(fresh, nullptr);
    Tap("UI Root/MaketResearchResult/Main/BtnClose");
    Seconds(0.5f);
    // The new report takes the held one's place once it has been closed in its turn.
    EXPECT_EQ(common->maketResearchResult, fresh);
}

TEST_F(MaketResearchTest, TestingOpensItsOwnPanelThatClosesBackToTheTown)
{
    OpenOffice();
    // This form is applied without choosing an option.
    Choose(3);
    Apply();
    ASSERT_TRUE(Active("UI Root/MaketPopup"));
    EXPECT_TRUE(CreatTownScenesController::isDenyContinue);
    const std::string title = engine::Object::Find("UI Root/MaketPopup/Main/Title")->GetComponent<engine::Label>()->text;
    // The same index, 3, selects the form and its entry in MaketResearchInforType.
    EXPECT_EQ(title, TownScenesController::MaketResearchInforType[3].name);
    Tap("UI Root/MaketPopup/Main/BtnOK");
    Seconds(0.5f);
    EXPECT_FALSE(Active("UI Root/MaketPopup"));
    EXPECT_FALSE(CreatTownScenesController::isDenyContinue);
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
}

TEST_F(MaketResearchTest, TheVillageTripAsksHousesInTurnAndReturnsToTheTown)
{
    OpenOffice();
    Choose(2);
    Apply();
    Seconds(2);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "VilageResearch");
    // common is still in use after the scene change, so it must outlive the town scene.
    EXPECT_EQ(common->typeReasearch, 1);
    // The same house twice counts once; houses answer first chosen first, 4 s each.
    Tap("Vilage/Houses/House2");
    Tap("Vilage/Houses/House2");
    Tap("Vilage/Houses/House0");
    EXPECT_EQ(VilageResearchController::listIDHouseSelected, (std::vector<int>{2, 0}));
    // Just over one answer of 4 s: house 2 has finished and shows its product, while house 0,
    // second in the queue, is still talking. After another 4.2 s both are done.
    Seconds(4.2f);
    EXPECT_EQ(VilageResearchController::iDFinishTalk, (std::vector<int>{2}));
    EXPECT_TRUE(Active("Vilage/Frames/Frame2/Product"));
    EXPECT_TRUE(Active("Vilage/Frames/Frame0/Talk"));
    Seconds(4.2f);
    EXPECT_EQ(VilageResearchController::iDFinishTalk, (std::vector<int>{2, 0}));
    // Answers may name 7 or 8, the products in itemsInShop; product 9, which is not in that list
    // and has no demand, must not come up.
    for (int product : VilageResearchController::iDProductResearch) EXPECT_TRUE(product == 7 || product == 8);

    Tap("Vilage/BtnBack");
    Seconds(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Town");
    EXPECT_FALSE(CreatTownScenesController::isDenyContinue);
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
    // The result button takes the player back to the survey and its answers.
    Tap("CommonObject/Btn_Result");
    Seconds(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "VilageResearch");
    // The scene was loaded anew, so the answers have to be kept outside its objects for the frame
    // of house 2 to show its product again.
    EXPECT_TRUE(Active("Vilage/Frames/Frame2/Product"));
}

} // namespace
