/*
 * Checks how a modal panel opens, takes a cancel, closes, and holds the popup flag and frozen time
 * meanwhile. A small test panel hands its callbacks to ModalPanel and counts them; the end of each
 * movement comes back either through animation events or through scale tweens. The fixture steps
 * the engine by hand in fixed frames, so tests can look at the state during a movement as well as
 * after it. The popup and mission flags, the clock, the input and the tweens are global, so they
 * are reset around every test and, where needed, between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CommonObjectScript.h"
#include "core/ModalPanel.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

using engine::Object;

namespace {

// A panel as the game's are written: it composes the modal panel in Awake, routes its
// animation events to it, and its cancel is its cancel button's work.
struct TestPanel : engine::Component {
    ModalPanel::Options options;
    ModalPanel* modal = nullptr;
    // Read through a callback at the moment of each cancel, so a test can change it while the
    // panel is open. handsOver works the same way.
    bool allowCancel = true;
    bool handsOver = false;
    int cancels = 0;
    int opened = 0;
    int closed = 0;
    // Not owned; null means that no notes are kept. It records the order of callbacks, which the
    // counters cannot show.
    std::vector<std::string>* journal = nullptr;

    explicit TestPanel(ModalPanel::Options o) : options(std::move(o))
    {
        // The handlers are added before modal exists and use it only when an event arrives.
        // Animation events come from a panel that has been shown, by which time Awake has set it.
        AddHandler("StopTime", [this] { modal->Opened(); });
        AddHandler("InVisible", [this] { modal->Finish(); });
    }
    void Note(const std::string& what)
    {
        if (journal) journal->push_back(what);
    }
    // The panel is built hidden, so this waits for the first SetActive(true). Tests can set fields
    // before that, but may use modal only after it.
    void Awake() override
    {
        options.canCancel = [this] { return allowCancel; };
        // A cancel only starts the close. The closed callback follows when the closing movement
        // ends, so the two counters can be told apart.
        options.cancel = [this] {
            ++cancels;
            modal->Close();
        };
        options.opened = [this] {
            ++opened;
            Note("opened");
        };
        // Hiding the object is the panel's own part of the closing work.
        options.closed = [this] {
            ++closed;
            Note("closed");
            gameObject().SetActive(false);
        };
        options.handsOver = [this] { return handsOver; };
        modal = &ModalPanel::On(gameObject(), options);
    }
};

// Opens its panel on the back key, as the heads-up display opens the pause panel.
struct BackKeyOpener : engine::Component {
    Object* panel = nullptr;
    void Update() override
    {
        // Opens only a hidden panel, so a later back key is left to the panel itself.
        if (engine::Input::BackPressed() && panel && !panel->activeSelf()) panel->SetActive(true);
    }
};

// An eighth of a second is exact in binary, so the quarter-second movements end after exactly two
// frames, with no rounding to push the end into a third.
constexpr float kDt = 0.125f;

class ModalPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world goes first, so anything its panels still write to the clock or the flags is
        // reset after it.
        engine::World::Get().Clear();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Tween::KillAll();
        engine::Log::SetQuiet(true);
        ResetFlags();
    }
    void TearDown() override
    {
        engine::World::Get().Clear();
        engine::Tween::KillAll();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Log::SetQuiet(false);
        ResetFlags();
    }
    // These are statics that clearing the world does not promise to restore. One left true would
    // cover the game, or cancel a panel, in the next case.
    static void ResetFlags()
    {
        CommonObjectScript::isViewPoppup = false;
        CommonObjectScript::isEndGame = false;
        CommonObjectScript::isViewComplete = false;
    }
    static void Frame(const std::string& key = "")
    {
        engine::Input::BeginFrame();
        // An empty key means a frame without input. A key has to be fed between BeginFrame and
        // CommitFrame to count for this frame.
        if (!key.empty()) engine::Input::FeedKey(key);
        engine::Input::CommitFrame();
        engine::Time::Advance(kDt);
        engine::World::Get().Frame();
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; i++) Frame();
    }
    // Tests the condition before each frame and once more after the last. It returns at once,
    // without a frame, if the condition already holds; a limit of 4 allows half a second, twice
    // the length of a movement.
    template <class F> static bool RunUntil(F condition, int limit = 40)
    {
        for (int i = 0; i < limit; i++) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    // A hidden panel with a "Main" board and, unless it is tweened, the usual states:
    // "Visible" ends in StopTime, "Invisible" in InVisible, a quarter of a second each
    // (two frames).
    TestPanel* MakePanel(ModalPanel::Options options)
    {
        Object* root = Object::Create("Panel");
        // Hidden before the component is added, so the panel's Awake does not run until a test
        // shows it.
        root->SetActive(false);
        Object::Create("Main", root);
        // A tweened panel gets no animator: ModalPanel scales "Main" itself, and no events are
        // needed to tell it that a movement has ended.
        if (options.scaleTweens) return root->AddComponent<TestPanel>(std::move(options));
        auto* a = root->AddComponent<engine::Animator>();
        a->AddState("Nomal", engine::AnimationClip().Scale("Main", {{0, {1, 1, 1}}}).SetLoop(true).SetLength(1));
        // The event sits at the last key, so the panel counts as opened only when the board has
        // reached full size. The state then passes on to "Nomal".
        a->AddState("Visible",
                    engine::AnimationClip().Scale("Main", {{0, {0, 0, 1}}, {0.25f, {1, 1, 1}}}).Event(0.25f, "StopTime"),
                    1, "Nomal");
        a->AddState("Invisible",
                    engine::AnimationClip().Scale("Main", {{0, {1, 1, 1}}, {0.25f, {0, 0, 1}}}).Event(0.25f, "InVisible"));
        a->SetDefaultState("Nomal");
        return root->AddComponent<TestPanel>(std::move(options));
    }
    // No cancel source is switched on here; each test opts in to the ones it needs. With
    // openedByEvent the opening ends when the StopTime event reaches modal->Opened().
    static ModalPanel::Options Animated()
    {
        ModalPanel::Options o;
        o.openState = "Visible";
        o.openedByEvent = true;
        o.closeState = "Invisible";
        return o;
    }
};

} // namespace

TEST_F(ModalPanelTest, EachCancelSourceCancelsOnceWhenOptedInAndTheCloseWorkWaitsForTheCloseAnimation)
{
    struct Case {
        const char* source;
        void (*optIn)(ModalPanel::Options&);
        std::function<void()> trigger;
    };
    const std::vector<Case> cases = {
        {"back key", [](ModalPanel::Options& o) { o.backKeyCancels = true; }, [] { Frame("Escape"); }},
        {"return from the background", [](ModalPanel::Options& o) { o.resumeCancels = true; },
         [] {
             // Going into the background and coming back, followed by a frame in which the panel
             // can act on it.
             engine::World::Get().ApplicationPause(true);
             engine::World::Get().ApplicationPause(false);
             Frame();
         }},
        {"end of the mission", [](ModalPanel::Options& o) { o.missionEndCancels = true; },
         [] {
             // The flag stays set after the trigger, so the test resets it before the next step.
             CommonObjectScript::isEndGame = true;
             Frame();
         }},
        {"mission complete", [](ModalPanel::Options& o) { o.missionEndCancels = true; },
         [] {
             CommonObjectScript::isViewComplete = true;
             Frame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ResetFlags();
        engine::World::Get().Clear();

        // Not opted in: the source means nothing to the panel.
        TestPanel* deaf = MakePanel(Animated());
        deaf->gameObject().SetActive(true);
        // Three frames are 0.375 seconds, past the end of the quarter-second opening.
        Frames(3);
        c.trigger();
        EXPECT_EQ(deaf->cancels, 0);
        EXPECT_FALSE(deaf->modal->isClosing());
        // Cleared before the next panel is built; a mission flag still set would cancel that one
        // while it opens.
        ResetFlags();
        Object::Destroy(&deaf->gameObject());
        Frame();

        ModalPanel::Options options = Animated();
        c.optIn(options);
        TestPanel* panel = MakePanel(options);
        panel->gameObject().SetActive(true);
        Frames(3);
        ASSERT_TRUE(panel->modal->isUp());

        // The tutorial holds it open.
        panel->allowCancel = false;
        c.trigger();
        EXPECT_EQ(panel->cancels, 0);
        // The refused cancel must not be what closes the panel later, so the flag is taken back
        // and the source is triggered again.
        ResetFlags();

        panel->allowCancel = true;
        c.trigger();
        EXPECT_EQ(panel->cancels, 1);
        EXPECT_TRUE(panel->modal->isClosing());
        EXPECT_EQ(panel->closed, 0) << "the closing work waits for the end of the animation";
        EXPECT_TRUE(panel->gameObject().activeSelf());
        // The panel is still closing when this arrives. A second cancel would restart the close or
        // run the closing work twice.
        c.trigger();
        EXPECT_EQ(panel->cancels, 1) << "a closing panel takes no second cancel";
        ASSERT_TRUE(RunUntil([&] { return panel->closed > 0; }, 4));
        EXPECT_EQ(panel->closed, 1);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_FALSE(panel->modal->isClosing());
        // Some further frames, to show that the closing work does not repeat.
        Frames(3);
        EXPECT_EQ(panel->closed, 1);
    }
}

TEST_F(ModalPanelTest, TheFirstFrameGuardIgnoresTheBackKeyThatOpenedThePanel)
{
    struct Case {
        bool guard;
        int cancelsInTheOpeningFrame;
    };
    // The opener and the panel see the same key press in one frame. With the guard the panel skips
    // it and stays open; without it the panel is cancelled in the very frame it was opened.
    for (Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.guard ? "guarded" : "unguarded");
        engine::World::Get().Clear();
        auto* opener = Object::Create("Hud")->AddComponent<BackKeyOpener>();
        ModalPanel::Options options = Animated();
        options.backKeyCancels = true;
        options.firstFrameGuard = c.guard;
        TestPanel* panel = MakePanel(options);
        opener->panel = &panel->gameObject();
        // Shown for a frame once, so its modal panel runs after the opener, as a panel of
        // a built heads-up display does.
        panel->gameObject().SetActive(true);
        Frame();
        // Hidden directly, not through Close(), so no cancel is counted and no closing movement is
        // left over.
        panel->gameObject().SetActive(false);

        Frame("Escape");
        ASSERT_TRUE(panel->gameObject().activeSelf()) << "the back key opened it";
        // The guard depends on this: the frame in which the panel was shown is the current one.
        EXPECT_EQ(panel->modal->shownFrame(), engine::Time::frameCount());
        EXPECT_EQ(panel->cancels, c.cancelsInTheOpeningFrame);
        if (c.guard) {
            Frame();
            Frame("Escape");
            EXPECT_EQ(panel->cancels, 1) << "a later back key closes it";
        }
    }
}

TEST_F(ModalPanelTest, PopupFlagAndFrozenTimeHoldWhileOpenAndAreRestoredAtTheEnd)
{
    using Flag = ModalPanel::PopupFlag;
    struct Case {
        const char* name;
        Flag flag;
        bool freeze;
        bool handsOver;
        bool flagWhileOpening;  // before the open animation's end
        bool flagAfter;
    };
    const Case cases[] = {
        {"flag from the show", Flag::OnShow, false, false, true, false},
        {"flag once opened, frozen", Flag::OnOpened, true, false, false, false},
        {"frozen, no flag of its own", Flag::None, true, false, false, false},
        {"handing over to the next popup", Flag::OnOpened, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFlags();
        engine::Time::SetTimeScale(1);
        engine::World::Get().Clear();
        ModalPanel::Options options = Animated();
        options.popupFlag = c.flag;
        options.freezeTime = c.freeze;
        TestPanel* panel = MakePanel(options);
        panel->handsOver = c.handsOver;

        panel->gameObject().SetActive(true);
        EXPECT_EQ(CommonObjectScript::isViewPoppup, c.flagWhileOpening);
        // Freezing waits until the panel is open, since the opening animation needs time to move.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "time runs through the opening";
        ASSERT_TRUE(RunUntil([&] { return panel->opened > 0; }, 4));
        EXPECT_EQ(CommonObjectScript::isViewPoppup, c.flag != Flag::None);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.freeze ? 0.f : 1.f);

        // Close() gives time back at once but keeps the popup flag until the closing animation has
        // ended.
        panel->modal->Close();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "the close animates on running time";
        EXPECT_EQ(CommonObjectScript::isViewPoppup, c.flag != Flag::None) << "still covered while closing";
        ASSERT_TRUE(RunUntil([&] { return panel->closed > 0; }, 4));
        EXPECT_EQ(CommonObjectScript::isViewPoppup, c.flagAfter);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    }

    // Dismissed, it lets go at once and its closing work does not run.
    ResetFlags();
    ModalPanel::Options options = Animated();
    options.popupFlag = Flag::OnShow;
    options.freezeTime = true;
    TestPanel* panel = MakePanel(options);
    panel->gameObject().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return panel->opened > 0; }, 4));
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    // No closing movement follows, so the flag and the time scale have to be right as soon as the
    // call returns.
    panel->modal->Dismiss();
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(panel->closed, 0);
}

TEST_F(ModalPanelTest, ScaleTweensOpenAndCloseADialogOnRealOrGameTime)
{
    struct Case {
        bool unscaled;
        bool opensWhileFrozen;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.unscaled ? "real time" : "game time");
        engine::World::Get().Clear();
        // Stops tweens of the previous case, whose boards went with the world.
        engine::Tween::KillAll();
        std::vector<std::string> journal;
        ModalPanel::Options options;
        options.scaleTweens = true;
        options.unscaled = c.unscaled;
        options.openSeconds = 0.25f;
        options.closeSeconds = 0.25f;
        options.openOnEnable = false;
        options.popupFlag = ModalPanel::PopupFlag::OnShow;
        TestPanel* dialog = MakePanel(options);
        dialog->journal = &journal;
        dialog->gameObject().SetActive(true);
        Object* board = &dialog->transform().Find("Main")->gameObject();
        EXPECT_FALSE(dialog->modal->isUp()) << "a dialog opens when it is asked to";

        // Frozen before the dialog opens, to tell the two clocks apart. Four frames are half a
        // second: on real time the 0.25-second tween finishes, on game time it does not move until
        // the scale is back to 1.
        engine::Time::SetTimeScale(0);
        dialog->modal->Open([&] { journal.push_back("shown"); });
        EXPECT_TRUE(dialog->modal->isUp());
        EXPECT_TRUE(CommonObjectScript::isViewPoppup);
        // The board is at zero as soon as Open() returns, so it never appears at full size before
        // it grows.
        EXPECT_EQ(board->transform.localScale.x, 0.f);
        Frames(4);
        EXPECT_EQ(dialog->opened, c.opensWhileFrozen ? 1 : 0);
        engine::Time::SetTimeScale(1);
        // On real time the dialog is already open and this returns without a frame.
        ASSERT_TRUE(RunUntil([&] { return dialog->opened > 0; }, 4));
        EXPECT_EQ(board->transform.localScale.x, 1.f);

        dialog->modal->Close([&] { journal.push_back("hidden"); });
        EXPECT_EQ(dialog->closed, 0);
        ASSERT_TRUE(RunUntil([&] { return dialog->closed > 0; }, 4));
        EXPECT_EQ(board->transform.localScale.x, 0.f);
        EXPECT_FALSE(CommonObjectScript::isViewPoppup);
        EXPECT_EQ(journal, (std::vector<std::string>{"opened", "shown", "closed", "hidden"}))
            << "each caller's callback runs after the panel's own work";
    }
}
