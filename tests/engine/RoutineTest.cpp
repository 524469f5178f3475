/*
 * Runs coroutines on a component and checks when the scheduler resumes or drops them. The routines
 * write lines into a shared journal, and the tests compare that journal after stepping a chosen
 * number of frames by hand. Each step first advances Time and then runs the World's frame, so
 * waits depend only on the given step length and never on the real clock. A routine runs up to its
 * first wait inside StartCoroutine, so lines can appear before any frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Shared by all routines here and emptied in SetUp. Tests also clear it midway to see only what
// happens from that point on.
std::vector<std::string> journal;

struct Host : Component {};

// The name is taken by value because the coroutine outlives the call that starts it; a reference
// to the caller's temporary would dangle after the first wait.
Routine Waiter(std::string name, float seconds, bool realtime)
{
    journal.push_back(name + " begins");
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    journal.push_back(name + " ends at frame " + std::to_string(Time::frameCount()));
}

Routine Child(int frames)
{
    journal.push_back("child begins");
    // Needs exactly as many frames as given. With 0 it never waits and finishes during the call
    // that awaits it.
    for (int i = 0; i < frames; i++) co_await NextFrame{};
    journal.push_back("child ends");
}

Routine Parent()
{
    journal.push_back("parent begins");
    co_await Child(2);
    journal.push_back("parent resumes");
    co_await Child(0);  // ends at once: the parent carries on without waiting
    journal.push_back("parent ends");
}

// Writes before it waits, so it leaves one line when started and one per frame after that. It
// never ends by itself.
Routine Ticker(std::string name)
{
    for (;;) {
        journal.push_back(name);
        co_await NextFrame{};
    }
}

Routine Outer()
{
    co_await Ticker("inner");
    // Not reachable while Ticker loops forever; Outer exists to be a routine that is stuck waiting
    // for another.
    journal.push_back("outer after inner");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        World::Get().Clear();
        journal.clear();
        Time::Reset();
        // The world owns the object and its component. This pointer goes stale once the object is
        // destroyed or the world is cleared.
        host = Object::Create("host")->AddComponent<Host>();
    }
    void TearDown() override
    {
        World::Get().Clear();
        Time::Reset();  // leave no long frame behind for the suites that follow
    }
    // 0.125 is exact in binary, so four steps add up to precisely 0.5 and the expected end frames
    // do not depend on rounding.
    static void Frames(int n, float dt = 0.125f)
    {
        for (int i = 0; i < n; i++) {
            Time::Advance(dt);
            World::Get().Frame();
        }
    }
    static bool Has(const std::string& line)
    {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    Host* host = nullptr;
};

} // namespace

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealtimeWaitsDoNot)
{
    Time::SetTimeScale(0);
    host->StartCoroutine(Waiter("scaled", 0.5f, false));
    host->StartCoroutine(Waiter("real", 0.5f, true));
    EXPECT_EQ(journal, (std::vector<std::string>{"scaled begins", "real begins"})) << "a routine runs at once to its first wait";
    // Four steps make 0.5 s of real time, while scaled time stays at zero.
    Frames(4);
    EXPECT_TRUE(Has("real ends at frame 4"));
    EXPECT_EQ(journal.size(), 3u);
    Frames(20);
    EXPECT_EQ(journal.size(), 3u) << "scaled time stands still";
    Time::SetTimeScale(1);
    // Frames 25 to 28 give the scaled wait its 0.5 s; the 24 frames before contributed nothing.
    Frames(4);
    EXPECT_TRUE(Has("scaled ends at frame 28"));

    // At half speed a scaled wait takes twice the frames.
    journal.clear();
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(Waiter("half", 0.5f, false));
    // Each step now counts 0.0625 s. Seven make 0.4375, which is too little, and the eighth
    // reaches 0.5 at frame 28 + 8 = 36.
    Frames(7);
    EXPECT_EQ(journal.size(), 1u);
    Frames(1);
    EXPECT_TRUE(Has("half ends at frame 36"));
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckOncePerFrame)
{
    bool open = false;
    int checks = 0;
    // Kept in a named variable because a lambda coroutine reads its captures through the lambda
    // object, which has to live as long as the routine runs.
    auto gate = [&]() -> Routine {
        co_await WaitUntil{[&] {
            checks++;
            return open;
        }};
        journal.push_back("through at frame " + std::to_string(Time::frameCount()));
        co_await WaitWhile{[&] { return open; }};
        journal.push_back("closed again");
    };
    host->StartCoroutine(gate());
    Frames(3);
    EXPECT_TRUE(journal.empty());
    // Three frames, three checks: starting the routine adds none of its own.
    EXPECT_EQ(checks, 3);
    open = true;
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"through at frame 4"}));
    Frames(3);
    EXPECT_EQ(journal.size(), 1u);
    open = false;
    Frames(1);
    EXPECT_TRUE(Has("closed again"));
}

TEST_F(RoutineTest, NestedRoutineIsAwaitedToItsEnd)
{
    host->StartCoroutine(Parent());
    EXPECT_EQ(journal, (std::vector<std::string>{"parent begins", "child begins"}));
    // The child waits twice, so it is still running after one frame and ends in the second.
    Frames(1);
    EXPECT_FALSE(Has("child ends"));
    Frames(1);
    EXPECT_TRUE(Has("child ends"));
    // Spare frames, so the test fixes the order of the lines but not the exact frame in which the
    // parent resumes.
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes",
                                                 "child begins", "child ends", "parent ends"}));
    EXPECT_EQ(World::Get().routines().Count(), 0);
}

TEST_F(RoutineTest, RoutinesDieWithTheirComponentsObjectAndStopWhenDeactivated)
{
    host->StartCoroutine(Outer());
    Object* other = Object::Create("other");
    auto* otherHost = other->AddComponent<Host>();
    otherHost->StartCoroutine(Ticker("other"));
    Frames(2);
    // An awaited routine is counted separately from the one waiting for it.
    EXPECT_EQ(World::Get().routines().Count(), 3) << "outer, inner and other";
    Object::Destroy(&host->gameObject());
    // Gives the destruction a frame to take effect; the journal is cleared afterwards so lines
    // from that frame do not count. host must not be used from here on.
    Frames(1);
    journal.clear();
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"other", "other", "other"}))
        << "both the outer routine and the one it waited for died with the object";
    EXPECT_EQ(World::Get().routines().Count(), 1);

    other->SetActive(false);
    // Checked without a frame in between, so deactivation has to stop the routines at once.
    EXPECT_EQ(World::Get().routines().Count(), 0) << "deactivation stops routines";
    other->SetActive(true);
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty()) << "and they do not come back";
    EXPECT_EQ(otherHost->StartCoroutine(Ticker("again")) != 0, true);
    other->SetActive(false);
    // Id 0 means that nothing was started. The body does not even run to its first wait, or
    // "never" would be in the journal.
    EXPECT_EQ(otherHost->StartCoroutine(Ticker("never")), 0u) << "no routine starts on an inactive object";
    EXPECT_FALSE(Has("never"));
}

TEST_F(RoutineTest, StopCoroutineStopsOneRoutine)
{
    const RoutineId a = host->StartCoroutine(Ticker("a"));
    host->StartCoroutine(Ticker("b"));
    Frames(1);
    host->StopCoroutine(a);
    // Drops the lines that both tickers wrote on starting and in the first frame.
    journal.clear();
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "b"}));
    host->StopAllCoroutines();
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutineTest, AWaitConditionMayStartRoutines)
{
    // Starting routines from a condition grows the scheduler's list while it is being walked.
    int started = 0;
    // True at its first check, so the 300 starts happen once; a second evaluation would show up in
    // started.
    auto spawner = [&]() -> Routine {
        co_await WaitUntil{[&] {
            for (int i = 0; i < 300; i++) {
                host->StartCoroutine(Ticker("spawned"));
                started++;
            }
            return true;
        }};
        journal.push_back("spawner done");
    };
    host->StartCoroutine(spawner());
    Frames(1);
    EXPECT_EQ(started, 300);
    EXPECT_TRUE(Has("spawner done"));
    // Only the tickers are left, as the finished spawner has been removed. A scheduler that kept a
    // reference into its list across the condition could be left with a dangling one when the list
    // grows.
    EXPECT_EQ(World::Get().routines().Count(), 300);
}
