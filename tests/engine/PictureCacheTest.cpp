// Pictures rasterised at the size they are drawn: they must look like the scaled picture,
// come back the same after their memory was given back, stay within their budget, and be
// as sharp on a large target as its pixels allow.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Application.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RenderSystem.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/UiRoot.h"
#include "engine/World.h"
#include "engine/sdl/SdlOffscreenCanvas.h"
#include "engine/sdl/SoftwareBlit.h"

using namespace engine;

namespace {
// Draws small SVG pictures through a headless application and judges the picture cache by the
// captured frames and by the renderer's counts of bytes held and rasterisations made. The fixture
// writes the SVGs to a temporary data folder, starts the application on it and puts the shared
// state back afterwards. A test builds objects under a UI root, captures a frame, then changes a
// size, a scene, the budget or the target and captures again. Pixels exist only once something has
// been drawn, so the counters are read after a capture.
struct Frame {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // Rows are stored top to bottom at four bytes a pixel, so with w = 10 pixel (2, 1) starts at
    // byte (1 * 10 + 2) * 4 = 48. There is no bounds check: x and y must lie inside the frame.
    const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4; }
};

// Flat shapes with outlines, as the game's art is drawn; fractional height on purpose.
const char* kBadge =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"59.5\" viewBox=\"0 0 80 59.5\">"
    "<rect x=\"2\" y=\"2\" width=\"76\" height=\"55\" rx=\"12\" fill=\"#3a7bd5\" stroke=\"#1b2a4a\" stroke-width=\"4\"/>"
    "<circle cx=\"40\" cy=\"30\" r=\"16\" fill=\"#f5c542\" stroke=\"#7a4a10\" stroke-width=\"2\"/></svg>";
const char* kBig =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\" viewBox=\"0 0 600 400\">"
    "<defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0%\" stop-color=\"#9fcf5f\"/>"
    "<stop offset=\"100%\" stop-color=\"#79b13f\"/></linearGradient></defs>"
    "<rect width=\"600\" height=\"400\" fill=\"url(#g)\"/><path d=\"M0 300 Q300 220 600 320 L600 400 L0 400 Z\" fill=\"#c9a36a\"/></svg>";
const char* kOther =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"120\" viewBox=\"0 0 120 120\">"
    "<polygon points=\"60,6 114,110 6,110\" fill=\"#d9534f\" stroke=\"#5a1a1a\" stroke-width=\"3\"/></svg>";

// The badge written another way: declaration, comment, single quotes, line breaks.
const char* kBadgeWrittenOtherwise =
    "<?xml version='1.0' encoding='UTF-8'?>\n<!-- badge <svg> -->\n<svg\n  xmlns='http://www.w3.org/2000/svg'\n"
    "  viewBox = '0 0 80 59.5' width='80px' height='59.5'>"
    "<rect x=\"2\" y=\"2\" width=\"76\" height=\"55\" rx=\"12\" fill=\"#3a7bd5\" stroke=\"#1b2a4a\" stroke-width=\"4\"/>"
    "<circle cx=\"40\" cy=\"30\" r=\"16\" fill=\"#f5c542\" stroke=\"#7a4a10\" stroke-width=\"2\"/></svg>";
// Without a view box the picture cannot be stretched by its root: it loads whole, once.
const char* kBadgeWithoutViewBox =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"60\">"
    "<rect x=\"2\" y=\"2\" width=\"76\" height=\"55\" rx=\"12\" fill=\"#3a7bd5\" stroke=\"#1b2a4a\" stroke-width=\"4\"/>"
    "<circle cx=\"40\" cy=\"30\" r=\"16\" fill=\"#f5c542\" stroke=\"#7a4a10\" stroke-width=\"2\"/></svg>";

// The application, world, scene manager and data folder are shared by the whole process, so each
// test starts them anew and TearDown must undo all that SetUp and the test body changed.
class PictureCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetQuiet(true);
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() / ("tillmart_picture_cache_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Pic");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the application can look for it.
        std::ofstream(folder / "Pic" / "badge.svg") << kBadge;
        std::ofstream(folder / "Pic" / "big.svg") << kBig;
        std::ofstream(folder / "Pic" / "other.svg") << kOther;
        std::ofstream(folder / "Pic" / "badge2.svg") << kBadgeWrittenOtherwise;
        std::ofstream(folder / "Pic" / "badge3.svg") << kBadgeWithoutViewBox;
        // Saved before the folder is replaced, because TearDown hands it back to whatever runs
        // next in this process.
        previousData = Resources::DataFolder();
        Resources::SetDataFolder(folder.string());
        World::Get().Clear();
        ApplicationConfig config;
        config.headless = true;
        ASSERT_TRUE(Application::Get().Init(config));
    }
    void TearDown() override
    {
        // The first test switches sized pictures off for a while; switching them on here keeps a
        // test that stopped early from changing the ones after it.
        SoftwareBlit::SetSizedPictures(true);
        SceneManager::Reset();
        World::Get().Clear();
        Application::Get().Shutdown();
        Resources::SetDataFolder(previousData);
        std::filesystem::remove_all(folder);
        Log::SetQuiet(false);
    }
    static Frame Capture()
    {
        Frame f;
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and does not
        // compile in a function that returns a Frame.
        EXPECT_TRUE(Application::Get().Capture(f.rgba, f.w, f.h));
        return f;
    }
    static Object* Root()
    {
        Object* root = Object::Create("UI Root");
        root->AddComponent<UiRoot>();
        return root;
    }
    static Image* Picture(Object* root, const std::string& path, Vec2 at, Vec2 size)
    {
        // The path serves twice, as the object's name and as the sprite to load, so it must be
        // relative to the data folder and carry no extension.
        Object* o = Object::Create(path, root);
        o->transform.localPosition = {at.x, at.y, 0};
        auto* image = o->AddComponent<Image>(path);
        image->size = size;
        return image;
    }
    // Looks the renderer up on each call, so it is usable only between Init and Shutdown, and no
    // reference outlives a restart.
    static Renderer& R() { return *Renderer::Current(); }
    std::filesystem::path folder;
    std::string previousData;
};
} // namespace

TEST_F(PictureCache, SizedDrawsLookLikeTheScaledPictureAndTheSizeIsKnownWithoutPixels)
{
    // Layout asks for sizes of every picture; no pixels are made for that.
    const int badge = R().Texture("Pic/badge");
    ASSERT_NE(badge, 0);
    EXPECT_EQ(R().TextureSize(badge).x, 80);
    EXPECT_EQ(R().TextureSize(badge).y, 60) << "a fractional size rounds up, as the loader rounds it";
    EXPECT_EQ(R().pictureBytes(), 0u);

    // Enlarged, shrunk, and stretched more one way than the other.
    Object* root = Root();
    // Against the natural 80 x 60, these three ask for 1.7 times both ways, then 0.55 by 0.83,
    // then 2.3 by 1.2. The last two change the proportions, which a single scale factor could not
    // reproduce.
    Picture(root, "Pic/badge", {-400, 150}, {136, 102});
    Picture(root, "Pic/badge", {-150, 150}, {44, 50});
    Picture(root, "Pic/badge", {150, 150}, {184, 72});
    Picture(root, "Pic/other", {400, -150}, {250, 190});
    // The first capture, with sized pictures off, is the reference. The raster count is read after
    // it, so whatever that frame made is not credited to the sized one.
    SoftwareBlit::SetSizedPictures(false);
    const Frame scaled = Capture();
    const int before = R().pictureRasterCount();
    SoftwareBlit::SetSizedPictures(true);
    const Frame sized = Capture();
    EXPECT_GE(R().pictureRasterCount(), before + 4) << "one rasterisation per drawn size";

    long total = 0, far = 0, drawn = 0;
    for (int y = 0; y < scaled.h; y++)
        for (int x = 0; x < scaled.w; x++) {
            const std::uint8_t *a = scaled.At(x, y), *b = sized.At(x, y);
            // Pixels that are black in both frames are background. Counting them would thin out
            // the averages until real differences disappeared.
            if ((a[0] | a[1] | a[2] | b[0] | b[1] | b[2]) == 0) continue;
            drawn++;
            int worst = 0;
            for (int c = 0; c < 3; c++) {
                const int d = std::abs(a[c] - b[c]);
                total += d;
                worst = std::max(worst, d);
            }
            // The comparison adds 0 or 1, so a pixel counts once however many of its channels are
            // far off.
            far += worst > 96;
        }
    // Proves that the pictures were really drawn, and keeps the divisions below away from zero.
    // With 50000 drawn pixels, the next two limits allow a summed difference of 750000 and fewer
    // than 1250 far pixels.
    ASSERT_GT(drawn, 40000);
    EXPECT_LT(static_cast<double>(total) / (drawn * 3), 5.0) << "mean difference per channel";
    EXPECT_LT(static_cast<double>(far) / drawn, 0.025) << "only outline pixels may differ much";
}

TEST_F(PictureCache, ReleasedPicturesComeBackIdentical)
{
    Object* root = Root();
    Picture(root, "Pic/big", {0, 0}, {900, 600});
    Picture(root, "Pic/badge", {-300, 200}, {100, 75});
    Picture(root, "Pic/other", {300, -200}, {0, 0});
    const Frame first = Capture();
    // The big picture alone takes 900 * 600 * 4 = 2160000 bytes; the total must be above that
    // because two more pictures are held.
    ASSERT_GT(R().pictureBytes(), 900u * 600 * 4);
    R().ReleasePictures();
    EXPECT_EQ(R().pictureBytes(), 0u);
    // A release also sets the raster count back to zero, so counts taken before and after one
    // cannot be subtracted.
    EXPECT_EQ(R().pictureRasterCount(), 0);
    const Frame again = Capture();
    EXPECT_GT(R().pictureBytes(), 900u * 600 * 4);
    EXPECT_TRUE(first.rgba == again.rgba) << "the frame after the release differs";
}

TEST_F(PictureCache, LeavingASceneGivesBackWhatTheNextDoesNotDraw)
{
    // What outlives scenes (the HUD) keeps its pictures; the big one of scene A goes.
    Object* hud = Root();
    Object::DontDestroyOnLoad(hud);
    Picture(hud, "Pic/badge", {-500, 280}, {120, 90});
    // The builder runs at each load and makes its own root, so nothing of scene A's objects is
    // reused when it is loaded a second time.
    SceneManager::Register("PictureCacheA", [] { Picture(Root(), "Pic/big", {0, 0}, {1280, 720}); });
    SceneManager::Register("PictureCacheB", [] { Picture(Root(), "Pic/other", {200, 0}, {300, 300}); });

    ASSERT_TRUE(SceneManager::LoadSceneNow("PictureCacheA"));
    const Frame a = Capture();
    const std::size_t withA = R().pictureBytes();
    ASSERT_GE(withA, 1280u * 720 * 4);

    ASSERT_TRUE(SceneManager::LoadSceneNow("PictureCacheB"));
    // The frame itself is not needed, but scene B's pictures get their pixels by being drawn, so
    // the byte counts below depend on this capture.
    Capture();
    EXPECT_LT(R().pictureBytes(), 1280u * 720 * 4) << "scene A's picture is still held";
    // The lower bound is (10800 + 90000) * 4 = 403200 bytes, far below the 3686400 of scene A's
    // picture, so both checks can hold only if that one was dropped.
    EXPECT_GE(R().pictureBytes(), (120u * 90 + 300u * 300) * 4) << "the HUD's and scene B's are held";
    const int inB = R().pictureRasterCount();
    Capture();
    EXPECT_EQ(R().pictureRasterCount(), inB) << "a still frame makes nothing new";

    ASSERT_TRUE(SceneManager::LoadSceneNow("PictureCacheA"));
    const Frame back = Capture();
    EXPECT_TRUE(a.rgba == back.rgba) << "scene A looks different after coming back";
}

TEST_F(PictureCache, BudgetDropsTheLeastRecentlyDrawnButNeverWhatTheFrameDraws)
{
    Object* root = Root();
    Image* big = Picture(root, "Pic/big", {0, 0}, {600, 400});
    Image* badge = Picture(root, "Pic/badge", {-400, 250}, {160, 120});
    Image* other = Picture(root, "Pic/other", {400, -250}, {200, 200});
    const Frame all = Capture();

    // A budget below what one frame draws: the frame still draws every picture.
    R().ReleasePictures();
    R().SetPictureBudget(1);
    EXPECT_EQ(R().pictureBudget(), 1u);
    EXPECT_TRUE(Capture().rgba == all.rgba);

    // Room for the big picture and a little more: drawing the others alone pushes it out.
    R().ReleasePictures();
    // The budget is 960000 + 160000 + 1000 = 1121000 bytes. With the big picture and the 200 x 200
    // one held, 1000 bytes remain, too few for the badge, which takes 76800 at 160 x 120.
    R().SetPictureBudget(600u * 400 * 4 + 200u * 200 * 4 + 1000);
    Capture();
    // Hidden, the big picture is no longer part of the frame and may be dropped, while the two
    // still drawn must stay.
    big->gameObject().SetActive(false);
    badge->size = {170, 130};
    Capture();
    EXPECT_LE(R().pictureBytes(), R().pictureBudget());
    EXPECT_LT(R().pictureBytes(), 600u * 400 * 4) << "the big picture, drawn longest ago, went first";
    big->gameObject().SetActive(true);
    badge->size = {160, 120};
    other->size = {200, 200};
    EXPECT_TRUE(Capture().rgba == all.rgba);
}

TEST_F(PictureCache, ASizeChangingEveryFrameIsNotRasterisedEveryFrame)
{
    Object* root = Root();
    Image* popup = Picture(root, "Pic/other", {0, 0}, {12, 12});
    Capture();
    const int first = R().pictureRasterCount();
    // A popup opening: a new size each frame.
    for (int i = 1; i <= 20; i++) {
        // Sizes run from 22 to 212 in steps of 10, twenty different ones, yet at most two new
        // rasterisations are allowed for all of them.
        popup->size = {12.f + i * 10, 12.f + i * 10};
        Capture();
    }
    EXPECT_LE(R().pictureRasterCount(), first + 2) << "the growing sizes drew from a step, not each its own";
    // Held still, the final size gets its own rasterisation.
    const int moving = R().pictureRasterCount();
    // The size is now the same as in the frame before, which is how it counts as held still. The
    // two captures together may add exactly one rasterisation: the second must reuse it.
    Capture();
    const Frame still = Capture();
    EXPECT_EQ(R().pictureRasterCount(), moving + 1);
    R().ReleasePictures();
    EXPECT_TRUE(Capture().rgba == still.rgba) << "the held size draws from a rasterisation of its own";
}

TEST_F(PictureCache, ATargetTwiceAsLargeShowsPicturesAsSharpAsItsPixels)
{
    // A picture at its own size on a 2560 x 1440 target gets the pixels the same picture
    // drawn twice as large gets on a 1280 x 720 one.
    Object* root = Root();
    Image* badge = Picture(root, "Pic/badge", {0, 0}, {80, 60});
    SdlOffscreenCanvas large;
    Renderer* big = large.Acquire(2560, 1440);
    ASSERT_NE(big, nullptr);
    // Draws the same world on the given renderer instead of the application's own, so the badge
    // must keep its 80 x 60 size until the pixels are read back.
    ASSERT_TRUE(RenderSystem::Draw(*big));
    Frame l;
    ASSERT_TRUE(large.ReadPixels(l.rgba, l.w, l.h));
    ASSERT_EQ(l.w, 2560);

    badge->size = {160, 120};
    const Frame s = Capture();
    int differing = 0, ink = 0;
    for (int y = 0; y < 120; y++)
        for (int x = 0; x < 160; x++) {
            // On the large target the badge covers 160 x 120 pixels around (1280, 720), so it
            // starts at (1200, 660). On the small one it is centred on (640, 360) and starts at
            // (560, 300).
            const std::uint8_t *p = l.At(1200 + x, 660 + y), *q = s.At(560 + x, 300 + y);
            differing += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
            // Counts the badge's blue body, whose blue channel is 213; the outline and the disc
            // stay below 100. Without this count, two empty crops would pass as equal.
            ink += q[2] > 100;
        }
    EXPECT_GT(ink, 5000);
    EXPECT_EQ(differing, 0);
}

TEST_F(PictureCache, RootsWrittenOtherwiseDrawTheSame)
{
    Object* root = Root();
    Image* image = Picture(root, "Pic/badge", {0, 0}, {150, 70});
    const Frame plain = Capture();
    image->SetSprite("Pic/badge2");
    EXPECT_EQ(R().TextureSize(R().Texture("Pic/badge2")).y, 60);
    // The same shapes and view box must give the same bytes, however the root element is spelled.
    EXPECT_TRUE(Capture().rgba == plain.rgba);

    image->SetSprite("Pic/badge3");
    const Frame whole = Capture();
    long total = 0, drawn = 0;
    for (std::size_t p = 0; p < plain.rgba.size(); p += 4) {
        if ((plain.rgba[p] | plain.rgba[p + 1] | plain.rgba[p + 2]) == 0) continue;
        drawn++;
        // Compared by average and not byte for byte, over the pixels the first frame drew. With
        // 10000 such pixels, the limit of 8 allows a summed difference of 240000.
        for (std::size_t c = 0; c < 3; c++) total += std::abs(plain.rgba[p + c] - whole.rgba[p + c]);
    }
    ASSERT_GT(drawn, 8000);
    EXPECT_LT(static_cast<double>(total) / (drawn * 3), 8.0) << "drawn scaled from its natural size";
}
