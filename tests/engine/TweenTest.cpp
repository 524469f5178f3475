/*
 * Checks the easing curves as plain functions and then the tweens that use them on live objects. A
 * tween is started through a static call such as MoveTo, refined by chained calls, and moved on
 * only when the Frames helper advances Time and runs a World frame. Tweens, world and clock are
 * shared by the whole process, so the fixture clears all three around each of its tests. Expected
 * values follow from counting frames of 0.125 s: four frames are half a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Object.h"
#include "engine/Tintable.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Stores the colour it is given, so a fade can be read back without any drawing. Being both a
// Component and Tintable lets it sit on an object and be found by FadeTo.
struct FakeSprite : Component, Tintable {
    Color tint;
    Color color() const override { return tint; }
    void SetColor(Color c) override { tint = c; }
};

class TweenTest : public ::testing::Test {
protected:
    // An earlier suite may have left objects, tweens or a changed time scale behind, so the state
    // is cleared here as well as in TearDown.
    void SetUp() override
    {
        World::Get().Clear();
        Tween::KillAll();
        Time::Reset();
    }
    void TearDown() override
    {
        Tween::KillAll();
        World::Get().Clear();
        Time::Reset();  // leave no long frame behind for the suites that follow
    }
    // Eighths of a second add up exactly in binary, so ends land on whole frames.
    static void Frames(int n, float dt = 0.125f)
    {
        // The clock goes first so that the world frame works with the new time step. These two
        // calls are all that moves a tween in these tests.
        for (int i = 0; i < n; i++) {
            Time::Advance(dt);
            World::Get().Frame();
        }
    }
};

} // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsNamed)
{
    for (int i = 0; i < kEaseCount; i++) {
        // The cast relies on the Ease values running from 0 to kEaseCount - 1 without gaps. A new
        // curve is covered as soon as it is counted there.
        const Ease e = static_cast<Ease>(i);
        const std::string name(EaseName(e));
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0) << name;
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1) << name;
        EXPECT_FLOAT_EQ(Evaluate(e, -1), 0) << name << " clamps below 0";
        EXPECT_FLOAT_EQ(Evaluate(e, 2), 1) << name << " clamps above 1";
        EXPECT_EQ(EaseFromName(name), e) << name;
        // In and out are mirror images; in-out curves pass through the middle.
        if (name.find("InOut") != std::string::npos) {
            EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f) << name;
        }
    }
}

TEST(Ease, KnownValuesAndShapes)
{
    struct Case { Ease ease; float t; float expected; };
    // Each value can be worked out by hand: InQuint at 0.5 is 0.5^5 = 0.03125, InExpo is 2^(10 *
    // 0.5 - 10), the same number, and InOutQuad at 0.25 is 2 * 0.25^2 = 0.125. InBack is 2.70158 *
    // 0.125 - 1.70158 * 0.25 = -0.0876975, and OutBack is 1 minus that.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},                {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;

    float peak = 0;
    // Samples the curve at 101 points, since the overshoot lies between the ends and checking only
    // 0 and 1 would miss it.
    for (int i = 0; i <= 100; i++) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.f));
    EXPECT_GT(peak, 1.05f) << "ease-out-back overshoots before settling";
    float low = 0;
    for (int i = 0; i <= 100; i++) low = std::min(low, Evaluate(Ease::InBack, i / 100.f));
    EXPECT_LT(low, -0.05f) << "ease-in-back pulls back first";
    for (int i = 1; i < 100; i++) {
        const float t = i / 100.f;
        // An out curve is its in curve turned around: at t = 0.5 this reads 0.875 = 1 - 0.125.
        EXPECT_NEAR(Evaluate(Ease::OutCubic, t), 1 - Evaluate(Ease::InCubic, 1 - t), 1e-5f);
    }
}

TEST(Ease, NamesInTheCommonSpellings)
{
    // Letter case, separators and the word "ease" make no difference, and "quadratic" stands for
    // quad. An unknown or empty name gives nullopt rather than a default curve, so the caller has
    // to decide what to do.
    EXPECT_EQ(EaseFromName("easeOutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("ease-out-back"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("EASE_IN_OUT_QUAD"), Ease::InOutQuad);
    EXPECT_EQ(EaseFromName("quadratic ease-in-out"), Ease::InOutQuad);
    EXPECT_EQ(EaseFromName("easeInOutQuadratic"), Ease::InOutQuad);
    EXPECT_EQ(EaseFromName("ease-out-sine"), Ease::OutSine);
    EXPECT_EQ(EaseFromName("Linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("easeOutWobble"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
    EXPECT_EQ(EaseName(Ease::InOutQuart), "easeInOutQuart");
}

TEST_F(TweenTest, MovesScalesRotatesAndFadesToTheEndValueWithTheEase)
{
    Object* o = Object::Create("o");
    auto* sprite = o->AddComponent<FakeSprite>();
    Object* child = Object::Create("child", o);
    auto* childSprite = child->AddComponent<FakeSprite>();
    o->transform.localPosition = {1, 2, 3};

    Tween::MoveTo(o, {5, 6, 7}, 1).Ease(Ease::InQuad);
    // No ease is named on the scale, rotation and fade, and all three are halfway at half time, so
    // this also pins linear as the default.
    Tween::ScaleTo(o, 2, 1);
    Tween::RotateTo(o, -720, 1);
    Tween::FadeTo(o, 0, 1, true);
    Frames(4);
    // Starts at 1 and travels 4 units: at half time in-quad gives 0.5^2 = 0.25, so x is 2.
    EXPECT_NEAR(o->transform.localPosition.x, 1 + 4 * 0.25f, 1e-4f) << "in-quad: a quarter of the way at half time";
    EXPECT_NEAR(o->transform.localScale.x, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(o->transform.localScale.z, 1) << "a uniform scale leaves z alone";
    EXPECT_NEAR(o->transform.localRotation, -360, 1e-3f) << "rotations do not wrap";
    EXPECT_NEAR(sprite->tint.a, 0.5f, 1e-4f);
    EXPECT_NEAR(childSprite->tint.a, 0.5f, 1e-4f) << "the subtree fades along";
    Frames(4);
    // Compared exactly, so the last step has to land on the end value itself and not on a sum of
    // small steps.
    EXPECT_EQ(o->transform.localPosition, Vec3(5, 6, 7));
    EXPECT_EQ(o->transform.localScale, Vec3(2, 2, 1));
    EXPECT_FLOAT_EQ(o->transform.localRotation, -720);
    EXPECT_FLOAT_EQ(sprite->tint.a, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, SingleAxisMoveRelativeMoveAndExplicitStart)
{
    Object* o = Object::Create("popup");
    o->transform.localPosition = {3, 100, 0};
    Tween::MoveYTo(o, 260, 0.5f).Ease(Ease::OutCubic);
    Frames(1);
    // A tween of y alone must not write back the x it saw at its start; if it did, this 9 would be
    // lost.
    o->transform.localPosition.x = 9;  // someone else owns x meanwhile
    Frames(3);
    EXPECT_EQ(o->transform.localPosition, Vec3(9, 260, 0));

    // The target is fixed relative to where the object now stands: 260 - 60 = 200.
    Tween::MoveBy(o, {0, -60, 0}, 0.5f);
    Frames(4);
    EXPECT_EQ(o->transform.localPosition, Vec3(9, 200, 0));

    // An explicit start applies at once, even while the tween waits for its delay.
    Tween::ScaleTo(o, 1, 0.25f).From(0).Delay(0.375f);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 0);
    // Three frames use up the 0.375 s delay exactly, so the scale is still 0; the next two cover
    // the 0.25 s of movement.
    Frames(3);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 1);
}

TEST_F(TweenTest, ScaledTimeFreezesAtTimeScaleZeroUnscaledRuns)
{
    Object* scaled = Object::Create("scaled");
    Object* unscaled = Object::Create("unscaled");
    float value = 0;
    Tween::MoveXTo(scaled, 10, 1);
    Tween::MoveXTo(unscaled, 10, 1).Unscaled();
    Tween::Value(0, 1, 1, [&value](float v) { value = v; }).Unscaled();
    // Set after the tweens were started, so the scale must be applied frame by frame and not fixed
    // at creation.
    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_FLOAT_EQ(scaled->transform.localPosition.x, 0);
    EXPECT_NEAR(unscaled->transform.localPosition.x, 5, 1e-4f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    Time::SetTimeScale(1);
    // The scaled tween has now seen only these four frames and stands at half way, while the
    // unscaled one has had all eight and is finished.
    Frames(4);
    EXPECT_NEAR(scaled->transform.localPosition.x, 5, 1e-4f);
    EXPECT_FLOAT_EQ(unscaled->transform.localPosition.x, 10);
}

TEST_F(TweenTest, DelayWaitsAndCompletionRunsExactlyOnce)
{
    Object* o = Object::Create("o");
    int completions = 0;
    Tween::MoveXTo(o, 1, 0.25f).Delay(0.375f).OnComplete([&] { completions++; });
    Frames(3);
    EXPECT_FLOAT_EQ(o->transform.localPosition.x, 0) << "still in its delay";
    // The fourth frame is the first one after the delay: 0.125 of 0.25 s, so half way.
    Frames(1);
    EXPECT_NEAR(o->transform.localPosition.x, 0.5f, 1e-4f);
    Frames(1);
    EXPECT_FLOAT_EQ(o->transform.localPosition.x, 1);
    EXPECT_EQ(completions, 1);
    Frames(10);
    EXPECT_EQ(completions, 1);

    // A frame longer than the whole tween completes it in one step, still once.
    int quick = 0;
    Tween::Value(0, 1, 0.05f, [](float) {}).OnComplete([&] { quick++; });
    // A duration of 0 must complete as well, without dividing by it.
    Tween::Value(0, 1, 0, [](float) {}).OnComplete([&] { quick++; });
    Frames(3);
    EXPECT_EQ(quick, 2);
}

TEST_F(TweenTest, CompletionMayChainTheNextTween)
{
    // The popup pattern: in, wait, out, destroy.
    Object* popup = Object::Create("popup");
    bool gone = false;
    // The inner callback starts a new tween while the outer one is just finishing. Its references
    // go to the locals of the test and not to the outer callback, so it still works after that
    // callback is gone.
    Tween::MoveYTo(popup, 260, 0.5f).Ease(Ease::OutCubic).Unscaled().OnComplete([&] {
        Tween::MoveYTo(popup, 450, 0.5f).Delay(2.5f).Ease(Ease::InCubic).OnComplete([&] {
            Object::Destroy(popup);
            gone = true;
        });
    });
    Frames(6);
    EXPECT_FLOAT_EQ(popup->transform.localPosition.y, 260);
    // The second part needs 20 frames of delay and 4 of movement, so 30 leave some to spare.
    Frames(30);
    EXPECT_TRUE(gone);
    EXPECT_EQ(Object::Find("popup"), nullptr);
}

TEST_F(TweenTest, TargetDestroyedMidTweenStopsSilently)
{
    Object* o = Object::Create("o");
    o->AddComponent<FakeSprite>();
    bool completed = false;
    Tween::MoveXTo(o, 10, 1).OnComplete([&] { completed = true; });
    Tween::FadeTo(o, 0, 1);
    Frames(2);
    // The tweens are a quarter done here. They must drop out without touching the destroyed object
    // and without reporting completion.
    Object::Destroy(o);
    Frames(20);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);

    // A value tween linked to an object stops with it; a missing target gives a dead tween.
    Object* owner = Object::Create("owner");
    int writes = 0;
    // A value tween has no target of its own, so without Link it would go on calling its callback
    // after the owner is gone.
    Tween::Value(0, 1, 1, [&](float) { writes++; }).Link(owner);
    Frames(2);
    Object::Destroy(owner);
    const int before = writes;
    Frames(5);
    EXPECT_EQ(writes, before);
    // A null target still returns a handle that can be chained, so callers need no check of their
    // own, but its callback is not run.
    EXPECT_FALSE(Tween::MoveTo(nullptr, {1, 1, 1}, 1).OnComplete([&] { completed = true; }).IsRunning());
    Frames(15);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillByIdAndByTargetAndReplacementOfTheSameProperty)
{
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    int completions = 0;
    Tween moveA = Tween::MoveXTo(a, 10, 1).OnComplete([&] { completions++; });
    Tween::ScaleTo(a, 3, 1);
    // Adds 10 where the first callback adds 1, so the total shows which of the two ran.
    Tween::MoveXTo(b, 10, 1).OnComplete([&] { completions += 10; });
    Frames(2);
    moveA.Kill();
    EXPECT_FALSE(moveA.IsRunning());
    EXPECT_EQ(Tween::CountFor(a), 1);
    // Returns how many tweens were stopped. With true they jump to their end values and call back;
    // the plain kill of a further down leaves them where they are.
    EXPECT_EQ(Tween::KillTarget(b, true), 1);
    EXPECT_FLOAT_EQ(b->transform.localPosition.x, 10) << "completing jumps to the end";
    EXPECT_EQ(completions, 10) << "only the completed kill calls back";
    EXPECT_EQ(Tween::KillTarget(a), 1);
    Frames(10);
    EXPECT_EQ(completions, 10);

    // Closing while the opening still runs: the close wins and the open never calls back.
    Object* panel = Object::Create("panel");
    panel->transform.localScale = {0, 0, 1};
    bool opened = false, closed = false;
    Tween::ScaleTo(panel, 1, 0.4f).Ease(Ease::OutBack).Delay(0.1f).OnComplete([&] { opened = true; });
    // After 0.25 s the opening is past its 0.1 s delay and really moving when the closing tween
    // takes over the scale.
    Frames(2);
    Tween::ScaleTo(panel, 0, 0.4f).Ease(Ease::InBack).OnComplete([&] { closed = true; });
    Frames(10);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(closed);
    EXPECT_FLOAT_EQ(panel->transform.localScale.x, 0);
    // Different axes of the same object do not replace each other.
    Tween::MoveXTo(panel, 1, 0.2f);
    Tween::MoveYTo(panel, 2, 0.2f);
    Frames(3);
    EXPECT_EQ(panel->transform.localPosition, Vec3(1, 2, 0));
}

TEST_F(TweenTest, LoopsRestartAndPingPong)
{
    std::vector<float> values;
    int done = 0;
    // PingPong(2) means two legs of 0.5 s, one up and one down, and so a single return trip. The
    // callback gets one value per frame, with none for the start itself.
    Tween::Value(0, 1, 0.5f, [&](float v) { values.push_back(v); }).PingPong(2).OnComplete([&] { done++; });
    // Two frames more than the eight needed, to show that nothing is written after the end.
    Frames(10);
    const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); i++) EXPECT_NEAR(values[i], expected[i], 1e-4f) << i;
    EXPECT_EQ(done, 1);

    Object* spinner = Object::Create("spinner");
    Tween spin = Tween::RotateTo(spinner, 360, 0.5f).Loop();
    // 13 frames are 1.625 s: three full turns of 0.5 s and a quarter of the fourth, hence 90
    // degrees.
    Frames(13);
    EXPECT_TRUE(spin.IsRunning()) << "an endless loop keeps going";
    EXPECT_NEAR(spinner->transform.localRotation, 90, 1e-3f);
}
