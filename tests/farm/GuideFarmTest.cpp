// The farm guide on a real farm floor, from a step file written for the test: a step that
// only talks moves on with a tap on the panel, one with a circle waits for its touch, "xxx"
// hides the panel, and a step missing from the file offers the skip, which ends the tutorial.
#include <utility>

#include <nlohmann/json.hpp>

#include "core/HudArea.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/UiRoot.h"
#include "engine/Log.h"
#include "engine/StateRegistry.h"
#include "farm/GuideFarmScript.h"
#include "farm/PlantControlScript.h"
#include "presentation/PanelHelpController.h"
#include "presentation/PresentationBehaviours.h"
#include "tests/farm/FarmFixture.h"
#include "tests/help/DataWithFile.h"

class GuideFarmTest : public FarmFixture {
protected:
    void SetUp() override
    {
        FarmFixture::SetUp();
        RegisterPresentationBehaviours();
    }
    void TearDown() override
    {
        engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
        FarmFixture::TearDown();
    }
    // Mission 8's farm tutorial on 6, 3 and 2 fields; with steps, they stand for its step file.
    void StartEighthTutorial(const std::string& steps = "")
    {
        if (!steps.empty())
            engine::Resources::SetDataFolder(
                DataWithFile(std::filesystem::path(dir) / "data", "Farm/XMLFile/TextGuide8.xml", steps).string());
        FarmMission m;
        m.mission = 8;
        m.tutorial = true;
        m.fields = {{1, 6, 1}, {2, 3, 1}, {3, 2, 1}};
        Start(m);
    }
    static GuideFarmScript* Guide() { return GuideFarmScript::Current(); }
    static PanelHelpController* Panel() { return Guide() ? Guide()->panelHelp : nullptr; }
    static bool HudOpen()
    {
        engine::Object* farm = engine::Object::Find("CommonObject/Btn_Farm");
        return farm && farm->GetComponent<engine::Button>()->interactable;
    }
};

TEST_F(GuideFarmTest, StepsTalkWaitForTheirTouchAndAMissingOneOffersTheSkip)
{
    StartEighthTutorial(R"(
<TextGuide>
  <Step id="1" textE="One" textV="Một" textC="一"/>
  <Step id="2" textE="Two" textV="Hai" textC="二"><hand at="UI Root/PanelPlant/cell8" ranger="1"/></Step>
  <Step id="3" textE="xxx" textV="xxx" textC="xxx"><hand at="UI Root/PanelPlant/cell8" ranger="1"/></Step>
</TextGuide>)");
    ASSERT_NE(Guide(), nullptr);
    ASSERT_NE(Panel(), nullptr);
    Frame();
    EXPECT_EQ(Guide()->indexGuide, 1);
    EXPECT_TRUE(Panel()->isView);
    EXPECT_EQ(Panel()->textView, "Một");
    EXPECT_FALSE(HudOpen());
    ASSERT_TRUE(Tap("PanelHelp/BtnNext"));
    Frame();
    EXPECT_EQ(Guide()->indexGuide, 2);
    EXPECT_EQ(Panel()->textView, "Hai");
    ASSERT_NE(engine::Object::Find("GuideFarmController/Circle/CircleHelp"), nullptr);
    // The step asks for the cell: the panel's taps and other cells leave it where it is.
    ASSERT_TRUE(Tap("PanelHelp/BackGroundLabel"));
    ASSERT_TRUE(Tap("UI Root/PanelPlant/cell9"));
    Frame();
    EXPECT_EQ(Guide()->indexGuide, 2);
    ASSERT_TRUE(Tap("UI Root/PanelPlant/cell8"));
    Frame();
    EXPECT_EQ(Guide()->indexGuide, 3);
    EXPECT_EQ(CommonObjectScript::indexGuide, 3);
    // "xxx": the panel is hidden, the circle stays.
    EXPECT_FALSE(Panel()->isView);
    EXPECT_NE(engine::Object::Find("GuideFarmController/Circle/CircleHelp"), nullptr);
    EXPECT_TRUE(Panel()->skipReason.empty());
    // The unlock offer's OK moves on to a step the file lacks.
    if (auto* plant = engine::Object::Find("UI Root/PanelPlant")->GetComponent<PlantControlScript>()) plant->NextGuideText();
    Frame();
    EXPECT_EQ(Guide()->indexGuide, 4);
    EXPECT_NE(Panel()->skipReason.find("missing"), std::string::npos) << Panel()->skipReason;
    ASSERT_TRUE(Panel()->skipButton->activeSelf());
    const int lines = engine::Log::Count(engine::Log::Level::Info);
    ASSERT_TRUE(Tap("PanelHelp/Skip"));
    Frame();
    Frame();
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Info), lines + 1);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_EQ(engine::Object::Find("PanelHelp"), nullptr);
    EXPECT_EQ(engine::Object::Find("CircleHelp"), nullptr);
    EXPECT_FALSE(CommonObjectScript::isGuide);
    ASSERT_GE(VariableSystem::guidedLevels.size(), 8u);
    EXPECT_TRUE(VariableSystem::guidedLevels[7]);
    EXPECT_TRUE(HudOpen());
}

// The farm tutorial runs only where its steps are written; elsewhere the mission leaves
// tutorial mode (its clock runs) and records nothing, so the tutorial still comes later.
TEST_F(GuideFarmTest, AMissionWhoseFarmStepsAreNotWrittenLeavesTutorialModeAndRecordsNothing)
{
    // Every tutorial mission has its farm steps: two are taken here as not written.
    for (const auto& [mission, farmWritten] : {std::pair{3, false}, std::pair{26, false}}) {
        SCOPED_TRACE(mission);
        GuideRules::farmTutorialBuilt = farmWritten;
        engine::World::Get().Clear();
        ResetStatics();
        FarmMission m;
        m.mission = mission;
        Start(m);
        // Start(m) marks the tutorial done; this mission's is not.
        VariableSystem::guidedLevels.assign(static_cast<std::size_t>(mission), false);
        CommonObjectScript::isGuide = true;
        CommonObjectScript::indexGuide = 1;
        engine::SceneManager::LoadSceneNow("Farm");
        Frame();
        EXPECT_EQ(Guide(), nullptr);
        EXPECT_FALSE(CommonObjectScript::isGuide);
        EXPECT_FALSE(VariableSystem::guidedLevels[static_cast<std::size_t>(mission - 1)]);
    }
    GuideRules::farmTutorialBuilt = true;
}

// A script moves the farm guide to a step with `set help.farmStep`; without a guide the write
// is refused.
TEST_F(GuideFarmTest, AScriptSetsTheGuidesStep)
{
    StartEighthTutorial();
    ASSERT_NE(Guide(), nullptr);
    Frame();
    std::string error;
    ASSERT_TRUE(engine::StateRegistry::Set("help.farmStep", nlohmann::json(3), &error)) << error;
    Frame();
    EXPECT_EQ(engine::StateRegistry::Get("help.farmStep").value_or(nlohmann::json(0)), 3);
    EXPECT_EQ(CommonObjectScript::indexGuide, 3);
    EXPECT_EQ(Panel()->textView, "Mở ô này tốn một viên kim cương. Chạm Đồng ý.");
    EXPECT_FALSE(engine::StateRegistry::Set("help.storeStep", nlohmann::json(2), &error));
    EXPECT_NE(error.find("no guide runs"), std::string::npos) << error;
}

// A hand near the right or bottom edge turns round to stay on screen; circles on a dialog
// drawn above the guide are lifted over it, and a step without them puts the guide back.
TEST_F(GuideFarmTest, HandsStayOnScreenAndCirclesOnADialogDrawAboveIt)
{
    StartEighthTutorial(R"(
<TextGuide>
  <Step id="1" textE="One" textV="Một" textC="一"/>
  <Step id="2" textE="Field" textV="Ruộng" textC="田"><hand at="UI Root/PanelPlant/cell8" ranger="1"/></Step>
  <Step id="3" textE="Factory" textV="Nhà máy" textC="工厂"><hand at="CommonObject/Btn_Factory" ranger="1"/></Step>
  <Step id="4" textE="Storage" textV="Kho" textC="仓库"><hand at="CommonObject/Btn_Storage" ranger="1"/></Step>
  <Step id="5" textE="Dialog" textV="Hộp" textC="框"><hand at="Dialog/Ok" ranger="1"/></Step>
  <Step id="6" textE="Edge" textV="Mép" textC="边"><hand at="620;0" ranger="1"/></Step>
  <Step id="7" textE="Done" textV="Xong" textC="完"/>
</TextGuide>)");
    ASSERT_NE(Guide(), nullptr);
    engine::Object* dialog = engine::Object::Create("Dialog");
    dialog->AddComponent<engine::UiRoot>()->sortingOrder = 300;
    engine::Object* ok = engine::Object::Create("Ok", dialog);
    ok->AddComponent<engine::Image>()->size = {100, 100};
    ok->AddComponent<engine::Button>();
    Frame();
    const int ownOrder = Guide()->GetComponent<engine::UiRoot>()->sortingOrder;
    ASSERT_LT(ownOrder, 300);
    struct Case {
        int step;
        float scaleX, scaleY;  // the hand's turn
        bool lifted;
    };
    const Case cases[] = {{2, 1, 1, false}, {3, 1, -1, false}, {4, 1, -1, false}, {5, 1, 1, true}, {6, -1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::string error;
        ASSERT_TRUE(engine::StateRegistry::Set("help.farmStep", nlohmann::json(c.step), &error)) << error;
        Frame();
        engine::Object* hand = engine::Object::Find("GuideFarmController/Circle/Hand");
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->transform.localScale.x, c.scaleX);
        EXPECT_EQ(hand->transform.localScale.y, c.scaleY);
        // The picture turns about the tip: its far corner stays inside the screen.
        const engine::Rect r = HudArea::Bounds(*hand);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, engine::Screen::kVirtualWidth);
        EXPECT_LE(r.y + r.h, engine::Screen::kVirtualHeight);
        const int order = Guide()->GetComponent<engine::UiRoot>()->sortingOrder;
        if (c.lifted)
            EXPECT_GT(order, 300);
        else
            EXPECT_EQ(order, ownOrder);
    }
    std::string error;
    ASSERT_TRUE(engine::StateRegistry::Set("help.farmStep", nlohmann::json(5), &error)) << error;
    Frame();
    ASSERT_TRUE(engine::StateRegistry::Set("help.farmStep", nlohmann::json(7), &error)) << error;
    Frame();
    EXPECT_EQ(Guide()->GetComponent<engine::UiRoot>()->sortingOrder, ownOrder);
}
