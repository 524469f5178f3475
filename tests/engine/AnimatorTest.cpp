/*
 * Drives the Animator and its AnimationClips by hand: clips with key tracks and timed events are
 * added as named states, time is advanced in small steps, and the resulting poses and handler
 * calls are checked. An event reaches a handler by name through a component on the animator's own
 * object, so a handler may switch the state, hide the panel or destroy it while the animator is
 * still advancing. States follow one another when a clip ends, through a trigger's transition or
 * by a direct Play. Controllers can also come from JSON, loaded into one animator or read once and
 * shared. The world and the clock are global, so the fixture resets both before and after each
 * test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Tintable.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Stands in for a drawable, so that alpha and sprite tracks have something to write to without any
// rendering.
struct FakeSprite : Component, Tintable {
    Color tint;
    std::string sprite;
    // Counts writes and not changes, so setting the same path again is noticed too.
    int spriteSets = 0;
    Color color() const override { return tint; }
    void SetColor(Color c) override { tint = c; }
    void SetSprite(const std::string& path) override
    {
        sprite = path;
        spriteSets++;
    }
};

// Counts the animation events it receives, by handler name.
struct Receiver : Component {
    // Reading a missing name with [] adds it with 0, which matters when a test compares the whole
    // map.
    std::map<std::string, int> calls;
    void Listen(const std::string& name, std::function<void()> also = {})
    {
        // The name and the extra work are captured by copy because the handler outlives this call.
        // The count goes up first, since the extra work may destroy the panel and this receiver
        // with it.
        AddHandler(name, [this, name, also] {
            calls[name]++;
            if (also) also();
        });
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        World::Get().Clear();
        Time::Reset();
        Log::SetQuiet(true);
        panel = Object::Create("Panel");
        // The receiver sits on the same object as the animator, whose clip events call its
        // handlers by name.
        receiver = panel->AddComponent<Receiver>();
        animator = panel->AddComponent<Animator>();
    }
    void TearDown() override
    {
        World::Get().Clear();
        Time::Reset();  // leave no long frame behind for the suites that follow
        Log::SetQuiet(false);
    }
    // Eighths of a second add up exactly, so event times land on frames.
    static void Frames(int n, float dt = 0.125f)
    {
        for (int i = 0; i < n; i++) {
            Time::Advance(dt);
            World::Get().Frame();
        }
    }
    // The common panel controller: show, idle, collapse on a trigger, hide with its closing work.
    void AddPanelStates()
    {
        // The last argument names the state entered when the clip ends. No length is set, so the
        // clip lasts to its last key and event, 0.5 s.
        animator->AddState("Visible", AnimationClip().Scale("", {{0, {0, 0, 1}}, {0.5f, {1, 1, 1}, Ease::OutBack}}).Event(0.5f, "StopTime"), 1, "Nomal");
        animator->AddState("Nomal", AnimationClip().Scale("", {{0, {1, 1, 1}}}));
        // Only y shrinks. The event stands at the very end, so its handler can remove the panel
        // once the collapse has been seen.
        animator->AddState("Collape", AnimationClip().Scale("", {{0, {1, 1, 1}}, {0.25f, {1, 0, 1}}}).Event(0.25f, "CollapThisObject"));
        animator->AddState("Invisible", AnimationClip().Scale("", {{0, {1, 1, 1}}, {0.5f, {0, 0, 1}, Ease::InBack}}).Event(0.5f, "InVisible"));
        // Leads out of "Nomal" alone, so the trigger has no effect during the opening until that
        // state is reached.
        animator->AddTransition("Nomal", "Collape", "Collape");
    }

    Object* panel = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

} // namespace

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeEvenWhenAFrameJumpsPastThem)
{
    receiver->Listen("Start");
    receiver->Listen("Half");
    receiver->Listen("End");
    animator->AddState("Run", AnimationClip().Event(0, "Start").Event(0.5f, "Half").Event(1, "End"));
    Frames(1);
    EXPECT_EQ(receiver->calls["Start"], 1) << "the default state starts by itself";
    // Three frames make 0.375 s, short of the event at 0.5; the fourth lands on it exactly.
    Frames(2);
    EXPECT_EQ(receiver->calls["Half"], 0);
    Frames(1);
    EXPECT_EQ(receiver->calls["Half"], 1) << "fires in the frame that reaches 0.5";
    Frames(4);
    EXPECT_EQ(receiver->calls["End"], 1);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
    Frames(10);
    // Ten more frames add no call: a finished clip that does not loop fires nothing again.
    EXPECT_EQ(receiver->calls, (std::map<std::string, int>{{"Start", 1}, {"Half", 1}, {"End", 1}}));

    // Frames of 0.25 s at double speed: each frame covers half the clip.
    animator->Play("Run");
    animator->SetSpeed(2);
    // 0.25 s at speed 2 moves the clip by 0.5, so this one frame fires both the event at 0 and the
    // one at 0.5.
    Frames(1, 0.25f);
    EXPECT_EQ(receiver->calls["Start"], 2);
    EXPECT_EQ(receiver->calls["Half"], 2);
    Frames(1, 0.25f);
    EXPECT_EQ(receiver->calls["End"], 2);

    // One long step passes every event, in order.
    std::vector<std::string> order;
    receiver->Listen("A", [&] { order.push_back("A"); });
    receiver->Listen("B", [&] { order.push_back("B"); });
    // The events are added in the wrong order on purpose: they must fire by time, 0.1 before 0.2.
    animator->AddState("Two", AnimationClip().Event(0.2f, "B").Event(0.1f, "A"));
    animator->Play("Two");
    animator->Advance(5);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOnEveryLoop)
{
    receiver->Listen("Begin");
    receiver->Listen("Step");
    animator->AddState("Walk", AnimationClip().SetLoop(true).SetLength(0.5f).Event(0, "Begin").Event(0.25f, "Step"));
    Frames(1);
    EXPECT_EQ(receiver->calls["Begin"], 1);
    Frames(15);  // two seconds in all: four whole loops
    // Steps fall at 0.25, 0.75, 1.25 and 1.75 s. The start of a loop is reached at 0, 0.5, 1, 1.5
    // and 2 s, hence five.
    EXPECT_EQ(receiver->calls["Step"], 4);
    EXPECT_EQ(receiver->calls["Begin"], 5) << "the fifth loop has just begun";
    // For a looping clip the normalized time keeps counting whole loops: 2 s / 0.5 s = 4.
    EXPECT_NEAR(animator->normalizedTime(), 4, 1e-5f);
    EXPECT_TRUE(animator->isPlaying());
    // A single advance over several loops still fires each loop's events.
    animator->Advance(1.25f);
    // The step runs from 2 s to 3.25 s and passes 2.25, 2.75 and 3.25, three more on top of four.
    EXPECT_EQ(receiver->calls["Step"], 7);
}

TEST_F(AnimatorTest, EndOfClipMovesToItsNextStateAndTriggersFollowTransitions)
{
    receiver->Listen("StopTime");
    int collapsed = 0;  // the receiver dies with the panel, so count out here
    receiver->Listen("CollapThisObject", [this, &collapsed] {
        collapsed++;
        Object::Destroy(panel);
    });
    AddPanelStates();
    EXPECT_TRUE(animator->HasState("Collape"));
    animator->Play("Visible");
    EXPECT_EQ(panel->transform.localScale, Vec3(0, 0, 1)) << "Play applies the first pose at once";
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Visible"));
    EXPECT_GT(panel->transform.localScale.x, 0.5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5f);
    // Set during the opening, the trigger waits for the state its transition starts from.
    animator->SetTrigger("Collape");
    // These two frames bring the opening to 0.5 s: its event fires and the next state is entered
    // within the same frame.
    Frames(2);
    EXPECT_EQ(receiver->calls["StopTime"], 1);
    EXPECT_TRUE(animator->IsInState("Nomal"));
    EXPECT_EQ(panel->transform.localScale, Vec3(1, 1, 1));
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Collape")) << "the pending trigger is used once Nomal is reached";
    // The frame that takes the transition also advances the new clip: 0.125 of 0.25 s is half way,
    // so y is 0.5.
    EXPECT_NEAR(panel->transform.localScale.y, 0.5f, 1e-5f);
    Frames(1);
    EXPECT_EQ(collapsed, 1);
    Frames(3);
    // The handler destroyed the animator's object in the middle of an advance. The animator must
    // stop there and not touch its clip or fire again.
    EXPECT_EQ(collapsed, 1);
    EXPECT_EQ(Object::Find("Panel"), nullptr) << "the collapse's end destroyed the panel, and nothing ran after";
}

TEST_F(AnimatorTest, ClosingAnimationEndRunsTheHandlerThatEndsThePanel)
{
    bool closed = false;
    receiver->Listen("InVisible", [&] {
        closed = true;
        panel->SetActive(false);
    });
    receiver->Listen("StopTime");
    AddPanelStates();
    // 0.75 s: the opening ends at 0.5 and the panel has moved on to its idle state.
    Frames(6);
    ASSERT_TRUE(animator->IsInState("Nomal"));
    animator->Play("Invisible");
    Frames(3);
    EXPECT_FALSE(closed) << "the closing work waits for the end of the animation";
    EXPECT_TRUE(panel->activeSelf());
    Frames(1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(panel->activeSelf());
    // The last pose is in place even though the handler switched the panel off in this same frame.
    EXPECT_EQ(panel->transform.localScale, Vec3(0, 0, 1));
    Frames(5);
    EXPECT_EQ(receiver->calls["InVisible"], 1);

    // Shown again, the panel starts over from its default state.
    panel->SetActive(true);
    // No frame has run since the panel was switched on; activation itself enters the default state
    // and applies its first pose.
    EXPECT_TRUE(animator->IsInState("Visible"));
    EXPECT_EQ(panel->transform.localScale, Vec3(0, 0, 1));
    Frames(4);
    EXPECT_TRUE(animator->IsInState("Nomal"));
    EXPECT_EQ(receiver->calls["StopTime"], 2);
}

TEST_F(AnimatorTest, PlayIfHasPlaysOnlyAStateTheControllerHasAndSaysSoQuietly)
{
    AddPanelStates();
    animator->Play("Nomal");
    const int warnings = Log::Count(Log::Level::Warning);
    EXPECT_FALSE(animator->PlayIfHas("EndShowNewItem"));
    EXPECT_TRUE(animator->IsInState("Nomal")) << "an unknown name changes nothing";
    EXPECT_EQ(Log::Count(Log::Level::Warning), warnings) << "an optional state is not worth a log line";

    // Starting at 1 gives the closing clip's last pose, scale 0, without running a frame.
    EXPECT_TRUE(animator->PlayIfHas("Invisible", 1));
    EXPECT_TRUE(animator->IsInState("Invisible"));
    EXPECT_EQ(panel->transform.localScale, Vec3(0, 0, 1)) << "starts at the given time and applies its pose";
}

TEST_F(AnimatorTest, TracksDriveChildrenByPathAlphaAndSprites)
{
    Object* frame = Object::Create("FrameObject", panel);
    Object* star = Object::Create("Fr_star", frame);
    auto* starSprite = star->AddComponent<FakeSprite>();
    auto* frameSprite = frame->AddComponent<FakeSprite>();
    star->transform.localPosition = {7, 0, 0};
    AnimationClip clip;
    // The position keys hold x 0 but the track writes y only, so the star keeps its x of 7. The
    // alpha track also reaches the children, so the star fades with its frame. The path to a
    // missing child must be passed over without stopping the other tracks.
    clip.Position("FrameObject/Fr_star", {{0, {0, 0, 0}}, {1, {0, 100, 0}}}, 2)
        .Alpha("FrameObject", {{0, 0}, {1, 1, Ease::InQuad}}, true)
        .Sprite("FrameObject/Fr_star", {{0, "Icons/a"}, {0.5f, "Icons/b"}})
        .Active("Missing/Child", {{0, false}});
    animator->AddState("Finish", std::move(clip));
    Frames(4);
    EXPECT_EQ(star->transform.localPosition, Vec3(7, 50, 0)) << "a single-axis track leaves x alone";
    // Half way through, in-quad gives 0.5 * 0.5 = 0.25, while the linear position is at 50 of 100.
    EXPECT_FLOAT_EQ(frameSprite->tint.a, 0.25f);
    EXPECT_FLOAT_EQ(starSprite->tint.a, 0.25f);
    EXPECT_EQ(starSprite->sprite, "Icons/b");
    // 1.5 s in all, past the clip's one second: the tracks must hold their last keys and not run
    // beyond them.
    Frames(8);
    EXPECT_EQ(star->transform.localPosition, Vec3(7, 100, 0));
    EXPECT_FLOAT_EQ(starSprite->tint.a, 1);
    // Once a clip has ended it stops writing, so code may move the object afterwards.
    star->transform.localPosition.y = 3;
    // The count is compared because a repeated write of the same sprite would not show in its
    // path.
    const int sets = starSprite->spriteSets;
    Frames(2);
    EXPECT_FLOAT_EQ(star->transform.localPosition.y, 3);
    EXPECT_EQ(starSprite->spriteSets, sets);
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileTheGameIsFrozen)
{
    receiver->Listen("Done");
    animator->AddState("Show", AnimationClip().Event(0.5f, "Done"));
    Time::SetTimeScale(0);
    // One second of real time, twice what the event needs, but scaled to nothing.
    Frames(8);
    EXPECT_EQ(receiver->calls["Done"], 0) << "scaled animators freeze at time scale 0";
    animator->SetUpdateMode(Animator::UpdateMode::Unscaled);
    // Real time still reaches the animator at scale 0, and 4 * 0.125 s = 0.5 s brings it to the
    // event.
    Frames(4);
    EXPECT_EQ(receiver->calls["Done"], 1);
}

TEST_F(AnimatorTest, AnEventThatSwitchesStateStopsTheOldClipAndDestroyStopsAll)
{
    receiver->Listen("Later");
    receiver->Listen("Switch", [this] { animator->Play("B"); });
    // "Switch" and the first "Later" share a time and fire in the order they were added. Once the
    // handler plays another state, the rest of this clip is dropped, including events that the
    // one-second step would still pass.
    animator->AddState("A", AnimationClip().Event(0.25f, "Switch").Event(0.25f, "Later").Event(0.5f, "Later"));
    animator->AddState("B", AnimationClip().Scale("", {{0, {2, 2, 1}}}).SetLength(1));
    animator->Advance(1);
    EXPECT_TRUE(animator->IsInState("B"));
    EXPECT_EQ(receiver->calls["Later"], 0);
    EXPECT_EQ(panel->transform.localScale.x, 2);

    receiver->Listen("Tick");
    animator->AddState("Loop", AnimationClip().SetLoop(true).SetLength(0.25f).Event(0.125f, "Tick"));
    animator->Play("Loop");
    Frames(2);
    // 0.25 s is one whole loop, with its only tick at 0.125; the next is due at 0.375.
    EXPECT_EQ(receiver->calls["Tick"], 1);
    Object::Destroy(panel);
    Frames(4);
    // The receiver died with the panel, so the empty world is checked and not a call count.
    EXPECT_EQ(World::Get().objectCount(), 0u);
}

TEST_F(AnimatorTest, ControllerFromJson)
{
    bool closed = false;
    receiver->Listen("InVisible", [&] { closed = true; });
    // A scale value may be a pair, which leaves z at 1, or a single number for the whole scale.
    // The "*" lets the trigger leave from whatever state is current.
    const char* text = R"({
      "default": "Visible", "updateMode": "unscaled",
      "states": [
        {"name": "Visible", "next": "Nomal", "tracks": [
           {"property": "scale", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": 1, "ease": "easeOutBack"}]}]},
        {"name": "Nomal", "loop": true, "length": 1},
        {"name": "Invisible", "speed": 2, "tracks": [
           {"property": "position.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": -3}]}],
         "events": [{"time": 1, "handler": "InVisible"}]}],
      "transitions": [{"from": "*", "trigger": "Hide", "to": "Invisible"}]
    })";
    ASSERT_TRUE(animator->LoadJson(text));
    EXPECT_EQ(animator->updateMode(), Animator::UpdateMode::Unscaled);
    // A frozen game shows that the update mode read from the text is really in use.
    Time::SetTimeScale(0);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Visible"));
    Frames(3);
    EXPECT_EQ(animator->currentStateName(), "Nomal");
    EXPECT_EQ(panel->transform.localScale, Vec3(1, 1, 1));
    animator->SetTrigger("Hide");
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Invisible"));
    // 2 * 0.125 s at speed 2 is 0.5 s of clip time, half of the way to -3.
    EXPECT_NEAR(panel->transform.localPosition.y, -1.5f, 1e-5f) << "state speed 2";
    Frames(2);
    EXPECT_TRUE(closed);

    // Faulty controllers are refused whole and leave the animator as it was.
    Animator* other = panel->AddComponent<Animator>();
    // Each text fails for its own reason: not JSON, an unknown property, an unknown ease, a next
    // state that does not exist, a transition to a missing state, and a clip that cannot be found.
    const char* bad[] = {
        "not json",
        R"({"states": [{"name": "A", "tracks": [{"property": "colour", "keys": []}]}]})",
        R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [{"time": 0, "value": 1, "ease": "wobble"}]}]}]})",
        R"({"states": [{"name": "A", "next": "B"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"trigger": "T", "to": "C"}]})",
        R"({"states": [{"name": "A", "clip": "Anim/NoSuchClip"}]})",
    };
    for (const char* b : bad) EXPECT_FALSE(other->LoadJson(b)) << b;
    // Five of the texts name a state "A", and the check on names can fail after it has been read.
    // None of it may stay behind.
    EXPECT_FALSE(other->HasState("A"));
}

TEST_F(AnimatorTest, AControllerReadOnceLoadsIntoManyAnimatorsAndOneNeedingItsAnimatorIsReadThere)
{
    const auto shared = nlohmann::json::parse(R"({
      "default": "Idle", "updateMode": "unscaled", "speed": 2,
      "states": [{"name": "Pop", "length": 1, "next": "Idle"}, {"name": "Idle", "loop": true, "length": 1}],
      "transitions": [{"trigger": "Go", "to": "Pop"}]})");
    // Reading is separate from loading: the result belongs to no animator and can be loaded into
    // several.
    auto controller = Animator::ReadController(shared);
    ASSERT_TRUE(controller);
    Animator* second = Object::Create("Second")->AddComponent<Animator>();
    for (Animator* a : {animator, second}) {
        a->Load(*controller);
        EXPECT_TRUE(a->HasState("Pop") && a->HasState("Idle"));
        EXPECT_EQ(a->speed(), 2);
        EXPECT_EQ(a->updateMode(), Animator::UpdateMode::Unscaled);
    }
    Frames(1);
    // "Pop" is listed first, but the default named in the text decides where an animator starts.
    EXPECT_TRUE(second->IsInState("Idle"));
    second->SetTrigger("Go");
    Frames(1);
    // The transition gives no starting state, so the trigger works from "Idle". "Pop" lasts one
    // second, and a frame at speed 2 covers 0.25 of it.
    EXPECT_TRUE(second->IsInState("Pop"));
    EXPECT_TRUE(animator->IsInState("Idle")) << "animators sharing a controller play on their own";

    // Not readable alone: it names a state only this animator has, or it is faulty.
    const auto needsAnimator = nlohmann::json::parse(R"({"states": [{"name": "Extra", "next": "Idle"}]})");
    EXPECT_FALSE(Animator::ReadController(needsAnimator));
    // Here "Idle" is looked up among the states this animator already has, and "Extra" is added
    // beside them.
    EXPECT_TRUE(animator->LoadParsed(needsAnimator));
    EXPECT_TRUE(animator->HasState("Extra"));
    // Valid JSON of the wrong shape: the states have to be a list.
    EXPECT_FALSE(Animator::ReadController(nlohmann::json::parse(R"({"states": 5})")));
}

TEST(AnimationClip, SamplesKeysWithTheEaseOfTheKeyReached)
{
    AnimationClip clip;
    clip.Position("", {{1, {10, 0, 0}}, {0, {0, 0, 0}}, {2, {10, 10, 0}, Ease::InQuad}});
    const auto& track = clip.tracks().front();
    // Before the first key and after the last, the value is held at that key and not extended.
    EXPECT_EQ(AnimationClip::SampleValue(track, -1), Vec3(0, 0, 0));
    EXPECT_EQ(AnimationClip::SampleValue(track, 0.5f), Vec3(5, 0, 0)) << "keys are sorted; linear into the second";
    // The ease belongs to the key being approached: half way from 1 to 2, in-quad gives 0.25 of
    // the 10 in y.
    EXPECT_EQ(AnimationClip::SampleValue(track, 1.5f), Vec3(10, 2.5f, 0)) << "in-quad into the third";
    EXPECT_EQ(AnimationClip::SampleValue(track, 3), Vec3(10, 10, 0));
    EXPECT_FLOAT_EQ(clip.length(), 2);
    // The shorter length asked for afterwards does not win, since an event at 3 would lie past the
    // end of the clip.
    EXPECT_FLOAT_EQ(AnimationClip().Event(3, "x").SetLength(1).length(), 3) << "the length covers every event";
}
