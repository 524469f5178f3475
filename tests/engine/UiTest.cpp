/*
 * Checks touch handling from window coordinates to the components that react. The fixture starts a
 * headless Application and feeds pointer input through its input hook, so Tap and Drag pass
 * through the same frame loop, dispatcher and widgets as real input. Other tests ask
 * PointerDispatcher directly what lies under a point. Positions come in two systems: UI objects
 * are placed from the centre of a 1280 x 720 virtual screen with y upwards, while pointer points
 * count from its top left with y downwards. A UI position (x, y) below the root is thus the point
 * (640 + x, 360 - y).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/Application.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Grid.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Panel.h"
#include "engine/PointerDispatcher.h"
#include "engine/Screen.h"
#include "engine/ScrollView.h"
#include "engine/SpriteRenderer.h"
#include "engine/Toggle.h"
#include "engine/TouchBlocker.h"
#include "engine/UiRoot.h"
#include "engine/World.h"

using namespace engine;

TEST(Letterbox, ScaleOffsetAndRoundTripForWindowShapes)
{
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    // The scale is the smaller of w / 1280 and h / 720, and the space left over is split evenly.
    // For 1000 x 1000 that is 0.78125; the picture is 562.5 high, leaving (1000 - 562.5) / 2 =
    // 218.75 above and below.
    const Case cases[] = {
        {1280, 720, 1.0f, 0, 0},
        {1920, 1080, 1.5f, 0, 0},
        {1000, 1000, 0.78125f, 0, 218.75f},  // bars above and below
        {2560, 1080, 1.5f, 320, 0},          // bars left and right
    };
    for (const Case& c : cases) {
        Screen::SetWindowSize(c.w, c.h);
        EXPECT_FLOAT_EQ(Screen::scale(), c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(Screen::offset().x, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(Screen::offset().y, c.offsetY) << c.w << "x" << c.h;
        for (Vec2 v : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{640, 360}, Vec2{13.5f, 701.25f}}) {
            // The two mappings must undo each other, or a touch would land beside what is drawn
            // there.
            const Vec2 back = Screen::WindowToVirtual(Screen::VirtualToWindow(v));
            EXPECT_NEAR(back.x, v.x, 1e-3) << c.w << "x" << c.h;
            EXPECT_NEAR(back.y, v.y, 1e-3) << c.w << "x" << c.h;
        }
        // The window's centre is always the virtual centre.
        const Vec2 centre = Screen::WindowToVirtual({c.w / 2.f, c.h / 2.f});
        EXPECT_NEAR(centre.x, 640, 1e-3);
        EXPECT_NEAR(centre.y, 360, 1e-3);
    }
    // Screen is shared state, and later tests count on a window of the same size as the virtual
    // screen.
    Screen::SetWindowSize(1280, 720);
}

namespace {
// A touch receiver that journals what reached it.
struct Journal : Component {
    std::vector<std::string>* out = nullptr;
    std::string name;
    Journal(std::vector<std::string>* o, std::string n) : out(o), name(std::move(n)) {}
    void OnPointerDown(const PointerEvent&) override { out->push_back(name + ".down"); }
    void OnPointerUp(const PointerEvent&) override { out->push_back(name + ".up"); }
    void OnPointerClick(const PointerEvent&) override { out->push_back(name + ".click"); }
};

// Runs a headless application for each test. Widgets have to be created below root, while objects
// created without a parent belong to the world and are hit through their colliders.
class Ui : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetQuiet(true);
        World::Get().Clear();
        ApplicationConfig config;
        config.headless = true;
        ASSERT_TRUE(Application::Get().Init(config));
        // Runs the pending input once and then clears it, so a press is not repeated in the next
        // frame. The hook captures the fixture, which is why TearDown removes it before anything
        // else.
        Application::Get().SetInputHook([this] {
            if (feed) feed();
            feed = nullptr;
        });
        root = Object::Create("UI Root");
        root->AddComponent<UiRoot>();
    }
    void TearDown() override
    {
        Application::Get().SetInputHook(nullptr);
        World::Get().Clear();
        Application::Get().Shutdown();
        Log::SetQuiet(false);
    }
    // One frame through the real loop, with the pointer fed like a backend would.
    void Frame(std::function<void()> input = nullptr)
    {
        // Stored first because the hook picks it up inside RunFrame. Called without input, this
        // simply lets a frame pass, for example so that layout can settle.
        feed = std::move(input);
        Application::Get().RunFrame();
    }
    void Tap(Vec2 p)
    {
        // Press and release go into separate frames. The point is captured by value, as the
        // function runs later inside the loop.
        Frame([p] { Input::FeedPointerDown(p); });
        Frame([p] { Input::FeedPointerUp(p); });
    }
    void Drag(Vec2 from, Vec2 to, int steps)
    {
        Frame([from] { Input::FeedPointerDown(from); });
        for (int i = 1; i <= steps; i++) {
            // Evenly spaced points, with the last step landing on the end point itself, so the
            // release adds no further movement.
            const Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
            Frame([p] { Input::FeedPointerMove(p); });
        }
        Frame([to] { Input::FeedPointerUp(to); });
    }
    // Makes an Image without a handler: it takes part in hit tests, but does nothing with a touch
    // unless the test adds a component such as Button.
    Object* Box(const std::string& name, Object* parent, Vec2 uiPos, Vec2 size, int depth)
    {
        Object* o = Object::Create(name, parent);
        o->transform.localPosition = {uiPos.x, uiPos.y, 0};
        auto* img = o->AddComponent<Image>();
        img->size = size;
        img->depth = depth;
        return o;
    }
    Object* root = nullptr;
    std::function<void()> feed;
};
} // namespace

TEST_F(Ui, HitTestPicksFrontMostAndRespectsBlockersAndClips)
{
    // A world object with a collider under everything.
    Object* ground = Object::Create("Ground");
    ground->AddComponent<BoxCollider2D>(Vec2{4, 4});
    // A spans x 540 to 740 and B 590 to 790 on the virtual screen, so both cover the centre and
    // only B covers x = 760.
    Object* a = Box("A", root, {0, 0}, {200, 200}, 1);
    Object* b = Box("B", root, {50, 0}, {200, 200}, 2);
    const Vec2 centre{640, 360};

    EXPECT_EQ(PointerDispatcher::HitTest(centre), b) << "higher depth in front";
    a->GetComponent<Image>()->depth = 3;
    EXPECT_EQ(PointerDispatcher::HitTest(centre), a);
    EXPECT_EQ(PointerDispatcher::HitTest({640 + 120, 360}), b) << "only B reaches there";
    EXPECT_EQ(PointerDispatcher::HitTest({640 + 180, 360}), ground) << "past the UI the world collider is hit";
    // A world unit is 100 pixels here, so the 4-unit collider ends at x = 840 and this point at
    // 890 is outside it.
    EXPECT_EQ(PointerDispatcher::HitTest({640 + 250, 360}), nullptr) << "collider is 4 units wide";

    a->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(PointerDispatcher::HitTest(centre), b) << "a widget that is no raycast target is transparent";
    b->SetActive(false);
    EXPECT_EQ(PointerDispatcher::HitTest(centre), ground) << "inactive widgets are not hit";
    b->SetActive(true);
    // A widget scaled to nothing (a hidden overlay) does not even catch its own centre.
    Object* shrunk = Box("Shrunk", root, {0, 0}, {300, 300}, 9);
    shrunk->transform.localScale = {0, 0, 1};
    EXPECT_EQ(PointerDispatcher::HitTest(centre), b);
    Object::Destroy(shrunk);
    Frame();

    // A full-screen blocker above swallows everything, world included.
    Object* blocker = Object::Create("Blocker", root);
    // Depth 10 puts it above the widgets made so far, and it needs no size: the point (5, 5) in
    // the corner is covered too.
    blocker->AddComponent<TouchBlocker>()->depth = 10;
    EXPECT_EQ(PointerDispatcher::HitTest(centre), blocker);
    EXPECT_EQ(PointerDispatcher::HitTest({640 + 180, 360}), blocker);
    EXPECT_EQ(PointerDispatcher::HitTest({5, 5}), blocker);
    Object::Destroy(blocker);
    Frame();

    // A clipping panel hides the part of its child outside the window.
    Object* panel = Object::Create("Panel", root);
    panel->transform.localPosition = {-300, 0, 0};
    // The panel is centred at x = 340, so its window runs from 290 to 390, while the child would
    // reach 490. The probes at 49 pixels lie just inside the window's half size of 50.
    panel->AddComponent<Panel>()->clipSize = {100, 100};
    Object* inside = Box("Inside", panel, {0, 0}, {300, 300}, 20);
    EXPECT_EQ(PointerDispatcher::HitTest({340, 360}), inside);
    EXPECT_EQ(PointerDispatcher::HitTest({340 + 49, 360 - 49}), inside);
    // x = 460 is within the child's own rectangle and also within the ground collider, which
    // starts at 440. A clip that was ignored would therefore return the child.
    EXPECT_EQ(PointerDispatcher::HitTest({340 + 120, 360}), ground) << "clipped away: the world behind is hit";

    // World colliders: front-most sorting layer wins, circles are round.
    Object* high = Object::Create("High");
    high->transform.localPosition = {-5, 3, 0};
    high->AddComponent<CircleCollider2D>(0.5f);
    high->AddComponent<SpriteRenderer>()->sortingLayerName = "ButtonBG2";
    Object* low = Object::Create("Low");
    low->transform.localPosition = {-5, 3, 0};
    low->AddComponent<BoxCollider2D>(Vec2{1, 1});
    low->AddComponent<SpriteRenderer>()->sortingLayerName = "ButtonBG1";
    const Vec2 at = Camera2D::MainWorldToVirtual({-5, 3});
    EXPECT_EQ(PointerDispatcher::HitTest(at), high);
    // The offset (45, 45) is about 64 pixels from the centre: outside the circle's radius of 50
    // but inside the box's half size of 50.
    EXPECT_EQ(PointerDispatcher::HitTest(at + Vec2{45, 45}), low) << "the circle misses the box's corner";

    // The script driver's tap point is the centre of the widget or collider.
    EXPECT_EQ(*PointerDispatcher::VirtualPointOf(*b), (Vec2{690, 360}));
    EXPECT_EQ(*PointerDispatcher::VirtualPointOf(*low), at);
    // An object with neither widget nor collider has no point to tap, so the caller gets an empty
    // optional.
    EXPECT_FALSE(PointerDispatcher::VirtualPointOf(*Object::Create("Bare")).has_value());
}

TEST_F(Ui, TouchablesListWhatThePointerReachesFrontMostFirst)
{
    // A world box of 2 x 2 units at the origin, a button with a picture child over it, a
    // picture that takes no touch, a clipped-away cell.
    Object* ground = Object::Create("Ground");
    ground->AddComponent<BoxCollider2D>(Vec2{2, 2});
    Object* button = Box("Ok", root, {0, 0}, {120, 60}, 2);
    button->AddComponent<Button>();
    Box("Icon", button, {0, 0}, {40, 40}, 3);
    Box("Board", root, {300, 0}, {100, 100}, 1);
    Object* view = Object::Create("View", root);
    view->transform.localPosition = {-400, 0, 0};
    view->AddComponent<Panel>()->clipSize = {100, 100};
    // Placed 200 to the right of a window only 100 wide, so it must be missing from the list; five
    // touch areas would be counted if clipping were left out.
    Box("Hidden", view, {200, 0}, {50, 50}, 1);

    auto items = PointerDispatcher::Touchables();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].name, "UI Root/Ok/Icon") << "the front-most first";
    // The icon is what the pointer hits, but the touch goes up to the nearest parent that handles
    // it. The receiver field lets a caller treat both as one control.
    EXPECT_EQ(items[0].receiver, button->id()) << "a picture on a button takes its touches for it";
    EXPECT_EQ(items[0].ancestors.front(), button->id());
    EXPECT_EQ(items[1].name, "UI Root/Ok");
    // Centre (640, 360) less half the size of 120 x 60 gives the top-left corner (580, 330).
    EXPECT_EQ(items[1].rect, (Rect{580, 330, 120, 60}));
    EXPECT_EQ(items[2].name, "UI Root/Board");
    EXPECT_EQ(items[2].receiver, 0u) << "a picture nothing receives";
    EXPECT_EQ(items[3].name, "Ground");
    EXPECT_TRUE(items[3].world);
    EXPECT_EQ(items[3].rect, (Rect{540, 260, 200, 200}));

    // A full-screen blocker ends the list: what is behind it cannot be touched.
    Object* dim = Object::Create("Dim", root);
    // Has the same depth as Board but was created later, and it comes out in front: only Icon, Ok
    // and the blocker itself remain.
    dim->AddComponent<TouchBlocker>()->depth = 1;
    items = PointerDispatcher::Touchables(false);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items.back().fullScreen);
    EXPECT_TRUE(items.back().name.empty()) << "asked without names";
}

TEST_F(Ui, ButtonClicksThroughTheInputPathOnlyWhenReleasedOnIt)
{
    Object* buttonObject = Box("Button", root, {0, 0}, {200, 80}, 1);
    auto* button = buttonObject->AddComponent<Button>();
    // Set explicitly, so the press can be seen as a change of scale and the release as its return
    // to 1.
    button->pressScale = 0.9f;
    int clicks = 0;
    button->AddOnClick([&] { clicks++; });
    // The caption takes touches but has no handler: they bubble to the button.
    Object* caption = Object::Create("Caption", buttonObject);
    auto* captionImage = caption->AddComponent<Image>();
    // Covers x 615 to 665 and y 350 to 370, so both taps below land on it and reach the button by
    // bubbling.
    captionImage->size = {50, 20};
    captionImage->depth = 2;
    Frame();

    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    Tap({645, 362});
    EXPECT_EQ(clicks, 2) << "on the caption";

    Frame([] { Input::FeedPointerDown({640, 360}); });
    EXPECT_TRUE(button->isPressed());
    EXPECT_FLOAT_EQ(buttonObject->transform.localScale.x, 0.9f);
    // The button ends at y = 400, so this point is well outside. The click is decided by where the
    // pointer is released, while the pressed look has to end in either case.
    Frame([] { Input::FeedPointerMove({640, 600}); });
    Frame([] { Input::FeedPointerUp({640, 600}); });
    EXPECT_EQ(clicks, 2) << "released elsewhere: no click";
    EXPECT_FALSE(button->isPressed());
    EXPECT_FLOAT_EQ(buttonObject->transform.localScale.x, 1.f);

    // Pressed outside and released on it is no click either.
    Frame([] { Input::FeedPointerDown({100, 100}); });
    Frame([] { Input::FeedPointerMove({640, 360}); });
    Frame([] { Input::FeedPointerUp({640, 360}); });
    EXPECT_EQ(clicks, 2);

    // Press and release within one frame (a fast tap) still clicks.
    Frame([] {
        // Both events reach the input before the dispatcher looks at it, so a check of the current
        // button state alone would miss the tap.
        Input::FeedPointerDown({640, 360});
        Input::FeedPointerUp({640, 360});
    });
    EXPECT_EQ(clicks, 3);

    button->SetInteractable(false);
    Tap({640, 360});
    EXPECT_EQ(clicks, 3) << "a disabled button ignores taps";
    // The disabled state has to show on the button's own Image, with no extra call from the test.
    EXPECT_EQ(buttonObject->GetComponent<Image>()->color(), button->disabledColor);
}

TEST_F(Ui, EventsReachPlainComponentsOnWorldObjectsAndToggles)
{
    std::vector<std::string> journal;
    Object* cell = Object::Create("cell0");
    cell->transform.localPosition = {1, 1, 0};
    cell->AddComponent<BoxCollider2D>(Vec2{1, 1});
    cell->AddComponent<Journal>(&journal, "cell");
    Tap(Camera2D::MainWorldToVirtual({1, 1}));
    // The order matters to handlers: the release is reported before the click that follows from
    // it.
    EXPECT_EQ(journal, (std::vector<std::string>{"cell.down", "cell.up", "cell.click"}));

    Object* t = Box("Toggle", root, {-400, 0}, {60, 60}, 1);
    Object* check = Object::Create("Check", t);
    auto* toggle = t->AddComponent<Toggle>();
    toggle->checkmark = check;
    std::vector<bool> seen;
    toggle->onValueChanged.push_back([&](bool on) { seen.push_back(on); });
    Frame();
    // A toggle starts switched off and hides its checkmark within the first frame, though the
    // check object was created active.
    EXPECT_FALSE(check->activeSelf());
    Tap({240, 360});
    Tap({240, 360});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(Ui, DragOnScrollViewMovesContentClampsAndCancelsTheClick)
{
    Object* view = Object::Create("Scroll", root);
    view->AddComponent<Panel>()->clipSize = {200, 300};
    auto* scroll = view->AddComponent<ScrollView>();
    // The window itself takes touches between cells.
    auto* backdrop = view->AddComponent<Image>();
    backdrop->size = {200, 300};
    Object* content = Object::Create("Content", view);
    // The window is 300 high, so its top is 150 above its centre. With cells 100 high, a first
    // cell centred at 100 sits flush with that edge.
    content->transform.localPosition = {0, 100, 0};
    auto* grid = content->AddComponent<Grid>();
    grid->cellSize = {200, 100};
    // One cell per line makes a vertical list: ten cells give a content height of 1000, and cell3
    // comes to y = -300.
    grid->maxPerLine = 1;
    int clicks = 0;
    for (int i = 0; i < 10; i++) {
        // Created at the origin on purpose; the grid puts the cells in place during the frame
        // below.
        Object* cell = Box("cell" + std::to_string(i), content, {0, 0}, {180, 90}, 1);
        cell->AddComponent<Button>()->AddOnClick([&] { clicks++; });
    }
    scroll->content = content;
    Frame();
    EXPECT_EQ(grid->ContentSize(), (Vec2{200, 1000}));
    EXPECT_FLOAT_EQ(content->transform.Find("cell3")->localPosition.y, -300);

    // Drag upwards by 150 pixels starting on a cell.
    Drag({640, 300}, {640, 150}, 5);
    // Moving the finger up raises the offset, and the content follows one to one: 100 + 150 = 250.
    // The press starts on the first cell, whose click has to be dropped once the drag begins.
    EXPECT_NEAR(scroll->scrollOffset().y, 150, 1e-3);
    EXPECT_NEAR(content->transform.localPosition.y, 250, 1e-3);
    EXPECT_EQ(clicks, 0) << "a drag is no click";

    // Far beyond the end: stops with the last cell at the bottom of the window.
    Drag({640, 500}, {640, -1500}, 10);
    // The limit is the content height less the window height, 1000 - 300 = 700.
    EXPECT_NEAR(scroll->scrollOffset().y, 700, 1e-3);
    // And back past the start.
    Drag({640, 250}, {640, 2000}, 10);
    EXPECT_NEAR(scroll->scrollOffset().y, 0, 1e-3);
    EXPECT_NEAR(content->transform.localPosition.x, 0, 1e-3) << "vertical only";

    // A cell scrolled out of the window cannot be tapped through the clip.
    scroll->SetScrollOffset({0, 700});
    // The window begins at y = 210, so this point at 200 is just above it. At offset 700 a cell
    // lies there, from 115 to 205, and only the clip keeps it from being clicked.
    Tap({640, 360 - 160});
    EXPECT_EQ(clicks, 0) << "above the window";
    // At this offset cell8 is centred here. The click also shows that the earlier drags left no
    // state that blocks later taps.
    Tap({640, 360});
    EXPECT_EQ(clicks, 1) << "a short tap on a visible cell clicks";
}
