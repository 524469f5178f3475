// The farm camera (drags within its bounds, glides, the HUD left in place) and the
// scenery that follows the missions passed.
#include "tests/farm/FarmFixture.h"

#include <cmath>
#include <random>

#include "engine/Image.h"
#include "engine/PointerDispatcher.h"
#include "engine/Screen.h"
#include "engine/Widget.h"
#include "farm/CameracontrollerScript.h"
#include "farm/FarmUpgradeImageScript.h"
#include "meta/MissionControl.h"

namespace {

// Starts the default mission on the farm before a test runs and keeps a pointer to the scene's
// camera. Tests drive it in two ways: Feed and Drag push pointer input through whole frames, while
// writes to position and calls to Move act on the camera directly. The pointer is not owned here
// and holds only while that farm scene stays loaded.
class FarmCameraTest : public FarmFixture {
protected:
    void SetUp() override
    {
        FarmFixture::SetUp();
        // Set before the farm is built, since the scenery's level follows the missions passed: 0
        // gives level 1, which the scenery test expects to find.
        MissionControl::max_mission = 0;
        ASSERT_NE(Start(FarmMission{}), nullptr);
        camera = CameracontrollerScript::Current();
        ASSERT_NE(camera, nullptr);
    }
    // One frame of input: the pointer pressed, moved or let go at virtual pixels.
    static void Feed(const char* what, engine::Vec2 at)
    {
        engine::Input::BeginFrame();
        // Only the first letter is looked at, so "down", "move" and "up" work and a word with
        // another first letter would just run a frame without a pointer event.
        if (what[0] == 'd') engine::Input::FeedPointerDown(at);
        if (what[0] == 'm') engine::Input::FeedPointerMove(at);
        if (what[0] == 'u') engine::Input::FeedPointerUp(at);
        engine::Input::CommitFrame();
        engine::Time::Advance(1.f / 60);
        // The dispatcher runs before the world's frame so that scripts meet this input in the same
        // frame, the order FarmFixture::Frame also keeps.
        engine::PointerDispatcher::Update();
        engine::World::Get().Frame();
    }
    // Splits the way into equal parts: from x 900 to 700 in 4 moves the finger stops at 850, 800,
    // 750 and 700. The last move already stands on the release point, so letting go adds no
    // travel. With 0 moves the loop is skipped and the release follows the press.
    static void Drag(engine::Vec2 from, engine::Vec2 to, int moves)
    {
        Feed("down", from);
        for (int i = 1; i <= moves; ++i) Feed("move", from + (to - from) * (static_cast<float>(i) / moves));
        Feed("up", to);
    }
    engine::Vec3 PanelPosition() const { return camera->panelPlant->localPosition; }

    CameracontrollerScript* camera = nullptr;
};

// The expected values are clamped results. 300 pixels to the left would give 300 x 1.3 = 390 and
// stops at 150; 600 to the right and 500 down would give -780 and 650, and the axes stop
// separately at -150 and 150.
TEST_F(FarmCameraTest, DragsFollowTheFingerFromTwoPixelsOnAndStopAtTheBounds)
{
    struct Case {
        const char* name;
        engine::Vec2 from, to;
        float x, y;
    };
    // Screen pixels are y down; the camera's y is up. It moves by start - current, x 1.3.
    // Presses on the open ground below the plots, so that no plot opens.
    const Case cases[] = {
        {"a one-pixel drag moves nothing", {640, 640}, {641, 640}, 0, 0},
        {"two pixels in x move 2.6", {640, 640}, {638, 640}, 2.6f, 0},
        {"two pixels down move it up", {640, 640}, {640, 642}, 0, 2.6f},
        {"a long drag ends at the bound", {900, 640}, {600, 640}, 150, 0},
        {"each bound on its own", {300, 100}, {900, 600}, -150, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A drag adds to where the camera already stands, so without this a case would begin at
        // the end of the one before.
        camera->position = {0, 0};
        Feed("down", c.from);
        Feed("move", c.to);
        // The same point again must add nothing: two pixels stay 2.6 and do not grow to 5.2 while
        // the finger rests.
        Feed("move", c.to);
        EXPECT_NEAR(camera->position.x, c.x, 1e-4);
        EXPECT_NEAR(camera->position.y, c.y, 1e-4);
        EXPECT_NEAR(PanelPosition().x, -c.x, 1e-4) << "the farm moves the other way";
        Feed("up", c.to);
        Run(0.3f);
    }
}

TEST_F(FarmCameraTest, RandomDragsNeverTakeTheCameraOutOfItsBoundsAndTheHudStaysOnScreen)
{
    engine::Object* hud = engine::Object::Find("CommonObject");
    ASSERT_NE(hud, nullptr);
    const engine::Vec3 hudAt = hud->transform.localPosition;
    // The fixed seed repeats the same drags on each run with a given standard library, so the drag
    // number in a failure can be followed up.
    std::mt19937 draw(20251225);
    // Presses and releases on the farm, clear of the HUD's buttons (a tap there would
    // leave the farm); the finger goes anywhere in between.
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720), farmX(0, 1040), farmY(215, 590);
    std::uniform_int_distribution<int> moves(1, 12);
    for (int drag = 0; drag < 150; ++drag) {
        Feed("down", {farmX(draw), farmY(draw)});
        for (int i = 0, n = moves(draw); i < n; ++i) {
            Feed("move", {x(draw), y(draw)});
            // Checked after each move and not just at the end, because a finger that leaves the
            // bounds and comes back would hide the error.
            ASSERT_LE(std::fabs(camera->position.x), CameracontrollerScript::bound) << "drag " << drag;
            ASSERT_LE(std::fabs(camera->position.y), CameracontrollerScript::bound) << "drag " << drag;
        }
        const engine::Vec2 to{farmX(draw), farmY(draw)};
        Feed("move", to);
        Feed("up", to);
        // If a press had left the farm, the camera pointer would belong to a scene that is gone;
        // stopping here keeps the lines below from using it.
        ASSERT_EQ(CameracontrollerScript::Current(), camera) << "still on the farm after drag " << drag;
        // Whatever the drag opened is closed again, so the next one can drag.
        if (Panel()->isFrameOpen()) Panel()->gameObject().SendMessage("CloseKhungItem");
        Run(0.4f);
        ASSERT_LE(std::fabs(camera->position.x), CameracontrollerScript::bound + 1e-3f);
        ASSERT_LE(std::fabs(camera->position.y), CameracontrollerScript::bound + 1e-3f);
        EXPECT_NEAR(PanelPosition().x, -camera->position.x, 1e-3);
        EXPECT_NEAR(PanelPosition().y, -camera->position.y, 1e-3);
    }
    EXPECT_EQ(hud->transform.localPosition, hudAt);
    // Every HUD control is still inside the screen.
    for (const char* button : {"Btn_Farm", "Btn_Factory", "Btn_Shop", "Btn_City", "Btn_Task", "Btn_Storage"}) {
        std::vector<engine::Object*> found;
        engine::Object* b = nullptr;
        // A std::function, because the lambda has to call itself by name. It searches the whole
        // tree under the HUD, and a later match replaces an earlier one.
        std::function<void(engine::Transform&)> look = [&](engine::Transform& t) {
            if (t.gameObject().name() == button) b = &t.gameObject();
            for (engine::Transform* c : t.children()) look(*c);
        };
        look(hud->transform);
        ASSERT_NE(b, nullptr) << button;
        const engine::Widget::Placement p = b->GetComponent<engine::Image>()->Place();
        // Placements are measured from the middle of the screen, so 640 and 360 are its half
        // sizes, with half a pixel to spare for rounding. A control 100 wide may have its centre
        // at 590.5 at most.
        EXPECT_LE(std::fabs(p.centre.x) + p.size.x / 2, 640.5f) << button;
        EXPECT_LE(std::fabs(p.centre.y) + p.size.y / 2, 360.5f) << button;
    }
}

TEST_F(FarmCameraTest, AGlideIsNotClampedAndTouchesWaitForItsEnd)
{
    camera->Move({130, 150}, 20);
    Feed("down", {600, 400});
    // The press and these 19 moves make 20 frames, exactly the length of the glide. The finger
    // travels from 600 to 420 meanwhile, and the camera must still end on its target.
    for (int i = 0; i < 19; ++i) Feed("move", {600.f - 10 * static_cast<float>(i), 400});
    EXPECT_EQ(camera->curStep, 20);
    EXPECT_NEAR(camera->position.x, 130, 1e-3);
    EXPECT_NEAR(camera->position.y, 150, 1e-3);
    // The first frame after the glide starts the drag; only the next one moves.
    Feed("move", {300, 400});
    EXPECT_NEAR(camera->position.x, 130, 1e-3);
    // 10 pixels x 1.3 = 13, so 130 becomes 143. The distance covered during the glide is not made
    // up afterwards.
    Feed("move", {290, 400});
    EXPECT_NEAR(camera->position.x, 143, 1e-3);
    Feed("up", {290, 400});

    // Move takes a target, not an offset: the camera stands at 143 and must end at 400, well past
    // the drag bound of 150. 0.3 s is 18 frames, enough for the 10 steps.
    camera->Move({400, -400}, 10);
    Run(0.3f);
    EXPECT_NEAR(camera->position.x, 400, 1e-3) << "a glide goes where it is sent";
}

TEST_F(FarmCameraTest, NoDragWhileAFrameAPopupOrTheTutorialHoldsTheFarmOrTimeStands)
{
    // Each hold is a switch that is set with true and undone with false, so one loop can run the
    // same drag with and without it.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> holds = {
        {"a popup over the area", [](bool on) { CommonObjectScript::isViewPoppup = on; }},
        {"time stands", [](bool on) { engine::Time::SetTimeScale(on ? 0.f : 1.f); }},
        {"the tutorial", [](bool on) { CommonObjectScript::isGuide = on; }},
        {"the mission ended", [](bool on) { CommonObjectScript::isEndGame = on; }},
        {"the storage panel", [](bool on) { CommonObjectScript::Current()->isOpenStorage = on; }},
    };
    for (const auto& [name, hold] : holds) {
        SCOPED_TRACE(name);
        camera->position = {0, 0};
        hold(true);
        Drag({900, 640}, {700, 640}, 4);
        // EXPECT and not ASSERT, so that the hold is still released below when the check fails.
        EXPECT_EQ(camera->position.x, 0);
        hold(false);
        Run(0.3f);
        camera->position = {0, 0};
        // The counter-check: the same drag now moves the camera, so the zero above came from the
        // hold and not from a drag that would do nothing anyway.
        Drag({900, 640}, {700, 640}, 4);
        EXPECT_GT(camera->position.x, 0);
    }
}

TEST_F(FarmCameraTest, LettingGoAfterADragIsNoTapOnTheFarm)
{
    engine::Object* cell = engine::Object::Find("UI Root/PanelPlant/cell0");
    ASSERT_NE(cell, nullptr);
    const engine::Vec2 at = *engine::PointerDispatcher::VirtualPointOf(*cell);
    // From a cell and back onto it: the camera moved, the cell stays shut.
    Feed("down", at);
    Feed("move", at + engine::Vec2{60, 0});
    Feed("move", at + engine::Vec2{60, 0});
    const float looked = camera->position.x;
    EXPECT_LT(looked, 0);
    // The drag has shifted the farm, and the cell with it, so its point is read again. Returning
    // to the old point could miss the cell and prove nothing about taps.
    const engine::Vec2 back = *engine::PointerDispatcher::VirtualPointOf(*cell);
    Feed("move", back);
    Feed("up", back);
    Run(0.3f);
    EXPECT_FALSE(Panel()->isFrameOpen());
    EXPECT_EQ(Panel()->lastCameraSteps(), 0) << "no glide home either";
    // A plain tap still opens it.
    ASSERT_TRUE(Tap("UI Root/PanelPlant/cell0"));
    EXPECT_TRUE(Panel()->isFrameOpen());
}

TEST_F(FarmCameraTest, TheSceneryFollowsTheMissionsPassed)
{
    // The pairs are the two ends of each range of missions passed, so a threshold that slips by
    // one is caught: 5 still gives level 1 and 6 gives 2. Level 4 is not among the results.
    const std::pair<int, int> levels[] = {{0, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {15, 3}, {16, 5},
                                          {21, 5}, {22, 6}, {28, 6}, {29, 7}, {100, 7}};
    for (auto [passed, level] : levels) EXPECT_EQ(FarmUpgradeImageScript::LevelFor(passed), level) << passed;

    FarmUpgradeImageScript* scenery = FarmUpgradeImageScript::Current();
    ASSERT_NE(scenery, nullptr);
    EXPECT_EQ(scenery->levelUpgrade, 1);
    struct Row {
        int level;
        float dogX;
        const char* kennel;
        bool second;
        const char* house;
        float storeScale;
        const char* ground;
    };
    // One kennel name serves slots 1 and 3, one house name slots 5 and 0; second tells whether
    // slot 2 is shown.
    const Row rows[] = {{1, -240, "1", false, "1", 0.8f, "10"}, {2, -240, "2+3", false, "1", 0.8f, "11"},
                        {3, -240, "2+3", false, "2", 0.8f, "11"}, {5, -200, "2+3", false, "2", 1, "12"},
                        {6, -200, "2+3", false, "2", 1, "20"},    {7, -94, "2+3", true, "2", 1, "21"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        scenery->levelUpgrade = r.level;
        scenery->getGround();
        // Applied twice on purpose: a call that adds a decoration without removing the last one
        // would leave two ForeGround children for the count below.
        scenery->getGround();
        Frame();
        const std::string base = FarmUpgradeImageScript::texturePath;
        EXPECT_EQ(scenery->mainTextures[1]->sprite(), base + "chuong cho/" + r.kennel);
        EXPECT_EQ(scenery->mainTextures[3]->sprite(), base + "gieng/" + r.kennel);
        EXPECT_EQ(scenery->mainTextures[5]->sprite(), base + "nha/" + r.house);
        EXPECT_EQ(scenery->mainTextures[0]->sprite(), base + "ao ca/" + r.house);
        EXPECT_EQ(scenery->mainTextures[2]->gameObject().activeSelf(), r.second);
        EXPECT_EQ(scenery->mainTextures[4]->gameObject().transform.localScale.x, r.storeScale);
        EXPECT_EQ(scenery->dogObject->transform.localPosition.x, r.dogX);
        for (engine::Image* slot : scenery->mainTextures) EXPECT_TRUE(engine::Resources::Exists(slot->sprite(), {".svg"})) << slot->sprite();
        int grounds = 0;
        for (engine::Transform* c : scenery->transform().children()) grounds += c->gameObject().name() == "ForeGround";
        EXPECT_EQ(grounds, 1) << "one ground decoration, however often it is applied";
        EXPECT_TRUE(engine::Templates::Has(FarmUpgradeImageScript::groundPrefabs + r.ground));
    }
}

} // namespace
