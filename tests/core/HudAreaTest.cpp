// The room the HUD leaves, read from tagged pieces, and where a popup is moved to fit it.
#include <gtest/gtest.h>

#include "core/HudArea.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/UiRoot.h"
#include "engine/World.h"

using engine::Object;
using engine::Rect;
using engine::Vec2;

namespace {

// Builds a bare UI root in an emptied world for each test, so the band is shaped only by the
// pieces that test adds through Piece.
class HudAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetQuiet(true);
        engine::World::Get().Clear();
        root = Object::Create("CommonObject");
        root->AddComponent<engine::UiRoot>();
    }
    void TearDown() override
    {
        engine::World::Get().Clear();
        engine::Log::SetQuiet(false);
    }
    // A piece at a virtual-pixel rectangle.
    Object* Piece(const char* tag, Rect r)
    {
        Object* o = Object::Create("piece", root);
        o->SetTag(tag);
        // The rectangle is given by its top-left corner, but the piece is placed by its centre:
        // {0, 0, 400, 80} is converted from the point (200, 40).
        const Vec2 ui = engine::Screen::VirtualToUi({r.x + r.w / 2, r.y + r.h / 2});
        o->transform.localPosition = {ui.x, ui.y, 0};
        o->AddComponent<engine::Image>()->size = {r.w, r.h};
        return o;
    }
    Object* root = nullptr;
};

TEST_F(HudAreaTest, WithoutAHudTheBandIsTheScreen)
{
    EXPECT_EQ(HudArea::Band(), (Rect{0, 0, 1280, 720}));
    EXPECT_TRUE(HudArea::Pieces().empty());
    // The left edge at -20 needs 20 to the right. The bottom edge at 800 is 80 past the screen's
    // 720, so the popup moves up by 80.
    EXPECT_EQ(HudArea::Fit({-20, 700, 100, 100}), (Vec2{20, -80})) << "held on the screen";
}

TEST_F(HudAreaTest, TheBandLiesBetweenTheRowsAndTheWeatherHangsIntoIt)
{
    Piece("HudTop", {0, 0, 400, 80});
    Piece("HudTop", {500, 0, 300, 60});
    Piece("HudBottom", {0, 600, 500, 120});
    Object* weather = Piece("Hud", {1060, 10, 210, 190});
    // The deeper of the two top pieces sets the upper edge (80, not 60) and the bottom piece
    // starts at 600, which leaves a height of 520.
    EXPECT_EQ(HudArea::Band(), (Rect{0, 80, 1280, 520}));
    // Only the piece tagged "Hud" is listed here; the row pieces shape the band instead and show
    // up in AllPieces.
    ASSERT_EQ(HudArea::Pieces().size(), 1u);
    EXPECT_EQ(HudArea::AllPieces().size(), 4u);
    EXPECT_TRUE(HudArea::IsHud(*weather));
    EXPECT_FALSE(HudArea::IsHud(*root));

    struct Case {
        const char* what;
        Rect popup;
        Vec2 move;
    };
    // The weather covers x 1060 to 1270 and y 10 to 200. A popup at {1000, 100, 200, 100} clears
    // it by 140 to the left or 100 down, so it goes down; at x 900 the way left is only 40, so it
    // goes left.
    const Case cases[] = {
        {"fits already", {100, 200, 300, 100}, {0, 0}},
        {"under the top row: down", {100, 30, 300, 100}, {0, 50}},
        {"under the bottom row: up", {100, 550, 300, 100}, {0, -50}},
        {"off the left edge: right", {-40, 200, 300, 100}, {40, 0}},
        {"under the weather: the nearer way out, below it", {1000, 100, 200, 100}, {0, 100}},
        {"under the weather's left edge: the nearer way out, left of it", {900, 100, 200, 100}, {-40, 0}},
        {"below the weather's corner: down", {1100, 150, 150, 100}, {0, 50}},
        {"taller than the band: its top row stays reachable", {100, 10, 300, 700}, {0, 70}},
    };
    for (const Case& c : cases) {
        const Vec2 move = HudArea::Fit(c.popup);
        EXPECT_NEAR(move.x, c.move.x, 1e-3) << c.what;
        EXPECT_NEAR(move.y, c.move.y, 1e-3) << c.what;
    }

    // The plot a frame belongs to is kept clear too: the frame goes beside it.
    bool found = false;
    // The frame spans y 150 to 250 and the plot starts at 200. Moving up 50 is the shortest way
    // clear, and the frame's top at 100 stays below the top row's 80.
    const Vec2 move = HudArea::Fit({100, 150, 200, 100}, {{100, 200, 200, 100}}, &found);
    EXPECT_TRUE(found);
    EXPECT_NEAR(move.y, -50, 1e-3) << "just above the plot";
    EXPECT_NEAR(move.x, 0, 1e-3);
    // This frame already fills the whole band, so a move that cleared the plot would push it out
    // of the band.
    HudArea::Fit({0, 80, 1280, 520}, {{600, 300, 10, 10}}, &found);
    EXPECT_FALSE(found) << "no room left anywhere";
}

TEST_F(HudAreaTest, AnUnseenPieceTakesNoRoom)
{
    // This piece is fully transparent and reaches 40 higher than the visible one. If it counted,
    // the band would end at 560 instead of 600.
    Object* ring = Piece("HudBottom", {0, 560, 300, 160});
    ring->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    Piece("HudBottom", {0, 600, 500, 120});
    EXPECT_EQ(HudArea::Band().h, 600);
    ring->SetActive(false);
    // Making it opaque again leaves inactivity as the only reason for it to be ignored.
    ring->GetComponent<engine::Image>()->SetColor({1, 1, 1, 1});
    EXPECT_EQ(HudArea::Band().h, 600) << "nor does an inactive one";
}

} // namespace
