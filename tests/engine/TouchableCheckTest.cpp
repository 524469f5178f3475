// The rules of TouchableCheck on small hand-made screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TouchableCheck.h"

using engine::Rect;
using engine::TouchableCheck;

namespace {
using Item = TouchableCheck::Item;

// Rects are x, y, width, height, so the band covers y 80 to 600 over the full 1280 width.
const Rect kBand{0, 80, 1280, 520};  // between the HUD's rows
// The second piece, 1060 to 1280 by 80 to 200, hangs down into the band, so a control can be
// inside the band and still lie under the HUD. The two bottom pieces leave a gap from x 500 to
// 1020.
const std::vector<Rect> kPieces{{0, 0, 1280, 80}, {1060, 80, 220, 120}, {0, 600, 500, 120}, {1020, 600, 260, 120}};

// Builds a control that receives its own touches: hit and receiver carry the same id. The flags
// hud, world, popup and fullScreen are left for the test to set.
Item Control(const std::string& name, Rect r, std::uint64_t id, std::vector<std::uint64_t> ancestors = {})
{
    Item i;
    i.name = name;
    i.rect = i.area = r;
    i.hit = i.receiver = id;
    i.ancestors = std::move(ancestors);
    return i;
}

Item Picture(const std::string& name, Rect r, std::uint64_t id, std::vector<std::uint64_t> ancestors = {})
{
    Item i = Control(name, r, id, std::move(ancestors));
    // Receiver 0 marks an item that is hit but hands its touch to nothing.
    i.receiver = 0;
    return i;
}

// A hit area whose touches go to the control receiver.
Item PartOf(Item i, std::uint64_t receiver)
{
    i.receiver = receiver;
    return i;
}

// Items are passed front-most first; the overlap cases depend on that order, since swapping two
// items changes which one covers the other.
std::vector<std::string> Faults(const std::vector<Item>& items) { return TouchableCheck::Faults(items, kBand, kPieces); }

bool Mentions(const std::vector<std::string>& faults, const std::string& text)
{
    for (const std::string& f : faults)
        if (f.find(text) != std::string::npos) return true;
    return false;
}
} // namespace

TEST(TouchableCheck, EachRuleOnItsOwn)
{
    // One screen and the fault it should give. A case with a fault only needs one message
    // containing that text, while a null case must give no message at all.
    struct Case {
        const char* what;
        std::vector<Item> items;
        const char* fault;  // null: no fault
    };
    // Lies at y 610 to 710, outside the band and on a HUD piece; only the hud flag keeps it free
    // of faults.
    Item hud = Control("Hud", {10, 610, 100, 100}, 1);
    hud.hud = true;
    // Reaches down to y 670, below the band, but its x range of 500 to 690 falls in the gap
    // between the bottom pieces.
    Item world = Control("Machine", {500, 500, 190, 170}, 2);
    world.world = true;
    // Spans y 560 to 660 while the bottom-left piece starts at 600, so 60 of its 100 pixels of
    // height are hidden.
    Item worldUnderButton = Control("Machine", {40, 560, 190, 100}, 2);
    worldUnderButton.world = true;
    // The same object moved up to y 460 to 630 has only 30 of 170 pixels hidden, about 18 percent,
    // which is accepted even with a HUD button in front of it.
    Item worldAtTheEdge = Control("Machine", {40, 460, 190, 170}, 2);
    worldAtTheEdge.world = true;
    Item blocker = Picture("Dim", {0, 0, 1280, 720}, 9);
    blocker.fullScreen = true;
    // The two popup items share a 50 x 50 corner. Only the popup flags separate this faulty pair
    // from the harmless case of a popup over the floor.
    Item popupItem = Control("Seed", {100, 200, 100, 100}, 7);
    popupItem.popup = true;
    Item otherPopup = Control("Timer", {150, 150, 100, 100}, 8);
    otherPopup.popup = true;
    const std::vector<Case> cases = {
        {"a roomy control in the band", {Control("A", {100, 200, 100, 100}, 1)}, nullptr},
        {"too narrow", {Control("A", {100, 200, 40, 100}, 1)}, "smaller than 64 x 64"},
        {"two parts of one control make its size",
         {Control("A", {100, 200, 40, 64}, 1), PartOf(Control("A/Hit", {100, 200, 70, 70}, 2), 1)},
         nullptr},
        {"a popup button under the top row", {Control("A", {100, 40, 100, 100}, 1)}, "leaves the free area"},
        {"a popup button under the weather", {Control("A", {1100, 150, 100, 100}, 1)}, "lies under the HUD piece"},
        {"the HUD itself in its row", {hud}, nullptr},
        {"a world object in the bars' gap", {world}, nullptr},
        {"a world object half behind a HUD button", {worldUnderButton}, "% of it under the HUD"},
        {"a world object scrolled partly under a HUD button", {hud, worldAtTheEdge}, nullptr},
        {"two controls over each other", {Control("A", {100, 200, 100, 100}, 1), Control("B", {150, 250, 100, 100}, 2)},
         "A overlaps B"},
        {"edges that only touch", {Control("A", {100, 200, 100, 100}, 1), Control("B", {200, 200, 100, 100}, 2)}, nullptr},
        {"a picture that swallows a control's touches",
         {Picture("Ticker", {100, 200, 300, 40}, 1), Control("B", {150, 190, 100, 100}, 2)}, "Ticker (takes no touch) covers B"},
        {"a control over a picture", {Control("A", {100, 200, 100, 100}, 1), Picture("Board", {50, 150, 300, 300}, 2)}, nullptr},
        {"a board behind its own buttons",
         {Control("Ok", {100, 200, 100, 100}, 2, {1}), Picture("Board", {50, 150, 300, 300}, 1)}, nullptr},
        {"a control's list over the control's own hit area",
         {Control("Fire", {100, 200, 100, 100}, 3, {2, 1}), PartOf(Control("Counter/Hit", {150, 250, 100, 100}, 4, {1}), 1)},
         nullptr},
        {"a control in front of its parent control",
         {Control("Sell", {100, 200, 100, 100}, 2, {1}), Control("Machine", {50, 150, 300, 300}, 1)}, nullptr},
        {"nothing behind a modal's blocker is reachable",
         {Control("Ok", {100, 200, 100, 100}, 3), blocker, Control("Behind", {100, 200, 100, 100}, 4)}, nullptr},
        {"a popup over the floor it was opened on", {popupItem, Control("Plot", {150, 250, 100, 100}, 2)}, nullptr},
        {"a popup over another popup", {popupItem, otherPopup}, "Seed overlaps Timer"},
        {"the floor over a popup", {Control("Plot", {150, 250, 100, 100}, 2), popupItem}, "Plot overlaps Seed"},
        {"a control wholly covered by another is out of reach",
         {Control("Machine", {100, 200, 200, 200}, 1), Control("Place", {120, 220, 100, 100}, 2)}, nullptr},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = Faults(c.items);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << c.what << ": " << (faults.empty() ? "" : faults.front());
        } else {
            // Prints only the first fault found, which is enough to tell a wrong message from a
            // missing one.
            EXPECT_TRUE(Mentions(faults, c.fault)) << c.what << ": " << (faults.empty() ? "no fault" : faults.front());
        }
    }
}

TEST(TouchableCheck, OneFaultPerPairAndPerControl)
{
    // Two parts of A over B count once; A out of the band counts once for both parts.
    Item a1 = Control("A", {100, 40, 100, 100}, 1);
    // The icon names A as its receiver and its ancestor, so it counts as part of A. It also leaves
    // the band at the top and also overlaps B, which would give four faults if parts were judged
    // separately.
    Item a2 = Control("A/Icon", {110, 50, 80, 80}, 5);
    a2.receiver = 1;
    a2.ancestors = {1};
    const std::vector<std::string> faults = Faults({a1, a2, Control("B", {150, 100, 100, 100}, 2)});
    // The exact count is the point of this test, as a search by text alone would not notice
    // duplicates.
    ASSERT_EQ(faults.size(), 2u) << faults.front();
    EXPECT_TRUE(Mentions(faults, "leaves the free area"));
    EXPECT_TRUE(Mentions(faults, "A overlaps B"));
}
