// The direct blend path of the software target against SDL's own blitter: the same
// frame drawn both ways must match byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera2D.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Panel.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiRoot.h"
#include "engine/World.h"
#include "engine/sdl/SoftwareBlit.h"

using namespace engine;

namespace {
// 64 × 64 single-pixel squares: every square its own colour and opacity, so one copy
// covers thousands of source/alpha/background combinations.
std::string RampSvg()
{
    // Number i gives column i % 64 and row i / 64. For i = 65 that is the square at (1, 1) with
    // red 2405 % 256 = 101, green 805 % 256 = 37, blue 190 and opacity 65/255. Opacity climbs from
    // 0 to 1 over every four rows, so fully clear and fully solid pixels are covered as well.
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">";
    for (int i = 0; i < 64 * 64; i++)
        svg << "<rect x=\"" << i % 64 << "\" y=\"" << i / 64 << "\" width=\"1\" height=\"1\" fill=\"rgb(" << (i * 37) % 256
            << "," << (i * 11 + 90) % 256 << "," << (255 - i % 256) << ")\" fill-opacity=\"" << (i % 256) / 255.0 << "\"/>";
    svg << "</svg>";
    return svg.str();
}

// Supplies its own pictures in a temporary folder and renders through the shared application, so
// one scene can be captured with the direct path off and on.
class SoftwareBlitFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetQuiet(true);
        folder = std::filesystem::temp_directory_path() / "tillmart_blit_test";
        std::filesystem::create_directories(folder / "Blit");
        // Both temporary streams close at the end of their statements, so the files are complete
        // before the data folder points at them and the application starts.
        std::ofstream(folder / "Blit" / "ramp.svg") << RampSvg();
        std::ofstream(folder / "Blit" / "card.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\"><rect x=\"4\" y=\"4\" width=\"56\" "
               "height=\"40\" rx=\"10\" fill=\"#c8843a\" fill-opacity=\"0.8\" stroke=\"#5a3a1a\" stroke-width=\"3\"/></svg>";
        previousData = Resources::DataFolder();
        Resources::SetDataFolder(folder.string());
        World::Get().Clear();
        ApplicationConfig config;
        config.headless = true;
        ASSERT_TRUE(Application::Get().Init(config));
    }
    void TearDown() override
    {
        // The switch is static and keeps its last value, so it is turned back on here however the
        // test ended.
        SoftwareBlit::SetEnabled(true);
        World::Get().Clear();
        Application::Get().Shutdown();
        Resources::SetDataFolder(previousData);
        std::filesystem::remove_all(folder);
        Log::SetQuiet(false);
    }
    // Redraws the current world with the chosen path and does not touch the scene, so two calls in
    // a row differ only in how pixels were blended.
    static std::vector<std::uint8_t> Capture(bool direct)
    {
        SoftwareBlit::SetEnabled(direct);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(Application::Get().Capture(rgba, w, h));
        return rgba;
    }
    // Hands back the renderer so a test can tint, crop or flip it afterwards. The explicit order
    // fixes which sprite lies on top, since most of them overlap.
    static SpriteRenderer* Sprite(const std::string& path, Vec3 at, int order)
    {
        Object* o = Object::Create(path);
        o->transform.localPosition = at;
        auto* s = o->AddComponent<SpriteRenderer>(path);
        s->sortingOrder = order;
        return s;
    }
    std::filesystem::path folder;
    std::string previousData;
};
} // namespace

TEST_F(SoftwareBlitFrame, DirectBlendsMatchSdlByteForByte)
{
    // This colour is repeated as 40, 120, 200 in the final count, so the two have to change
    // together.
    Object::Create("Main Camera")->AddComponent<Camera2D>()->backgroundColor = Color::Rgb255(40, 120, 200);
    // Plain copies at fractional and off-screen positions, overlapping so blends land on
    // blends, in both channel orders (pictures load in one, texts in the other).
    for (int i = 0; i < 12; i++) Sprite("Blit/ramp", {-6.4f + i * 0.437f, -3.2f + i * 0.573f, 0}, i);
    // Centred near pixel (-15, -10), so only a corner shows at the top left; the next one hangs
    // over the bottom right corner in the same way. Both make the blit cut its source at two edges
    // at once.
    Sprite("Blit/card", {-6.55f, 3.7f, 0}, 20);
    Sprite("Blit/card", {6.5f, -3.71f, 0}, 20);
    // Tinted in colour and in alpha, part of a picture, and SDL-only copies (rotated,
    // flipped, scaled) between direct ones so the order of the two paths shows.
    Sprite("Blit/ramp", {1.1f, 0.3f, 0}, 30)->SetColor(Color(1, 0.5f, 0.2f, 1));
    Sprite("Blit/ramp", {1.5f, 0.5f, 0}, 31)->SetColor(Color(1, 1, 1, 0.45f));
    Sprite("Blit/card", {1.3f, 0.1f, 0}, 32)->SetColor(Color(0.3f, 0.9f, 0.6f, 0.7f));
    auto* part = Sprite("Blit/ramp", {-1.2f, 1.4f, 0}, 33);
    part->sourceRect = {10, 6, 30, 40};
    Sprite("Blit/card", {-1.0f, 1.2f, 0}, 34)->gameObject().transform.localRotation = 30;
    Sprite("Blit/ramp", {-0.8f, 1.5f, 0}, 35)->flipX = true;
    Sprite("Blit/ramp", {-0.6f, 1.1f, 0}, 36)->size = {0.9f, 0.5f};
    // A plain copy after the three that only SDL draws: if either path ran out of turn, the
    // overlapping pixels would differ.
    Sprite("Blit/card", {-0.7f, 1.3f, 0}, 37);

    Object* root = Object::Create("UI Root");
    root->AddComponent<UiRoot>();
    Object* veil = Object::Create("Veil", root);
    auto* veilImage = veil->AddComponent<Image>();
    veilImage->size = {300, 200};
    // Half-transparent fill without a picture, blended over the sprites around the centre.
    veilImage->SetColor(Color(0.9f, 0.1f, 0.4f, 0.5f));
    Object* panel = Object::Create("Panel", root);
    panel->transform.localPosition = {250, -150, 0};
    // The clip area reaches 45 px sideways and 35 px up from its centre. The 64 px picture inside
    // is shifted by (20, 15) and would reach 52 and 47, so it is cut on the right and at the top.
    panel->AddComponent<Panel>()->clipSize = {90, 70};
    Object* clipped = Object::Create("Clipped", panel);
    clipped->transform.localPosition = {20, 15, 0};
    clipped->AddComponent<Image>()->SetSprite("Blit/ramp");
    // Even numbers are Chinese and odd ones Vietnamese, in sizes 18, 23, 28 and 33 at fractional
    // positions. The first two keep the default colour, the third is tinted and the fourth is
    // tinted and translucent.
    for (int i = 0; i < 4; i++) {
        Object* o = Object::Create("Label", root);
        o->transform.localPosition = {-300.f + i * 173.3f, 200.f - i * 61.7f, 0};
        auto* label = o->AddComponent<Label>(i % 2 ? "Nông trại " + std::to_string(i) : "超市 " + std::to_string(i), 18 + i * 5);
        if (i >= 2) label->SetColor(Color(1, 0.8f, 0.1f, i == 3 ? 0.6f : 1.f));
    }

    const std::vector<std::uint8_t> sdl = Capture(false);
    const std::vector<std::uint8_t> direct = Capture(true);
    // Fatal, because the loop indexes both buffers with the same offset.
    ASSERT_EQ(sdl.size(), direct.size());
    int differing = 0, firstAt = -1, drawn = 0;
    // Walks pixel by pixel, four bytes at a time, so differing counts pixels and not bytes.
    // firstAt keeps the index of the first mismatch: with rows of 1280, index 2565 is reported as
    // x 5, y 2.
    for (std::size_t p = 0; p < sdl.size(); p += 4) {
        bool same = true;
        for (std::size_t c = 0; c < 4; c++) same = same && sdl[p + c] == direct[p + c];
        if (!same && firstAt < 0) firstAt = static_cast<int>(p / 4);
        differing += !same;
        // Counts pixels that are not plain background in the SDL picture.
        drawn += sdl[p] != 40 || sdl[p + 1] != 120 || sdl[p + 2] != 200;
    }
    // Guards the comparison below: two empty frames would match perfectly and prove nothing.
    EXPECT_GT(drawn, 40000) << "the scene draws over much of the background";
    EXPECT_EQ(differing, 0) << "first difference at x " << firstAt % 1280 << ", y " << firstAt / 1280;
}
