/*
 * Tests the village survey, in which chosen houses are talked to one after another and each
 * finished talk records a product as its answer. The survey keeps its state in static lists, and
 * an object advances the talks. Most tests switch that object off and advance it with Step, while
 * the one on the result button lets it run with the frames of the real town.
 */
#include <gtest/gtest.h>

#include "core/Lifecycle.h"
#include "engine/Animator.h"
#include "tests/town/TownFixture.h"
#include "town/VilageResearchController.h"

namespace {

class VilageSurveyTest : public TownFixture {
protected:
    VilageResearchController* survey = nullptr;
    void SetUp() override
    {
        TownFixture::SetUp();
        survey = VilageResearchController::Ensure();
        // Disabled so that time passes in the survey only through explicit Step calls, which makes
        // the end of a talk exact.
        survey->SetEnabled(false);
    }
};

TEST_F(VilageSurveyTest, AMissionThatOffersNoProductsLeavesTheAnswersEmpty)
{
    MissionData::townDataMission.itemsInShop.clear();
    ASSERT_TRUE(VilageResearchController::ChooseHouse(1));
    // Slightly more than one talk, so the talk is surely over. With no product to name, the house
    // still counts as finished and its answer is -1.
    survey->Step(VilageResearchController::talkSeconds + 0.1f);
    EXPECT_EQ(VilageResearchController::iDFinishTalk, (std::vector<int>{1}));
    EXPECT_EQ(VilageResearchController::iDProductResearch, (std::vector<int>{-1}));
    EXPECT_EQ(VilageResearchController::AnswerOf(1), -1);
}

TEST_F(VilageSurveyTest, AnsweredHousesWaitForTheNextResearchBeforeBeingAskedAgain)
{
    MissionData::townDataMission.itemsInShop = {9};
    EXPECT_TRUE(VilageResearchController::ChooseHouse(3));
    // Refused while the house is still waiting or talking; the check after Step shows that having
    // answered does not free it either. Only ResetVilage does.
    EXPECT_FALSE(VilageResearchController::ChooseHouse(3));
    survey->Step(VilageResearchController::talkSeconds);
    EXPECT_FALSE(VilageResearchController::ChooseHouse(3));
    VilageResearchController::ResetVilage();
    EXPECT_TRUE(VilageResearchController::ChooseHouse(3));
    // Read without another Step, so the answer is there although the second talk has not run.
    EXPECT_EQ(VilageResearchController::AnswerOf(3), 9);
}

TEST_F(VilageSurveyTest, TheLastAnswerGivenElsewhereFlashesTheResultButton)
{
    // Undoes the fixture's switch-off, because here the survey has to advance with the frames that
    // Seconds runs.
    survey->SetEnabled(true);
    MissionData::townDataMission.itemsInShop = {7};
    OpenRealTown();
    engine::Object* result = common->arrayButton[static_cast<std::size_t>(CommonObjectScript::Button::Result)];
    ASSERT_NE(result, nullptr);
    auto* animator = result->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    VilageResearchController::ChooseHouse(0);
    VilageResearchController::ChooseHouse(1);
    // Talks run one at a time, so after one talk and 0.2 s a single house has answered. The second
    // wait covers the other house.
    Seconds(VilageResearchController::talkSeconds + 0.2f);
    EXPECT_FALSE(animator->IsInState("Active")) << "one house is still to answer";
    Seconds(VilageResearchController::talkSeconds);
    EXPECT_TRUE(VilageResearchController::listIDHouseSelected.empty());
    EXPECT_TRUE(animator->IsInState("Active"));
}

TEST_F(VilageSurveyTest, TheSurveyIsForgottenWithTheMission)
{
    VilageResearchController::ChooseHouse(2);
    // Given a value other than its default, so the check below proves that it was put back to
    // "Town".
    VilageResearchController::nameScreenPre = "Store";
    Lifecycle::Raise(Lifecycle::MissionStarted);
    Frame();
    EXPECT_TRUE(VilageResearchController::listIDHouseSelected.empty());
    EXPECT_TRUE(VilageResearchController::listDenyClick.empty());
    EXPECT_EQ(VilageResearchController::nameScreenPre, "Town");
    EXPECT_FALSE(VilageResearchController::isCreat);
    EXPECT_EQ(engine::Object::Find(VilageResearchController::objectName), nullptr);
}

} // namespace
