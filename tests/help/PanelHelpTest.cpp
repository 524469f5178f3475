// The factory's help panel on a real factory floor: the lines it shows as the step moves,
// and the skip that keeps a broken or stuck tutorial from trapping the player.
#include <filesystem>

#include "core/HudArea.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/TouchableCheck.h"
#include "engine/Camera2D.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "help/CreatAndControlPanelHelp.h"
#include "help/HelpRegistration.h"
#include "presentation/FactoryTexts.h"
#include "presentation/HandTapHelpController.h"
#include "presentation/New1FontRead.h"
#include "presentation/PanelHelpController.h"
#include "presentation/PresentationBehaviours.h"
#include "tests/factory/FactoryFloorFixture.h"
#include "tests/help/DataWithFile.h"

namespace fs = std::filesystem;


class PanelHelpTest : public FactoryFloorFixture {
protected:
    void SetUp() override
    {
        FactoryFloorFixture::SetUp();
        RegisterPresentationBehaviours();
        engine::SceneManager::Register("Factory", [] {
            engine::Templates::Instantiate(CommonObjectScript::templatePath);
            BuildFactoryFloor();
            BuildFactoryHelp();
        });
        VariableSystem::language = "English";
    }
    void TearDown() override
    {
        engine::Resources::SetDataFolder(TILLMART_DATA_DIR);
        FactoryFloorFixture::TearDown();
    }

    static PanelHelpController* Panel()
    {
        engine::Object* o = Find("PanelHelp");
        return o ? o->GetComponent<PanelHelpController>() : nullptr;
    }
    void TapPanel() { Tap("PanelHelp/BtnNext"); }
    static bool Offered() { return Panel() && !Panel()->skipReason.empty() && Panel()->skipButton->activeSelf(); }

    // Taps the skip and checks the tutorial is over and remembered, with one log line.
    void SkipEndsTheTutorial(int mission)
    {
        const int before = engine::Log::Count(engine::Log::Level::Info);
        Tap("PanelHelp/Skip");
        Frames(2);
        EXPECT_EQ(engine::Log::Count(engine::Log::Level::Info), before + 1);
        EXPECT_NE(engine::Log::LastLine().find("tutorial skipped"), std::string::npos) << engine::Log::LastLine();
        EXPECT_FALSE(FactoryScenesController::isHelp);
        EXPECT_FALSE(CommonObjectScript::isGuide);
        ASSERT_GE(VariableSystem::guidedLevels.size(), static_cast<std::size_t>(mission));
        EXPECT_TRUE(VariableSystem::guidedLevels[static_cast<std::size_t>(mission - 1)]);
        EXPECT_EQ(CreatAndControlPanelHelp::Line(), "");
        EXPECT_FALSE(Panel()->skipButton->activeSelf());
        // The player has the HUD back.
        EXPECT_TRUE(Find("CommonObject/Btn_Farm")->GetComponent<engine::Button>()->interactable);
    }
};

TEST_F(PanelHelpTest, MissionOneReadsItsFirstLinesByTappingThePanelThenHidesIt)
{
    Enter(1, true);
    ASSERT_TRUE(FactoryScenesController::isHelp);
    ASSERT_NE(Panel(), nullptr);
    Frames(1);
    const auto& lines = FactoryScenesController::ListTextIntroduce;
    EXPECT_EQ(CreatAndControlPanelHelp::Line(), lines[0]);
    // Only the factory is taught: the HUD waits.
    EXPECT_FALSE(Find("CommonObject/Btn_Farm")->GetComponent<engine::Button>()->interactable);
    for (int tap = 1; tap <= 2; ++tap) {
        TapPanel();
        Frames(1);
        EXPECT_EQ(FactoryFloorHelp::Step(), tap);
        EXPECT_EQ(CreatAndControlPanelHelp::Line(), lines[static_cast<std::size_t>(tap)]);
    }
    TapPanel();
    Frames(1);
    EXPECT_EQ(FactoryFloorHelp::Step(), 3);
    EXPECT_FALSE(Panel()->isView);
    EXPECT_FALSE(Offered());
}

TEST_F(PanelHelpTest, TheHoldStepsShowTheTapAndHoldHandWithItsCaption)
{
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        engine::World::Get().Clear();
        VariableSystem::language = language;
        Enter(1, true);
        Frames(1);
        for (int tap = 0; tap < 3; ++tap) {
            TapPanel();
            Frames(1);
        }
        Tap("ButtonBG/5");
        Frames(2);
        ASSERT_EQ(FactoryFloorHelp::Step(), 4);
        engine::Object* hand = Find("ButtonBG/5/buttonView/Button0/HandTapHelp");
        ASSERT_NE(hand, nullptr);
        ASSERT_NE(hand->GetComponent<HandTapHelpController>(), nullptr) << "made from Help/HandTapHelp";
        const HandTapHelpController* controller = hand->GetComponent<HandTapHelpController>();
        ASSERT_NE(controller->tapAndHoldLabel, nullptr);
        EXPECT_EQ(controller->tapAndHoldLabel->value, FactoryTexts::Text("TAPANDHOLD"));
        EXPECT_EQ(controller->tapAndHoldLabel->value, std::string(language) == "English" ? "Tap and hold" : "点击并按住");
        // Held past the hint, the step moves on and the hand goes.
        Tap("ButtonBG/5/buttonView/Button0", 20);
        Frames(2);
        EXPECT_EQ(FactoryFloorHelp::Step(), 6);
        EXPECT_EQ(Find("ButtonBG/5/buttonView/Button0/HandTapHelp"), nullptr);
    }
    VariableSystem::language = "English";
}

TEST_F(PanelHelpTest, AGuideOnTheLeftTurnsTheSpeechBoxToFaceHer)
{
    Enter(8, true);
    Frames(1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->orientationPanel, "LeftToRight");
    const engine::Transform& box = Find("PanelHelp/BackGroundLabel")->transform;
    EXPECT_LT(box.localPosition.x, 0);
    EXPECT_FLOAT_EQ(box.localScale.x, -1);
    EXPECT_LT(Find("PanelHelp/Girl")->transform.localPosition.x, box.localPosition.x);
}

// Wherever the panel stands it keeps inside the band between the HUD's rows, clear of the
// HUD's pieces, and it leaves the side asked for only while a circle lies under it there.
TEST_F(PanelHelpTest, ThePanelKeepsClearOfTheHudAndOfTheStepsCircles)
{
    Enter(8, true);
    Frames(1);
    ASSERT_NE(Panel(), nullptr);
    ASSERT_EQ(Panel()->orientationPanel, "LeftToRight");
    Panel()->OfferSkip("shown for the test");
    engine::Object* warn = Find("CommonObject/Btn_Storage/Warn");
    ASSERT_NE(warn, nullptr);
    auto* ring = warn->GetComponent<engine::Widget>();
    engine::Object* circle = engine::Object::Create("CircleHelp");
    circle->AddComponent<engine::Image>()->size = {40, 40};
    struct Case {
        const char* name;
        bool shown;
        engine::Vec2 at;  // UI pixels, the screen's middle at 0,0
        const char* placement;
    };
    const Case cases[] = {
        {"no circle", false, {0, 0}, "LeftToRight"},
        {"a circle clear of the panel", true, {0, 150}, "LeftToRight"},
        {"a circle under the speech box on the left", true, {-250, -160}, "RightToLeft"},
        {"a circle under the girl on the left", true, {-580, -100}, "RightToLeft"},
        {"a circle under both bottom places", true, {0, -160}, "Top"},
        {"the circle gone", false, {0, -160}, "LeftToRight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        circle->SetActive(c.shown);
        circle->transform.localPosition = {c.at.x, c.at.y, 0};
        Frames(1);
        EXPECT_EQ(Panel()->placement(), c.placement);
        // The storage's warning ring up: the bottom row at its tallest.
        engine::Color seen = ring->color();
        seen.a = 1;
        ring->SetColor(seen);
        const engine::Rect band = HudArea::Band();
        const std::vector<engine::Rect> hud = HudArea::AllPieces();
        ASSERT_GT(band.h, 0);
        ASSERT_FALSE(hud.empty());
        for (const char* piece : {"Girl", "BackGroundLabel", "BtnNext", "Skip"}) {
            SCOPED_TRACE(piece);
            const engine::Rect r = HudArea::Bounds(*Find(std::string("PanelHelp/") + piece));
            ASSERT_GT(r.w, 0);
            EXPECT_TRUE(engine::TouchableCheck::Inside(r, band)) << engine::TouchableCheck::Describe(r);
            for (const engine::Rect& h : hud)
                EXPECT_FALSE(engine::TouchableCheck::Overlap(r, h))
                    << engine::TouchableCheck::Describe(r) << " over " << engine::TouchableCheck::Describe(h);
        }
    }
    engine::Object::Destroy(circle);
}

// A step whose line the step file lacks: the panel says nothing and offers the skip.
TEST_F(PanelHelpTest, ALineMissingFromTheStepFileOffersTheSkip)
{
    const fs::path root = DataWithFile(fs::path(dir) / "data", "Factory/XMLFile/IntroduceFactoryEng.xml",
                                       "<IntroduceFactory><Level mission=\"8\">"
                                       "<Line text=\"Tap the locked place.\"/></Level></IntroduceFactory>");
    engine::Resources::SetDataFolder(root.string());
    Enter(8, true);
    Frames(1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(CreatAndControlPanelHelp::Line(), "Tap the locked place.");
    EXPECT_FALSE(Offered());
    // The unlock is done; the next step wants the file's second line.
    FactoryFloorHelp::Step() = 3;
    Frames(1);
    EXPECT_TRUE(Offered());
    EXPECT_EQ(CreatAndControlPanelHelp::Line(), "");
    SkipEndsTheTutorial(8);
}

TEST_F(PanelHelpTest, AMinuteWithoutTheAskedTouchOffersTheSkip)
{
    Enter(4, true);
    Frames(1);
    ASSERT_NE(Panel(), nullptr);
    Wait(50);
    EXPECT_FALSE(Offered());
    // Reading on counts as progress.
    TapPanel();
    Wait(50);
    EXPECT_FALSE(Offered());
    // A touch the step does not ask for does not.
    Tap("ButtonBG/5");
    Wait(11);
    EXPECT_TRUE(Offered());
    EXPECT_EQ(FactoryFloorHelp::Step(), 1);
    SkipEndsTheTutorial(4);
    // Nothing of the tutorial comes back on the next visit.
    Leave();
    engine::SceneManager::LoadSceneNow("Factory");
    Frames(2);
    EXPECT_FALSE(FactoryScenesController::isHelp);
    EXPECT_EQ(CreatAndControlPanelHelp::Line(), "");
}

// The step's circle must mark something the player can reach: off-screen, or over
// something other than what it marks, it offers the skip once the camera had time to come.
TEST_F(PanelHelpTest, ACircleThePlayerCannotReachOffersTheSkip)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"camera away from the machine",
         [] {
             engine::Transform& camera = engine::Camera2D::main()->gameObject().transform;
             camera.localPosition = {40, 0, camera.localPosition.z};
         },
         "off-screen"},
        {"circle on a bare spot",
         [] {
             engine::Object* bare = engine::Object::Create("Bare");
             bare->transform.localPosition = {0, 3, 0};
             FactoryFloorHelp::ShowPointer(bare, "CircleHelp", {0.5f, 0.5f, 1});
         },
         "nothing touchable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Get().Clear();
        Enter(4, true);
        Frames(1);
        TapPanel();
        Frames(2);
        ASSERT_EQ(FactoryFloorHelp::Step(), 1);
        // The machine's circle is where the player can tap it.
        Wait(3);
        EXPECT_FALSE(Offered());
        c.spoil();
        Wait(1);
        EXPECT_FALSE(Offered());
        Wait(1);
        ASSERT_TRUE(Offered());
        EXPECT_NE(Panel()->skipReason.find(c.reason), std::string::npos) << Panel()->skipReason;
        SkipEndsTheTutorial(4);
    }
}
