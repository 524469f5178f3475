/*
 * Checks the warning ticker: posted warnings wait in a static queue, and a view component in the
 * world shows one at a time, lowest kind first, for four seconds each. Posting goes through a
 * short-lived WarningTextView object that only fills the queue, while the component takes its turn
 * whenever a frame runs. The queue, the display time and the index of the shown entry are static,
 * so they outlive both view and world and must be reset around each test. Time moves only through
 * Frames(), which makes each display length an exact number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WarningTextView.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/TouchBlocker.h"
#include "engine/UiRoot.h"
#include "engine/World.h"

using engine::Object;

namespace {

class WarningText : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetQuiet(true);
        engine::World::Get().Clear();
        engine::Time::Reset();
        WarningTextView::ResetQueue();
        Object* root = Object::Create("WarningText");
        anchor = Object::Create("Anchor", root);
        label = Object::Create("Label", anchor)->AddComponent<engine::Label>();
        view = root->AddComponent<WarningTextView>();
        // The anchor is handed over before the first frame, in which the view starts up. The label
        // is not assigned here; a test below checks that the view finds it.
        view->anchorControl = anchor;
        engine::World::Get().Frame();  // Awake/Start
    }
    void TearDown() override
    {
        engine::World::Get().Clear();
        // Clearing the world does not empty the static queue, so it is reset separately or its
        // warnings would reach the next test.
        WarningTextView::ResetQueue();
        engine::Log::SetQuiet(false);
    }
    // Quarter-second frames (the longest the clock allows) make the 4 s display exactly
    // 16 frames long.
    void Frames(int n)
    {
        for (int i = 0; i < n; i++) {
            engine::Time::Advance(0.25f);
            engine::World::Get().Frame();
        }
    }
    // The temporary object dies at the end of the statement; the warning it queued stays.
    static void Post(const std::string& text, int kind) { WarningTextView(text, kind); }
    // Kinds come in queue order, which is posting order. Choosing what to show does not reorder
    // the queue.
    static std::vector<int> Kinds()
    {
        std::vector<int> kinds;
        for (const auto& w : WarningTextView::queueWarning) kinds.push_back(w.type);
        return kinds;
    }

    Object* anchor = nullptr;
    engine::Label* label = nullptr;
    WarningTextView* view = nullptr;
};

TEST_F(WarningText, OneWaitingWarningPerKindAndThePostingObjectShowsNothing)
{
    Post("machine broke", 4);
    Post("another machine broke", 4);
    // The flag reports on the latest post: set when a kind is already waiting, cleared again by
    // the next accepted one.
    EXPECT_TRUE(WarningTextView::isDenyAdd);
    Post("ripe", 8);
    EXPECT_FALSE(WarningTextView::isDenyAdd);
    ASSERT_EQ(Kinds(), (std::vector<int>{4, 8}));
    EXPECT_EQ(WarningTextView::queueWarning[0].text, "machine broke");
    EXPECT_EQ(view->LBWarningText, label);
    Frames(3);
    EXPECT_EQ(label->text, "machine broke");
}

TEST_F(WarningText, EmptyQueueHidesTheAnchorAndLowerKindsComeFirstForFourSecondsEach)
{
    Frames(1);
    EXPECT_FALSE(anchor->activeSelf());
    EXPECT_EQ(label->text, "");

    Post("harvest", 8);
    Post("no material", 7);
    Post("broken", 4);
    Frames(1);
    EXPECT_TRUE(anchor->activeSelf());
    EXPECT_EQ(label->text, "broken");

    // 16 frames of 0.25 s on display, the 17th takes it away, the 18th shows the next.
    Frames(15);
    EXPECT_EQ(label->text, "broken");
    EXPECT_EQ(Kinds(), (std::vector<int>{8, 7, 4}));
    Frames(1);
    EXPECT_EQ(Kinds(), (std::vector<int>{8, 7}));
    Frames(1);
    EXPECT_EQ(label->text, "no material");
    // The frame that showed this warning already counted 0.25 s, so 16 more make the 17th, which
    // removes it.
    Frames(16);
    EXPECT_EQ(Kinds(), (std::vector<int>{8}));
    Frames(1);
    EXPECT_EQ(label->text, "harvest");
    Frames(16);
    EXPECT_TRUE(WarningTextView::queueWarning.empty());
    // Removal and hiding happen in separate frames: the queue is already empty here, but the
    // anchor goes only in the next one.
    Frames(1);
    EXPECT_FALSE(anchor->activeSelf());
    EXPECT_EQ(label->text, "");
}

TEST_F(WarningText, ALowerKindPostedDuringADisplayWaitsItsTurn)
{
    Post("harvest", 8);
    Frames(2);
    Post("broken", 4);
    Frames(3);
    EXPECT_EQ(label->text, "harvest");
    // 2 + 3 + 12 = 17 frames since "harvest" appeared, so the waiting kind 4 did not cut its
    // display short.
    Frames(12);  // 16 frames on display, then taken away
    Frames(1);
    EXPECT_EQ(label->text, "broken");
}

TEST_F(WarningText, TheTickerFreezesWithTheGame)
{
    Post("broken", 4);
    Frames(1);
    engine::Time::SetTimeScale(0);
    // 40 frames of 0.25 s would be ten seconds, more than a whole display, yet the count stays at
    // the 0.25 s of the one frame before the freeze.
    Frames(40);
    EXPECT_EQ(Kinds(), (std::vector<int>{4}));
    EXPECT_FLOAT_EQ(WarningTextView::timeViewCount, 0.25f);
    // The time scale is global and TearDown does not restore it.
    engine::Time::SetTimeScale(1);
}

TEST_F(WarningText, RemovingTheKindOnDisplayEndsItOnTheNextFrame)
{
    Post("harvest", 8);
    Post("broken", 4);
    Frames(2);
    ASSERT_EQ(label->text, "broken");
    WarningTextView::RemoveWarning(4);
    EXPECT_EQ(Kinds(), (std::vector<int>{8, 4})) << "the entry on display goes through the view";
    Frames(1);
    EXPECT_EQ(Kinds(), (std::vector<int>{8}));
    Frames(1);
    EXPECT_EQ(label->text, "harvest");
}

TEST_F(WarningText, RemovingQueuedKindsSkipsTheFirstEntry)
{
    Post("no material", 7);
    Post("harvest", 8);
    Post("broken", 4);
    Post("sick", 5);
    Frames(1);
    ASSERT_EQ(label->text, "broken");

    WarningTextView::RemoveWarning(7);  // first entry, not on display: stays
    EXPECT_EQ(Kinds(), (std::vector<int>{7, 8, 4, 5}));
    WarningTextView::RemoveWarning(3);  // nothing of that kind
    EXPECT_EQ(Kinds(), (std::vector<int>{7, 8, 4, 5}));
    // Kind 5 stands behind the entry on display, so it leaves the queue at once, without waiting
    // for a frame.
    WarningTextView::RemoveWarning(5);
    EXPECT_EQ(Kinds(), (std::vector<int>{7, 8, 4}));
}

TEST_F(WarningText, RemovingAnEntryBeforeTheOneOnDisplayKeepsTheDisplay)
{
    Post("sick", 5);
    Post("harvest", 8);
    Post("broken", 4);
    Frames(1);
    ASSERT_EQ(WarningTextView::countAtView, 2);
    WarningTextView::RemoveWarning(8);
    EXPECT_EQ(Kinds(), (std::vector<int>{5, 4}));
    // The index has to follow the erased entry: "broken" slides from place 2 to place 1. With a
    // stale index, the end of its display would no longer point at it.
    EXPECT_EQ(WarningTextView::countAtView, 1);
    Frames(16);  // the 4 s of "broken" end: it is the one taken away
    EXPECT_EQ(Kinds(), (std::vector<int>{5}));
    Frames(1);
    EXPECT_EQ(label->text, "sick");
}

TEST_F(WarningText, TheQueueOutlivesTheViewAndANewViewResetsTheDisplayTime)
{
    Post("broken", 4);
    Frames(2);
    engine::World::Get().Clear();
    // A spoilt value, so that the 4 s expected after the first frame must come from the new view's
    // start. The fixture's own anchor, label and view belonged to the cleared world and are not
    // used again.
    WarningTextView::timeView = 1;
    Object* root = Object::Create("WarningText");
    auto* again = root->AddComponent<WarningTextView>();
    engine::World::Get().Frame();
    EXPECT_FLOAT_EQ(WarningTextView::timeView, 4.f);
    Frames(1);
    EXPECT_EQ(WarningTextView::CurrentText(), "broken");
    // This view has no label beneath it. It still has to run its frames and know its current text.
    EXPECT_EQ(again->LBWarningText, nullptr);
}

TEST_F(WarningText, RemoveOnAnEmptyQueueDoesNothing)
{
    WarningTextView::RemoveWarning(4);
    EXPECT_TRUE(WarningTextView::queueWarning.empty());
    EXPECT_FLOAT_EQ(WarningTextView::timeViewCount, 0.f);
}

TEST_F(WarningText, TheTickerWaitsUnderOpenPopupsAndModalsButNotOverTheFloor)
{
    // A ticker with a bar where the HUD shows it, and an area's UI under it.
    Object* hud = Object::Create("Hud");
    // The HUD sorts above the area, 11 against 1, so the ticker is drawn over the area's pictures.
    hud->AddComponent<engine::UiRoot>()->sortingOrder = 11;
    anchor->transform.SetParent(&hud->transform);
    anchor->transform.localPosition = {0, 250, 0};
    anchor->AddComponent<engine::Image>()->size = {620, 46};
    Object* area = Object::Create("Area");
    area->AddComponent<engine::UiRoot>()->sortingOrder = 1;
    auto picture = [area](const char* name, const char* tag, engine::Vec2 at) {
        Object* o = Object::Create(name, area);
        // Without a tag the picture is plain floor. The tag "Popup" is what makes a picture count
        // as an open frame.
        if (tag) o->SetTag(tag);
        o->transform.localPosition = {at.x, at.y, 0};
        o->AddComponent<engine::Image>()->size = {200, 100};
        return o;
    };
    // Placed right behind the ticker, so it is the missing tag and not the distance that keeps the
    // ticker visible.
    picture("Plot", nullptr, {0, 250});
    Post("harvest", 8);
    Frames(2);
    EXPECT_TRUE(anchor->activeSelf()) << "the floor's plots do not send it away";

    // Measured about their centres, the bar covers y 227 to 273 and this frame y 180 to 280, so
    // they overlap. Moved to y -200 below, the frame reaches only up to -150.
    Object* frame = picture("Frame", "Popup", {100, 230});
    Frames(6);
    EXPECT_FALSE(anchor->activeSelf()) << "an open frame under the ticker";
    const float waited = WarningTextView::timeViewCount;
    // 20 frames are five seconds, longer than a display lasts, so the warning would be gone if its
    // time ran while hidden.
    Frames(20);
    EXPECT_FLOAT_EQ(WarningTextView::timeViewCount, waited) << "its warning waits while it is away";
    ASSERT_EQ(Kinds(), (std::vector<int>{8}));

    frame->transform.localPosition = {100, -200, 0};
    Frames(6);
    EXPECT_TRUE(anchor->activeSelf()) << "the frame elsewhere";

    Object* dim = Object::Create("Dim", area);
    // The dim gets no position or size, unlike the frame above; an active blocker is enough to
    // send the ticker away.
    dim->AddComponent<engine::TouchBlocker>()->depth = 50;
    Frames(6);
    EXPECT_FALSE(anchor->activeSelf()) << "a modal's dim";
    dim->SetActive(false);
    Frames(6);
    EXPECT_TRUE(anchor->activeSelf());
}

} // namespace
