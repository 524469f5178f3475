/*
 * Tests the script language without starting the game: parsing text into commands, comparing
 * values for expect, and running commands frame by frame. The running tests parse a short script
 * and give it to a driver whose frame function only notes what Input reports, so each test can
 * check which events arrived in which frame. Input, StateRegistry, World and the mission handler
 * are global and outlive a test, so they have to be reset. A run returns 0 when all went well, 1
 * for a failed expectation and 2 for a command that cannot be done.
 */
#include "app/ScriptDriver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StateRegistry.h"
#include "engine/UiRoot.h"
#include "engine/World.h"

namespace {

using Json = nlohmann::json;

// Returns the message of a text that must not parse. No command may be kept, not even the good
// ones before the bad line: "frames 1" followed by "fly away" leaves an empty list. EXPECT is used
// because ASSERT needs a void function.
std::string ParseError(const std::string& text)
{
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(ScriptDriver::Parse(text, "t.txt", commands, error)) << text;
    EXPECT_TRUE(commands.empty());
    return error;
}

TEST(ScriptDriverTest, ParsesCommentsQuotesAndBlankLines)
{
    const std::string text = "# start-up\n\n  scene Menu 5   # wait for it\r\n"
                             "tap \"UI Root/Panel A\"\n"
                             "expect \"common.name\" == \"two words\"\n"
                             "prefs set heart 5\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ScriptDriver::Parse(text, "t.txt", commands, error)) << error;
    // Six lines of text give four commands; the comment line and the blank one produce none, yet
    // both count for the line numbers below.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].line, 3);
    // The arguments leave out the command's own name and stay text, numbers included.
    EXPECT_EQ(commands[0].args, (std::vector<std::string>{"Menu", "5"}));
    EXPECT_EQ(commands[1].args, (std::vector<std::string>{"UI Root/Panel A"}));
    // Quotes are removed, and what they enclose stays one argument in spite of its space.
    EXPECT_EQ(commands[2].args, (std::vector<std::string>{"common.name", "==", "two words"}));
    EXPECT_EQ(commands[3].line, 6);
}

TEST(ScriptDriverTest, ParseErrorsNameTheLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nfly away\n", "t.txt:2: unknown command \"fly\""},
        {"frames\n", "t.txt:1: wrong arguments, expected: frames N"},
        {"frames -3\n", "t.txt:1: bad argument \"-3\""},
        {"frames 2 3\n", "t.txt:1: wrong arguments"},
        {"# c\nwait soon\n", "t.txt:2: bad argument \"soon\""},
        {"tapat 10\n", "t.txt:1: wrong arguments, expected: tapat X Y"},
        {"quicktap\n", "t.txt:1: wrong arguments, expected: quicktap PATH"},
        {"drag 1 2 3 4\n", "t.txt:1: wrong arguments"},
        {"scene Menu 1 2\n", "t.txt:1: wrong arguments"},
        {"\n\nexpect scene ~= Menu\n", "t.txt:3: unknown comparison \"~=\""},
        {"expect scene ==\n", "t.txt:1: wrong arguments"},
        {"prefs get heart 5\n", "t.txt:1: wrong arguments, expected: prefs set KEY VALUE"},
        {"tap \"UI Root/Panel\n", "t.txt:1: unclosed quote"},
        {"pause now\n", "t.txt:1: wrong arguments"},
        {"down 10\n", "t.txt:1: wrong arguments, expected: down X Y"},
        {"up 1 x\n", "t.txt:1: bad argument \"x\", expected: up X Y"},
        {"dt -0.1\n", "t.txt:1: bad argument \"-0.1\", expected: dt S"},
        {"press\n", "t.txt:1: wrong arguments, expected: press NAME"},
        {"check\n", "t.txt:1: wrong arguments, expected: check touchables"},
        {"check buttons\n", "t.txt:1: wrong arguments, expected: check touchables"},
        {"watch value\n", "t.txt:1: wrong arguments, expected: watch PATH OP VALUE"},
        {"watch value ~ 1\n", "t.txt:1: unknown comparison \"~\""},
    };
    for (const Case& c : cases) {
        std::string error = ParseError(c.text);
        // rfind with position 0 tests only the start, so a case may give just the part of the
        // message it cares about, such as "wrong arguments" without the usage after it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
}

TEST(ScriptDriverTest, ExpectComparisons)
{
    struct Case {
        Json actual;
        const char* op;
        const char* expected;
        bool holds;
    };
    // The type of the actual value decides: the number 9 is below 10, but the string "9" is not
    // below "10", since text compares character by character. Equality of numbers allows a tiny
    // difference, as 1.0000001 shows, and an ordering on a boolean does not hold.
    const Case cases[] = {
        {500, "==", "500", true},      {500, "==", "500.0", true},   {500, "!=", "500", false},
        {9, "<", "10", true},          {10, "<", "9", false},        {10, "<=", "10", true},
        {11, ">", "10", true},         {10, ">", "10", false},       {10, ">=", "10", true},
        {1.0000001, "==", "1", true},  {0.5, "<", "0.75", true},     {-2, "<", "-1", true},
        {"Menu", "==", "Menu", true},  {"Menu", "!=", "Farm", true}, {"Menu", "==", "menu", false},
        {"10", "==", "10", true},      {"9", "<", "10", false},      {"abc", "<", "abd", true},
        {true, "==", "true", true},    {false, "==", "true", false}, {nullptr, "==", "null", true},
        {500, "==", "lots", false},    {true, "<", "true", false},
        {Json::array({1, 2}), "==", "[1,2]", true},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(ScriptDriver::Compare(c.actual, c.op, c.expected, why), c.holds)
            << c.actual.dump() << " " << c.op << " " << c.expected;
        // The explanation must name the expected value even when the comparison holds.
        EXPECT_NE(why.find(c.expected), std::string::npos) << why;
    }
}

// Runs scripts against a frame function that records instead of playing. The field "value" stands
// in for game state that scripts can set, expect and watch.
class ScriptRunTest : public ::testing::Test {
protected:
    // Input as one frame sees it. down and up tell that a press or release happened in this frame,
    // held whether the pointer is down at its end, so a quick tap shows as down and up without
    // held.
    struct Frame {
        bool down, held, up;
        engine::Vec2 position;
        std::vector<std::string> keys;
    };
    void SetUp() override
    {
        engine::Log::SetQuiet(true);
        engine::Input::Reset();
        engine::StateRegistry::Clear();
        // Both lambdas hold this fixture's address, so the field must leave the registry before
        // the fixture is destroyed; TearDown sees to that.
        engine::StateRegistry::RegisterField("value", [this] { return Json(value); },
                                             [this](const Json& v, std::string&) {
                                                 // Returning false refuses the value, which is how a
                                                 // script's set comes to fail.
                                                 if (!v.is_number_integer()) return false;
                                                 value = v.get<int>();
                                                 return true;
                                             });
    }
    void TearDown() override
    {
        engine::StateRegistry::Clear();
        // The handler may refer to a test's local variables, and another test counts on there
        // being none.
        ScriptDriver::SetMissionHandler({});
        engine::Input::Reset();
        engine::Log::SetQuiet(false);
    }
    // Parses and runs a script, returning the driver's exit code. frames and value carry over from
    // one call to the next in the same test, so tests reset them where it matters.
    int Run(const std::string& text)
    {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_TRUE(ScriptDriver::Parse(text, "t.txt", commands, error)) << error;
        // The 0.1 is the length of a frame in seconds, from which wait and drag work out their
        // number of frames.
        ScriptDriver driver({[this](const std::function<void()>& input) {
                                 // The order matters: feed the input, note what it shows, then let
                                 // BeginFrame drop the presses, releases and keys of this frame.
                                 // The input function may be empty, for frames in which nothing is
                                 // fed.
                                 if (input) input();
                                 frames.push_back({engine::Input::GetPointerDown(), engine::Input::GetPointer(),
                                                   engine::Input::GetPointerUp(), engine::Input::pointerPosition(),
                                                   engine::Input::keysDown()});
                                 engine::Input::BeginFrame();
                                 return true;
                             },
                             0.1f},
                            "t.txt");
        int code = driver.Run(commands);
        // Copied because the driver ends with this call.
        lastError = driver.lastError();
        return code;
    }
    int value = 0;
    std::vector<Frame> frames;
    std::string lastError;
};

TEST_F(ScriptRunTest, FramesAndWaitCountFrames)
{
    EXPECT_EQ(Run("frames 3\nwait 0.5\nwait 0\n"), 0);
    // 3 frames, then 0.5 / 0.1 = 5, then none for a wait of 0 makes 8.
    EXPECT_EQ(frames.size(), 8u);
}

TEST_F(ScriptRunTest, PointerCommandsFeedPressMoveRelease)
{
    ASSERT_EQ(Run("tapat 100 200\n"), 0);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[0].down && frames[0].held && !frames[0].up);
    EXPECT_TRUE(!frames[1].held && frames[1].up);
    EXPECT_EQ(frames[1].position, (engine::Vec2{100, 200}));

    // A quick tap: press and release fed into one frame, at the object's centre.
    frames.clear();
    engine::Object* target = engine::Object::Create("Target");
    target->AddComponent<engine::Image>()->size = {80, 80};
    target->transform.localPosition = {100, -60, 0};
    ASSERT_EQ(Run("quicktap Target\n"), 0);
    // Done before the ASSERT, which could leave the test early and let Target stay in the world.
    engine::World::Get().Clear();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].down && !frames[0].held && frames[0].up);
    // Local positions count from the middle of the 1280 x 720 screen with y upwards, pointer
    // positions from the top with y downwards: 640 + 100 = 740 and 360 + 60 = 420.
    EXPECT_EQ(frames[0].position, (engine::Vec2{740, 420}));

    frames.clear();
    ASSERT_EQ(Run("drag 0 0 100 50 0.4\n"), 0);
    // Press, four moves, release.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_TRUE(frames[0].down);
    // The move takes 0.4 / 0.1 = 4 steps; frame 2 is the second of them, so the pointer is
    // halfway.
    EXPECT_EQ(frames[2].position, (engine::Vec2{50, 25}));
    EXPECT_TRUE(frames[4].held);
    EXPECT_TRUE(frames[5].up);
    EXPECT_EQ(frames[5].position, (engine::Vec2{100, 50}));
}

TEST_F(ScriptRunTest, RecordedEventsWaitForTheNextFrameInOrder)
{
    // A recording's frame: its events queue up and all enter the frame that runs next.
    ASSERT_EQ(Run("down 10 20\nmove 30 40\nup 50 60\npress Escape\nframes 2\n"), 0);
    // The event commands run no frame themselves; both frames come from "frames 2".
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[0].down && !frames[0].held && frames[0].up);
    // Of the three positions fed into the frame, the last one stays.
    EXPECT_EQ(frames[0].position, (engine::Vec2{50, 60}));
    EXPECT_FALSE(frames[1].down || frames[1].up);

    // The events are fed before a frame-running command's own, and only once.
    frames.clear();
    ASSERT_EQ(Run("press F1\nkey Escape\nframes 1\n"), 0);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].keys, (std::vector<std::string>{"F1", "Escape"}));
    EXPECT_TRUE(frames[1].keys.empty());
}

TEST_F(ScriptRunTest, FirstFailedExpectStopsTheRunWithOne)
{
    EXPECT_EQ(Run("set value 7\nexpect value == 7\nexpect value > 7\nframes 5\n"), 1);
    // The second expect fails, as 7 > 7 is false, so "frames 5" is not reached.
    EXPECT_TRUE(frames.empty());
    EXPECT_NE(lastError.find("t.txt:3"), std::string::npos) << lastError;
    EXPECT_NE(lastError.find("actual 7"), std::string::npos) << lastError;
    // Expecting something of an unknown path counts as a failed expectation, 1, whereas set and
    // watch answer an unknown path with 2.
    EXPECT_EQ(Run("expect missing.value == 1\n"), 1);
}

TEST_F(ScriptRunTest, AWatchHoldsAtEveryTouchAndAtTheEnd)
{
    // In between touches the value may stray; a touch or the end with it strayed fails,
    // naming the touch's line and the watch's.
    EXPECT_EQ(Run("watch value == 0\ntapat 1 1\nset value 3\nframes 2\nset value 0\ntapat 1 1\n"), 0) << lastError;
    frames.clear();
    value = 0;
    EXPECT_EQ(Run("watch value == 0\nset value 3\nframes 1\ntapat 1 1\nframes 4\n"), 1);
    EXPECT_EQ(frames.size(), 1u) << "the touch is not made";
    EXPECT_NE(lastError.find("t.txt:4: tapat: watched since line 1: value == 0 failed: actual 3"), std::string::npos)
        << lastError;
    value = 0;
    // No touch follows the change, so only the check at the end can catch it, and it names the
    // last command's line.
    EXPECT_EQ(Run("watch value == 0\nset value 2\n"), 1);
    EXPECT_NE(lastError.find("t.txt:2"), std::string::npos) << lastError;
    value = 0;
    EXPECT_EQ(Run("watch nothing.here == 1\n"), 2);
}

TEST_F(ScriptRunTest, CheckTouchablesFailsLikeAnExpectOnAFault)
{
    engine::Object* root = engine::Object::Create("UI Root");
    root->AddComponent<engine::UiRoot>();
    auto button = [root](const char* name, engine::Vec2 at, engine::Vec2 size) {
        engine::Object* o = engine::Object::Create(name, root);
        o->transform.localPosition = {at.x, at.y, 0};
        o->AddComponent<engine::Image>()->size = size;
        o->AddComponent<engine::Button>();
        return o;
    };
    // A covers x from -50 to 50 and B from 150 to 250, so they are clear of each other.
    engine::Object* a = button("A", {0, 0}, {100, 100});
    engine::Object* b = button("B", {200, 0}, {100, 100});
    EXPECT_EQ(Run("check touchables\nframes 1\n"), 0) << lastError;
    EXPECT_EQ(frames.size(), 1u) << "a check runs no frame of its own";

    // B now covers 10 to 110 and shares 10 to 50 with A.
    b->transform.localPosition = {60, 0, 0};
    EXPECT_EQ(Run("check touchables\nframes 1\n"), 1);
    EXPECT_NE(lastError.find("t.txt:1: check: "), std::string::npos) << lastError;
    EXPECT_NE(lastError.find("UI Root/B overlaps UI Root/A"), std::string::npos) << lastError;

    // Takes B out of the check, so that only A's width of 40 is left to complain about.
    b->SetActive(false);
    a->GetComponent<engine::Image>()->size = {40, 100};
    EXPECT_EQ(Run("check touchables\n"), 1);
    EXPECT_NE(lastError.find("smaller than 64 x 64"), std::string::npos) << lastError;
    engine::World::Get().Clear();
}

TEST_F(ScriptRunTest, CommandsThatCannotBeDoneExitTwo)
{
    EXPECT_EQ(Run("frames 1\nset nothing.here 3\n"), 2);
    EXPECT_NE(lastError.find("t.txt:2"), std::string::npos);
    EXPECT_EQ(Run("set value \"text\"\n"), 2);
    // No handler is set at this point, so the command cannot be done.
    EXPECT_EQ(Run("mission 3\n"), 2);
    EXPECT_NE(lastError.find("no missions yet"), std::string::npos);

    int started = 0;
    ScriptDriver::SetMissionHandler([&](int mission, std::string&) {
        started = mission;
        return true;
    });
    EXPECT_EQ(Run("mission 3\n"), 0);
    EXPECT_EQ(started, 3);
}

} // namespace
