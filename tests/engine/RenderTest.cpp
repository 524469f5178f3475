/*
 * Draws small scenes without a window and checks single pixels of the captured frame, so every
 * expected coordinate follows from a 1280 by 720 picture whose centre is (640, 360). The fixture
 * points the resource folder at test data and starts the shared application and world, then undoes
 * both after each test. Tests build objects, call Capture, and read colours back through Frame;
 * changing a component and capturing again shows the new state. The last two suites go without the
 * fixture and do their own start and shutdown, because they test starting up and opening links.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera2D.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiRoot.h"
#include "engine/World.h"

using namespace engine;

namespace {
// A captured picture as rows from the top down, four bytes per pixel in the order red, green,
// blue, alpha. Pixel (x, y) starts at byte (y * w + x) * 4, and nothing checks the bounds, so
// callers must stay inside w and h.
struct Frame {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4; }
    // Compares red, green and blue separately, each within the tolerance; alpha is ignored. The
    // slack absorbs rounding in blending, while the test colours lie much further apart than 8.
    bool Is(int x, int y, int r, int g, int b, int tolerance = 8) const
    {
        const std::uint8_t* p = At(x, y);
        return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
    }
    // Bright pixels in a box, as a mask (white text on black).
    std::vector<bool> Ink(int x0, int y0, int bw, int bh) const
    {
        std::vector<bool> mask;
        // The mask is filled row by row, so two masks can only be compared index by index when
        // their boxes have the same size. Only the red byte is tested, which is enough for white
        // on black but would count red text as ink too.
        for (int y = y0; y < y0 + bh; y++)
            for (int x = x0; x < x0 + bw; x++) mask.push_back(At(x, y)[0] > 128);
        return mask;
    }
};

int Count(const std::vector<bool>& m)
{
    int n = 0;
    for (bool b : m) n += b;
    return n;
}

// Application, World, Resources and Log are process-wide singletons or statics, so whatever SetUp
// changes here has to be put back for the suites that run afterwards.
class Render : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetQuiet(true);
        // Saved before the folder is replaced; TearDown hands it back.
        previousData = Resources::DataFolder();
        Resources::SetDataFolder(std::string(TILLMART_TEST_DIR) + "/engine/data");
        World::Get().Clear();
        ApplicationConfig config;
        config.headless = true;
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(Application::Get().Init(config));
    }
    void TearDown() override
    {
        // Objects are cleared while the application is still up, before the shutdown on the next
        // line.
        World::Get().Clear();
        Application::Get().Shutdown();
        Resources::SetDataFolder(previousData);
        Log::SetQuiet(false);
    }
    static Frame Capture()
    {
        Frame f;
        EXPECT_TRUE(Application::Get().Capture(f.rgba, f.w, f.h));
        return f;
    }
    static Object* Sprite(const std::string& path, Vec3 at, const std::string& layer = "Default", int order = 0)
    {
        // The picture path doubles as the object's name. The object is not returned to an owner:
        // the world holds it until Clear.
        Object* o = Object::Create(path);
        o->transform.localPosition = at;
        auto* s = o->AddComponent<SpriteRenderer>(path);
        s->sortingLayerName = layer;
        s->sortingOrder = order;
        return o;
    }
    static Object* UiRootObject()
    {
        Object* root = Object::Create("UI Root");
        root->AddComponent<UiRoot>();
        return root;
    }
    std::string previousData;
};
} // namespace

// With the camera at the origin, world (x, y) lands on pixel (640 + 100x, 360 - 100y); y is
// flipped because rows count downwards. For (2, 1) that gives (840, 260), and the 100 px square
// covers about 790 to 890 across and 210 to 310 down. The probes at 795 and 215 are 5 px inside
// it, those at 780 and 320 are 10 px outside.
TEST_F(Render, SpriteAppearsWhereTheCameraPutsItAndScreenshotIsAPng)
{
    Object* cam = Object::Create("Main Camera");
    cam->AddComponent<Camera2D>()->backgroundColor = Color::Rgb255(20, 40, 60);
    // 100 px per unit: (2, 1) is 200 px right of and 100 px above the centre.
    Sprite("Test/red", {2, 1, 0});
    const Frame f = Capture();
    ASSERT_EQ(f.w, 1280);
    ASSERT_EQ(f.h, 720);
    EXPECT_TRUE(f.Is(840, 260, 255, 0, 0)) << "centre of the sprite";
    EXPECT_TRUE(f.Is(795, 215, 255, 0, 0)) << "inside its 100 px square";
    EXPECT_TRUE(f.Is(780, 260, 20, 40, 60)) << "left of it is the camera background";
    EXPECT_TRUE(f.Is(840, 320, 20, 40, 60)) << "below it too";

    // Moving the camera moves the picture the other way.
    cam->transform.localPosition = {2, 1, 0};
    // The camera now stands on the sprite, so the sprite must sit at the exact centre of the
    // frame.
    EXPECT_TRUE(Capture().Is(640, 360, 255, 0, 0));

    const std::string path = (std::filesystem::temp_directory_path() / "tillmart_render_test.png").string();
    ASSERT_TRUE(Application::Get().Screenshot(path));
    std::ifstream in(path, std::ios::binary);
    // Zero-filled, so a file that is too short fails the comparison below instead of reading
    // leftover bytes.
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with a non-ASCII byte followed by the letters PNG, hence the offset of
    // one.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::remove(path.c_str());
}

TEST_F(Render, SortingLayerThenOrderThenTreeDecideWhatIsInFront)
{
    // Both sprites sit at the origin, so the centre pixel shows whichever is drawn last. Rows with
    // equal layers and orders leave creation order as the only tie-breaker, and the pair of them
    // with redCreatedFirst flipped proves that it decides.
    struct Case {
        const char* redLayer;
        int redOrder;
        const char* greenLayer;
        int greenOrder;
        bool redCreatedFirst;
        bool redInFront;
    };
    // The second row shows that the layer outranks the order: red has order 5 on Background and
    // still lies behind order 0 on Default. In the last row green is created later and would win a
    // tie, so red in front comes from its order 1.
    const Case cases[] = {
        {"Default", 0, "Background", 0, true, true},
        {"Background", 5, "Default", 0, true, false},
        {"ButtonBG1", 0, "ButtonBG2", 0, true, false},
        {"UI", 0, "12", 0, true, true},
        {"Default", 3, "Default", 2, true, true},
        {"Default", 0, "Default", 0, true, false},  // later in the tree draws on top
        {"Default", 0, "Default", 0, false, true},
        {"NoSuchLayer", 1, "Default", 0, true, true},  // unknown sorts as Default
    };
    for (const Case& c : cases) {
        // Each case needs an empty world, or sprites of earlier cases would still cover the
        // centre. The application stays initialised throughout.
        World::Get().Clear();
        if (c.redCreatedFirst) {
            Sprite("Test/red", {}, c.redLayer, c.redOrder);
            Sprite("Test/green", {}, c.greenLayer, c.greenOrder);
        } else {
            Sprite("Test/green", {}, c.greenLayer, c.greenOrder);
            Sprite("Test/red", {}, c.redLayer, c.redOrder);
        }
        const Frame f = Capture();
        EXPECT_TRUE(c.redInFront ? f.Is(640, 360, 255, 0, 0) : f.Is(640, 360, 0, 255, 0))
            << c.redLayer << "/" << c.redOrder << " vs " << c.greenLayer << "/" << c.greenOrder;
    }
}

TEST_F(Render, UiDrawsOverTheWorldByDepthAndFillsPartially)
{
    Sprite("Test/red", {}, "UI", 100);
    Object* root = UiRootObject();
    Object* back = Object::Create("Back", root);
    auto* backImage = back->AddComponent<Image>();
    // An Image without a picture is a plain rectangle in its colour. This one is centred and
    // covers x 540 to 740, y 310 to 410.
    backImage->size = {200, 100};
    backImage->SetColor(Color::Rgb255(0, 0, 255));
    backImage->depth = 5;
    Object* front = Object::Create("Front", root);
    // UI positions are in pixels from the centre with y up, so the 100 px green picture is centred
    // on x 740 and covers 690 to 790. It shares 690 to 740 with the blue and has 740 to 790 to
    // itself, which is why the probes use 710 and 760.
    front->transform.localPosition = {100, 0, 0};
    auto* frontImage = front->AddComponent<Image>("Test/green");
    frontImage->depth = 1;
    Frame f = Capture();
    EXPECT_TRUE(f.Is(560, 360, 0, 0, 255)) << "UI covers a world sprite even on the last layer";
    EXPECT_TRUE(f.Is(760, 360, 0, 255, 0)) << "green reaches past the blue";
    EXPECT_TRUE(f.Is(710, 360, 0, 0, 255)) << "blue has the higher depth";

    // Half a horizontal fill shows the left half only.
    frontImage->depth = 10;
    frontImage->type = Image::Type::Filled;
    frontImage->fillAmount = 0.5f;
    // Green now ends at x 740. At 700 it hides the blue, and at 780 neither image draws.
    f = Capture();
    EXPECT_TRUE(f.Is(700, 360, 0, 255, 0));
    EXPECT_TRUE(f.Is(780, 360, 0, 0, 0)) << "right half empty (background black)";

    // A quarter radial fill from the top clockwise: top-right quadrant only.
    frontImage->fillMethod = Image::FillMethod::Radial360;
    frontImage->fillAmount = 0.25f;
    f = Capture();
    EXPECT_TRUE(f.Is(760, 330, 0, 255, 0));
    EXPECT_TRUE(f.Is(720, 330, 0, 0, 255)) << "top-left stays blue";
    EXPECT_TRUE(f.Is(760, 390, 0, 0, 0)) << "bottom-right empty";
}

TEST_F(Render, TranslucentPlainFillsBlendOverWhatIsBehind)
{
    Object* root = UiRootObject();
    Object* back = Object::Create("Back", root);
    auto* backImage = back->AddComponent<Image>();
    backImage->size = {400, 400};
    backImage->SetColor(Color::Rgb255(0, 0, 255));
    Object* veil = Object::Create("Veil", root);
    auto* veilImage = veil->AddComponent<Image>();
    veilImage->size = {200, 200};
    // Puts the veil above the blue whatever order the two would otherwise take.
    veilImage->depth = 5;
    veilImage->SetColor(Color(1, 0, 0, 0.5f));
    const Frame f = Capture();
    // The centre pixel lies inside both squares. Blending at alpha 0.5 gives red 255 * 0.5 and
    // blue 255 * 0.5, both 127.5, and the tolerance of 3 covers either way of rounding.
    const std::uint8_t* p = &f.rgba[static_cast<std::size_t>((360 * f.w + 640) * 4)];
    EXPECT_NEAR(p[0], 128, 3) << "half the veil's red";
    EXPECT_NEAR(p[2], 127, 3) << "half the blue behind it";
}

TEST_F(Render, LabelsDrawVietnameseAndChineseGlyphs)
{
    Object* root = UiRootObject();
    auto label = [&](const std::string& text, Vec3 at) {
        Object* o = Object::Create(text, root);
        o->transform.localPosition = at;
        auto* l = o->AddComponent<Label>(text, 64);
        return l;
    };
    Label* vi = label("Nông trại", {-300, 200, 0});
    Label* zh = label("超市", {300, 200, 0});
    Label* chao = label("超", {-300, -150, 0});
    Label* shi = label("市", {300, -150, 0});
    const Vec2 viSize = vi->NaturalSize(), zhSize = zh->NaturalSize();
    EXPECT_GT(viSize.x, 200);
    EXPECT_GT(viSize.y, 60);
    // Two ideographs at 64 px are about 128 px wide; missing-glyph boxes would be narrower.
    EXPECT_NEAR(zhSize.x, 128, 12);
    const Frame f = Capture();
    // Turns a label's centre and measured size into a pixel box and masks it. A label at (300,
    // 200) is centred on pixel (940, 160). The box must lie inside the frame, since Ink does not
    // clip.
    auto inkOf = [&](Label* l) {
        const Vec2 s = l->NaturalSize();
        const Vec3 p = l->transform().position();
        return f.Ink(static_cast<int>(640 + p.x - s.x / 2), static_cast<int>(360 - p.y - s.y / 2), static_cast<int>(s.x),
                     static_cast<int>(s.y));
    };
    const auto viInk = inkOf(vi), zhInk = inkOf(zh);
    EXPECT_GT(Count(viInk), 500);
    EXPECT_GT(Count(zhInk), 500);
    // Real glyphs differ from each other; a fallback box would be the same for both.
    const auto a = inkOf(chao), b = inkOf(shi);
    // Fatal on purpose: the loop below indexes both masks by the same i, which needs equal boxes.
    ASSERT_EQ(a.size(), b.size());
    int differ = 0;
    for (std::size_t i = 0; i < a.size(); i++) differ += a[i] != b[i];
    EXPECT_GT(differ, 300);

    // Colour tints the cached white text.
    vi->SetColor(Color::Rgb255(255, 0, 0));
    const Frame red = Capture();
    int redInk = 0, whiteInk = 0;
    // The label is centred on (340, 160), so this window crosses its lower part. The redInk count
    // proves that text is really there, without which zero white pixels would prove nothing.
    for (int y = 150; y < 210; y++)
        for (int x = 200; x < 480; x++) {
            const std::uint8_t* p = red.At(x, y);
            redInk += p[0] > 200 && p[1] < 40;
            whiteInk += p[0] > 200 && p[1] > 200;
        }
    EXPECT_GT(redInk, 300);
    EXPECT_EQ(whiteInk, 0);
}

TEST_F(Render, WrappedLabelBreaksIntoLines)
{
    Object* root = UiRootObject();
    Object* o = Object::Create("text", root);
    auto* l = o->AddComponent<Label>("Trồng cây và nuôi gà trong nông trại của bạn", 24);
    // Measured before wrapWidth is set, as the height of a single line. Reaching 2.5 times this
    // height takes at least three lines.
    const Vec2 oneLine = l->NaturalSize();
    l->wrapWidth = 200;
    const Vec2 wrapped = l->NaturalSize();
    EXPECT_LE(wrapped.x, 200);
    EXPECT_GE(wrapped.y, oneLine.y * 2.5f);
    // Chinese breaks between characters.
    l->SetText("超市超市超市超市超市超市超市超市超市超市超市超市");
    const Vec2 zh = l->NaturalSize();
    EXPECT_LE(zh.x, 200);
    EXPECT_GE(zh.y, oneLine.y * 2.5f);
    // A closing mark never starts a line: the ideograph before it goes along.
    l->SetText("超");
    const float ideograph = l->NaturalSize().x;
    // Room for four ideographs but not for a mark after them. If the mark wrapped alone, the first
    // line would be four wide; taking the ideograph along leaves three, and 3.5 separates the two
    // outcomes.
    l->wrapWidth = ideograph * 4.2f;
    for (const char* text : {"超市超市。", "超市超市！", "超市超市!"}) {
        SCOPED_TRACE(text);
        l->SetText(text);
        EXPECT_LT(l->NaturalSize().x, ideograph * 3.5f);
    }
}

namespace {
// Records every pause notice in a vector owned by the test, so the component has to be gone before
// that vector is.
struct PauseProbe : Component {
    std::vector<bool>* seen = nullptr;
    explicit PauseProbe(std::vector<bool>* s) : seen(s) {}
    void OnApplicationPause(bool paused) override { seen->push_back(paused); }
};
} // namespace

TEST(ApplicationLoop, WindowWithoutDisplayFailsWithOneLineAndPauseReachesComponents)
{
    Log::SetQuiet(true);
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may not survive the setenv below. Whether old was
    // null still matters later: an unset variable has to be unset again, not set to empty.
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    // The count runs on across the whole process, so the test compares against its value just
    // before. Errors are counted even while the log is quiet.
    const int errors = Log::Count(Log::Level::Error);
    ApplicationConfig windowed;
    EXPECT_FALSE(Application::Get().Init(windowed));
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1);
    EXPECT_NE(Log::LastLine().find("window"), std::string::npos);
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");

    World::Get().Clear();
    ApplicationConfig headless;
    headless.headless = true;
    // Also shows that a failed Init leaves the application able to start again.
    ASSERT_TRUE(Application::Get().Init(headless));
    std::vector<bool> seen;
    Object::Create("probe")->AddComponent<PauseProbe>(&seen);
    Application::Get().RunFrame();
    Application::Get().SetPaused(true);
    // Repeats the current state, so it must not reach the component: three calls, two notices.
    Application::Get().SetPaused(true);
    Application::Get().SetPaused(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "each change once";
    // Removes the probe while seen still exists.
    World::Get().Clear();
    Application::Get().Shutdown();
    Log::SetQuiet(false);
}

TEST(ApplicationLinks, OnlyWebAddressesAreOpened)
{
    Log::SetQuiet(true);
    ApplicationConfig config;
    config.headless = true;
    ASSERT_TRUE(Application::Get().Init(config));
    // The verdict is read from the return value: an https address is accepted, while the file and
    // javascript schemes are refused.
    EXPECT_TRUE(Application::Get().OpenUrl("https://tillmart.example.org/more"));
    EXPECT_FALSE(Application::Get().OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(Application::Get().OpenUrl("javascript:alert(1)"));
    Application::Get().Shutdown();
    Log::SetQuiet(false);
}
