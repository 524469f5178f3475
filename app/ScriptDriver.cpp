/*
 * Runs a text script against the game. Parse checks the whole text and turns it into commands, Run
 * takes them in order and Execute carries each one out, driving the game through host_.runFrame
 * and the engine's input and reading state from StateRegistry. Input from down, move, up and press
 * waits in queued_ for the next frame, while tap, drag and key run frames of their own. Once
 * runFrame returns false, quit_ stops further frames and commands. Result 0 means done, 1 that
 * something the script relied on did not hold, 2 that the script or its surroundings were at
 * fault.
 */
#include "app/ScriptDriver.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "core/HudArea.h"
#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/HttpClient.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/PointerDispatcher.h"
#include "engine/SceneManager.h"
#include "engine/StateRegistry.h"
#include "engine/Time.h"

namespace {

using Json = nlohmann::json;

// The static lives inside the function, so it exists by the time anything asks for it. It is an
// empty function until SetMissionHandler fills it.
ScriptDriver::MissionHandler& MissionHandlerSlot()
{
    static ScriptDriver::MissionHandler handler;
    return handler;
}

// Succeeds only when the whole text is one finite number: "1.5x" leaves text over, and "inf" and
// "nan" are refused. Compare uses it as well, to decide whether an expected value is compared as a
// number.
bool ParseNumber(const std::string& text, double& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

bool ParseInt(const std::string& text, long long& out)
{
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Argument shapes checked before anything runs: "i" whole number >= 0, "n" number,
// "s" seconds >= 0, "w" any word.
struct Shape {
    // One letter for each argument, in order: "ws" is a word followed by seconds. The optional
    // letters continue after the required ones, so scene with "w" and "s" takes one or two
    // arguments.
    std::string required;
    std::string optional;
    const char* usage;
};

// A new command needs an entry here and a branch in Execute. Without the entry Parse refuses the
// script; without the branch the run stops with "unknown command" when it gets there.
const std::map<std::string, Shape>& Shapes()
{
    static const std::map<std::string, Shape> shapes = {
        {"mission", {"i", "", "mission N"}},
        {"frames", {"i", "", "frames N"}},
        {"wait", {"s", "", "wait S"}},
        {"tap", {"w", "", "tap PATH"}},
        {"tapat", {"nn", "", "tapat X Y"}},
        {"quicktap", {"w", "", "quicktap PATH"}},
        {"hold", {"ws", "", "hold PATH S"}},
        {"drag", {"nnnns", "", "drag X1 Y1 X2 Y2 S"}},
        {"key", {"w", "", "key NAME"}},
        {"dt", {"s", "", "dt S"}},
        {"clock", {"i", "", "clock S"}},
        {"settle", {"", "", "settle"}},
        {"down", {"nn", "", "down X Y"}},
        {"move", {"nn", "", "move X Y"}},
        {"up", {"nn", "", "up X Y"}},
        {"press", {"w", "", "press NAME"}},
        {"pause", {"", "", "pause"}},
        {"resume", {"", "", "resume"}},
        {"scene", {"w", "s", "scene NAME [S]"}},
        {"expect", {"www", "", "expect PATH OP VALUE"}},
        {"dump", {"w", "", "dump FILE"}},
        {"screenshot", {"w", "", "screenshot FILE"}},
        {"set", {"ww", "", "set PATH VALUE"}},
        {"prefs", {"www", "", "prefs set KEY VALUE"}},
        {"check", {"w", "", "check touchables"}},
        {"watch", {"www", "", "watch PATH OP VALUE"}},
    };
    return shapes;
}

// The default case serves "w". An empty quoted word gets through Tokenize but is refused here, so
// no parsed command carries an empty argument.
bool CheckArg(char kind, const std::string& arg)
{
    double number = 0;
    long long whole = 0;
    switch (kind) {
    case 'i': return ParseInt(arg, whole) && whole >= 0;
    case 'n': return ParseNumber(arg, number);
    case 's': return ParseNumber(arg, number) && number >= 0;
    default: return !arg.empty();
    }
}

float ToFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

std::string Show(const Json& value) { return value.is_string() ? "\"" + value.get<std::string>() + "\"" : value.dump(); }

} // namespace

void ScriptDriver::SetMissionHandler(MissionHandler handler) { MissionHandlerSlot() = std::move(handler); }

const ScriptDriver::MissionHandler& ScriptDriver::GetMissionHandler() { return MissionHandlerSlot(); }

// Splits a line at spaces, tabs and carriage returns, so files with Windows line ends work. A
// quote or # has its special meaning only at the start of a word: a#b stays one word, while "a b"
// # note gives the single word a b.
bool ScriptDriver::Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error)
{
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    word += q;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Parse lets no other operator through for expect and watch, and Compare relies on that: its last
// return for numbers and for strings takes the operator to be ">=".
bool ScriptDriver::IsComparison(const std::string& op)
{
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// All or nothing: the first bad line empties commands and gives an error such as run.txt:3:
// unknown command "tpa", so a script with a typing error near its end does not run halfway.
bool ScriptDriver::Parse(const std::string& text, const std::string& source, std::vector<ScriptCommand>& commands,
                         std::string& error)
{
    commands.clear();
    int lineNumber = 0;
    std::size_t start = 0;
    // Runs up to and including text.size(), as the last line may lack a line end. After "pause\n"
    // one more empty line is seen and skipped, and start then passes the end.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        auto fail = [&](const std::string& message) {
            error = source + ":" + std::to_string(lineNumber) + ": " + message;
            commands.clear();
            return false;
        };
        std::vector<std::string> words;
        std::string why;
        if (!Tokenize(line, words, why)) return fail(why);
        if (words.empty()) continue;
        ScriptCommand command{lineNumber, words[0], {words.begin() + 1, words.end()}};
        auto shape = Shapes().find(command.name);
        if (shape == Shapes().end()) return fail("unknown command \"" + command.name + "\"");
        const Shape& s = shape->second;
        const std::size_t n = command.args.size();
        if (n < s.required.size() || n > s.required.size() + s.optional.size())
            return fail("wrong arguments, expected: " + std::string(s.usage));
        const std::string kinds = s.required + s.optional;
        for (std::size_t i = 0; i < n; ++i)
            if (!CheckArg(kinds[i], command.args[i]))
                return fail("bad argument \"" + command.args[i] + "\", expected: " + std::string(s.usage));
        if ((command.name == "expect" || command.name == "watch") && !IsComparison(command.args[1]))
            return fail("unknown comparison \"" + command.args[1] + "\" (==, !=, <, <=, >, >=)");
        if (command.name == "prefs" && command.args[0] != "set")
            return fail("wrong arguments, expected: prefs set KEY VALUE");
        if (command.name == "check" && command.args[0] != "touchables")
            return fail("wrong arguments, expected: check touchables");
        commands.push_back(std::move(command));
        if (end == text.size()) break;
    }
    return true;
}

// The type of the actual value picks the comparison: numbers with a tolerance when the expected
// text is a number too, strings as text, anything else as JSON and just for equality. why is
// filled on success as well; callers read it after a failure.
bool ScriptDriver::Compare(const Json& actual, const std::string& op, const std::string& expected, std::string& why)
{
    why = "actual " + Show(actual) + ", expected " + op + " " + expected;
    const bool equality = op == "==" || op == "!=";
    double a = 0, b = 0;
    if (actual.is_number() && ParseNumber(expected, b)) {
        a = actual.get<double>();
        // Times add up float steps: 60 frames of 1/60 s should still equal 1.
        const bool eq = std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
        if (op == "==") return eq;
        if (op == "!=") return !eq;
        // Values within the tolerance count as equal here too: 0.9999995 against 1 fails "<" and
        // holds for "<=".
        if (op == "<") return !eq && a < b;
        if (op == "<=") return eq || a < b;
        if (op == ">") return !eq && a > b;
        return eq || a > b;
    }
    if (actual.is_string()) {
        // Order is by character, not by number: the text "10" is less than "9".
        const std::string& s = actual.get_ref<const std::string&>();
        if (op == "==") return s == expected;
        if (op == "!=") return s != expected;
        if (op == "<") return s < expected;
        if (op == "<=") return s <= expected;
        if (op == ">") return s > expected;
        return s >= expected;
    }
    if (!equality) {
        why += " (only numbers and strings can be ordered)";
        return false;
    }
    // Exceptions are switched off, so text that is not JSON comes back as discarded and is taken
    // as a plain string. The text true becomes a boolean and can equal one.
    Json wanted = Json::parse(expected, nullptr, false);
    if (wanted.is_discarded()) wanted = Json(expected);
    return (actual == wanted) == (op == "==");
}

ScriptDriver::ScriptDriver(Host host, std::string source) : host_(std::move(host)), source_(std::move(source)) {}

int ScriptDriver::RunFile(const std::string& path)
{
    source_ = path;
    auto text = engine::FileSystem::ReadFile(path);
    if (!text) {
        lastError_ = "cannot read script " + path;
        engine::Log::Error(lastError_);
        return 2;
    }
    std::vector<ScriptCommand> commands;
    if (!Parse(*text, path, commands, lastError_)) {
        engine::Log::Error(lastError_);
        return 2;
    }
    return Run(commands);
}

// Stops at the first command that returns a code other than 0. The application quitting is no
// failure: the commands left are skipped and the run still returns 0.
int ScriptDriver::Run(const std::vector<ScriptCommand>& commands)
{
    int expects = 0;
    for (const ScriptCommand& command : commands) {
        if (quit_) {
            engine::Log::Info(source_ + ":" + std::to_string(command.line) + ": the application quit; script ends here");
            break;
        }
        if (int code = Execute(command); code != 0) return code;
        if (command.name == "expect") ++expects;
    }
    // Watches are tested before touches, so what the last touch caused would go untested without
    // this closing call. It also takes a last picture if the values changed.
    if (!commands.empty() && !quit_)
        if (int code = BeforeTouch(commands.back()); code != 0) return code;
    engine::Log::Info(source_ + ": done, " + std::to_string(expects) + " expectation(s) held");
    return 0;
}

int ScriptDriver::Fail(const ScriptCommand& command, int code, const std::string& message)
{
    lastError_ = source_ + ":" + std::to_string(command.line) + ": " + command.name + ": " + message;
    engine::Log::Error(lastError_);
    return code;
}

// Runs one frame and tells whether the game goes on. Queued events are fed first, in script order,
// then the caller's own input, all in the same frame.
bool ScriptDriver::Frame(const std::function<void()>& input)
{
    if (quit_) return false;
    bool ran = true;
    if (queued_.empty()) {
        ran = host_.runFrame(input);
    } else {
        // Taken out so that no event is fed twice. The lambda below refers to these locals, so
        // runFrame must call it before it returns.
        auto queued = std::move(queued_);
        queued_.clear();
        ran = host_.runFrame([&queued, &input] {
            for (const auto& feed : queued) feed();
            if (input) input();
        });
    }
    if (!ran) quit_ = true;
    return !quit_;
}

// With a fixed frame time the length becomes a count of frames, at least one: 0.1 s at 1/60 s
// gives 6 frames, 0.001 s rounds to 0 and still gives 1. Otherwise frames run until the unscaled
// clock has moved far enough.
void ScriptDriver::RunSeconds(float seconds)
{
    if (seconds <= 0) return;
    if (host_.frameSeconds > 0) {
        long frames = std::max(1L, std::lround(seconds / host_.frameSeconds));
        for (long i = 0; i < frames && Frame(); ++i) {}
        return;
    }
    const double start = engine::Time::unscaledTime();
    do {
        Frame();
    } while (!quit_ && engine::Time::unscaledTime() - start < seconds);
}

// A negative holdSeconds puts press and release in one frame, 0 puts them in two successive
// frames, and more runs that time between them. The point is worked out once, before the press, so
// the release lands there even if the object has moved.
int ScriptDriver::Tap(const ScriptCommand& command, float holdSeconds)
{
    engine::Object* target = engine::Object::Find(command.args[0]);
    if (!target) return Fail(command, 1, "no active object at \"" + command.args[0] + "\"");
    const std::optional<engine::Vec2> found = engine::PointerDispatcher::VirtualPointOf(*target);
    if (!found) return Fail(command, 1, "\"" + command.args[0] + "\" has nothing to touch (no widget or collider)");
    const engine::Vec2 point = *found;
    if (holdSeconds < 0) {
        Frame([point] {
            engine::Input::FeedPointerDown(point);
            engine::Input::FeedPointerUp(point);
        });
        return 0;
    }
    Frame([point] { engine::Input::FeedPointerDown(point); });
    RunSeconds(holdSeconds);
    Frame([point] { engine::Input::FeedPointerUp(point); });
    return 0;
}

// Logs a line for each touchable, then each fault as an error, and fails with the first fault in
// its message, so the log shows the full list when a script stops here.
int ScriptDriver::CheckTouchables(const ScriptCommand& c)
{
    std::vector<engine::TouchableCheck::Item> items = engine::PointerDispatcher::Touchables();
    const std::string where = source_ + ":" + std::to_string(c.line) + ": touchable ";
    for (engine::TouchableCheck::Item& item : items) {
        const engine::Object* hit = engine::Object::FindById(item.hit);
        item.hud = hit && HudArea::IsHud(*hit);
        item.popup = hit && HudArea::IsPopup(*hit);
        const engine::Object* receiver = engine::Object::FindById(item.receiver);
        engine::Log::Info(where + item.name + " " + engine::TouchableCheck::Describe(item.rect) +
                          (receiver ? " -> " + engine::PointerDispatcher::PathOf(*receiver) : " (takes no touch)") +
                          (item.hud ? " [hud]" : "") + (item.popup ? " [popup]" : "") +
                          (item.fullScreen ? " [blocks all behind]" : ""));
    }
    const std::vector<std::string> faults =
        engine::TouchableCheck::Faults(items, HudArea::Band(), HudArea::AllPieces());
    for (const std::string& fault : faults) engine::Log::Error(source_ + ":" + std::to_string(c.line) + ": " + fault);
    if (faults.empty()) return 0;
    return Fail(c, 1, std::to_string(faults.size()) + " fault(s) among " + std::to_string(items.size()) +
                          " touchables, the first: " + faults.front());
}

// Arms the pictures that BeforeTouch takes; an empty folder turns them off. Clearing lastShot_
// makes the first check take a picture, since the key built there is at least "{}" and so differs
// from a cleared one.
void ScriptDriver::ShootWhenChanged(std::string folder, std::vector<std::string> paths)
{
    shotsFolder_ = std::move(folder);
    shotPaths_ = std::move(paths);
    lastShot_.clear();
    shotCount_ = 0;
}

// Called before a touch and once after the last command. Every watch must hold, and a path without
// a value counts as failed. Then, if pictures are on, one is taken when the values at shotPaths_
// differ from those of the last picture.
int ScriptDriver::BeforeTouch(const ScriptCommand& c)
{
    for (const ScriptCommand& w : watches_) {
        auto actual = engine::StateRegistry::Get(w.args[0]);
        std::string why = "no value";
        if (!actual || !Compare(*actual, w.args[1], w.args[2], why))
            return Fail(c, 1, "watched since line " + std::to_string(w.line) + ": " + w.args[0] + " " + w.args[1] + " " +
                                  w.args[2] + " failed: " + why);
    }
    if (shotsFolder_.empty()) return 0;
    Json values = Json::object();
    for (const std::string& path : shotPaths_) {
        auto v = engine::StateRegistry::Get(path);
        values[path] = v ? *v : Json();
    }
    const std::string key = values.dump();
    if (key == lastShot_) return 0;
    lastShot_ = key;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ++shotCount_);
    std::string scene = engine::SceneManager::ActiveSceneName();
    std::replace(scene.begin(), scene.end(), '/', '_');
    const std::string name = std::string(number) + "_" + scene + ".png";
    if (!engine::Application::Get().Screenshot(shotsFolder_ + "/" + name))
        return Fail(c, 2, "cannot write " + shotsFolder_ + "/" + name);
    const std::string list = shotsFolder_ + "/shots.txt";
    const std::string before = engine::FileSystem::ReadFile(list).value_or("");
    if (!engine::FileSystem::WriteFileAtomic(list, before + name + " line " + std::to_string(c.line) + " " + key + "\n"))
        return Fail(c, 2, "cannot write " + list);
    return 0;
}

namespace {
// move and up are left out, as they continue a touch that was checked at its down.
bool IsTouch(const std::string& name)
{
    return name == "tap" || name == "quicktap" || name == "hold" || name == "tapat" || name == "drag" ||
           name == "down" || name == "key" || name == "press";
}

bool IsStartUpScene(const std::string& scene)
{
    return scene.empty() || scene == "StartScene" || scene == "LoadingScene";
}
} // namespace

// Carries out one command and returns 0 or the code from Fail. Arguments are indexed without
// tests, because Parse has already checked their number and form.
int ScriptDriver::Execute(const ScriptCommand& c)
{
    const auto& a = c.args;
    if (IsTouch(c.name))
        if (int code = BeforeTouch(c); code != 0) return code;
    if (c.name == "watch") {
        // Asks just that the path has a value now, so a misspelt one stops the script here; the
        // comparison is first tested before the next touch or at the end of the run.
        if (!engine::StateRegistry::Get(a[0])) return Fail(c, 2, "no value at \"" + a[0] + "\"");
        watches_.push_back(c);
        return 0;
    }
    if (c.name == "mission") {
        const MissionHandler& handler = GetMissionHandler();
        if (!handler) return Fail(c, 2, "no missions yet");
        // A mission starts from the map, as the briefing's start does: let the start-up
        // chain reach the menu first so it cannot replace the mission's first area.
        for (int i = 0; i < 600 && IsStartUpScene(engine::SceneManager::ActiveSceneName()); ++i)
            if (!Frame()) break;
        std::string error;
        // Reached after at most 600 frames, even when a start-up scene is still active. A refusal
        // by the handler ends the script with its error text.
        if (!handler(std::atoi(a[0].c_str()), error)) return Fail(c, 2, error);
        return 0;
    }
    if (c.name == "frames") {
        const long frames = std::atol(a[0].c_str());
        for (long i = 0; i < frames && Frame(); ++i) {}
        return 0;
    }
    if (c.name == "wait") {
        RunSeconds(ToFloat(a[0]));
        return 0;
    }
    if (c.name == "tap") return Tap(c, 0);
    if (c.name == "quicktap") return Tap(c, -1);
    if (c.name == "hold") return Tap(c, ToFloat(a[1]));
    if (c.name == "tapat") {
        const engine::Vec2 point{ToFloat(a[0]), ToFloat(a[1])};
        Frame([point] { engine::Input::FeedPointerDown(point); });
        Frame([point] { engine::Input::FeedPointerUp(point); });
        return 0;
    }
    if (c.name == "drag") {
        const engine::Vec2 from{ToFloat(a[0]), ToFloat(a[1])}, to{ToFloat(a[2]), ToFloat(a[3])};
        const float seconds = ToFloat(a[4]);
        Frame([from] { engine::Input::FeedPointerDown(from); });
        // 0.5 s at 1/60 s gives 30 moves, with t from 1/30 to exactly 1, so the last move lands on
        // the end point before the release. 0 steps means there is no fixed frame time and the
        // clock paces the drag.
        const long steps = host_.frameSeconds > 0 ? std::max(1L, std::lround(seconds / host_.frameSeconds)) : 0;
        if (steps > 0) {
            for (long i = 1; i <= steps && !quit_; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                const engine::Vec2 at = from + (to - from) * t;
                Frame([at] { engine::Input::FeedPointerMove(at); });
            }
        } else {
            const double start = engine::Time::unscaledTime();
            float t = 0;
            while (!quit_ && t < 1) {
                t = seconds > 0 ? std::min(1.f, static_cast<float>(engine::Time::unscaledTime() - start) / seconds) : 1.f;
                const engine::Vec2 at = from + (to - from) * t;
                Frame([at] { engine::Input::FeedPointerMove(at); });
            }
        }
        Frame([to] { engine::Input::FeedPointerUp(to); });
        return 0;
    }
    if (c.name == "key") {
        const std::string name = a[0];
        Frame([name] { engine::Input::FeedKey(name); });
        return 0;
    }
    if (c.name == "dt") {
        // A recording's frame times: the frames from here on last exactly this long.
        const float seconds = ToFloat(a[0]);
        engine::Application::Get().SetFrameTime(seconds);
        if (seconds > 0) host_.frameSeconds = seconds;  // a standing clock cannot time a wait
        return 0;
    }
    if (c.name == "settle") {
        // Headless frames outrun the network: run frames until no request is waiting for
        // its answer (a few quiet frames running), at most 10 s of real time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Counts frames in a row with nothing pending; a new request sets it back to 0, since an
        // answer may lead to the next request. Running out of time is no failure.
        int quiet = 0;
        while (quiet < 5 && std::chrono::steady_clock::now() < deadline && Frame()) {
            quiet = engine::HttpClient::Shared().Pending() == 0 ? quiet + 1 : 0;
            if (quiet == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return 0;
    }
    if (c.name == "clock") {
        // Time away from the game (hearts, gifts): the calendar clock jumps, frames do not.
        long long seconds = 0;
        ParseInt(a[0], seconds);
        engine::Time::AdvanceUnixClock(seconds);
        return 0;
    }
    // Runs no frame, so several events can fall into the same one. A later command that runs a
    // frame has to follow, or they are never fed.
    if (c.name == "down" || c.name == "move" || c.name == "up") {
        const engine::Vec2 point{ToFloat(a[0]), ToFloat(a[1])};
        if (c.name == "down")
            queued_.push_back([point] { engine::Input::FeedPointerDown(point); });
        else if (c.name == "move")
            queued_.push_back([point] { engine::Input::FeedPointerMove(point); });
        else
            queued_.push_back([point] { engine::Input::FeedPointerUp(point); });
        return 0;
    }
    if (c.name == "press") {
        const std::string name = a[0];
        queued_.push_back([name] { engine::Input::FeedKey(name); });
        return 0;
    }
    if (c.name == "pause" || c.name == "resume") {
        engine::Application::Get().SetPaused(c.name == "pause");
        return 0;
    }
    if (c.name == "scene") {
        const float limit = a.size() > 1 ? ToFloat(a[1]) : 10.f;
        if (!engine::SceneManager::Has(a[0])) return Fail(c, 2, "no scene named \"" + a[0] + "\"");
        const double start = engine::Time::unscaledTime();
        // A frame cap as well, in case the clock stands still (paused, zero frame time).
        const long maxFrames = std::lround(limit * 240) + 10;
        // Runs no frame when the scene is already active. The default 10 s allow 10 * 240 + 10 =
        // 2410 frames.
        for (long frames = 0; engine::SceneManager::ActiveSceneName() != a[0]; ++frames) {
            if (quit_ || frames >= maxFrames || engine::Time::unscaledTime() - start >= limit)
                return Fail(c, 1, "scene \"" + a[0] + "\" not loaded after " + (a.size() > 1 ? a[1] : "10") +
                                      " s (active: \"" + engine::SceneManager::ActiveSceneName() + "\")");
            Frame();
        }
        return 0;
    }
    if (c.name == "expect") {
        auto actual = engine::StateRegistry::Get(a[0]);
        if (!actual) return Fail(c, 1, "no value at \"" + a[0] + "\"");
        std::string why;
        if (!Compare(*actual, a[1], a[2], why)) return Fail(c, 1, a[0] + " " + a[1] + " " + a[2] + " failed: " + why);
        return 0;
    }
    if (c.name == "dump") {
        if (!engine::FileSystem::WriteFileAtomic(a[0], engine::StateRegistry::Dump().dump(2) + "\n"))
            return Fail(c, 2, "cannot write " + a[0]);
        return 0;
    }
    if (c.name == "screenshot") {
        if (!engine::Application::Get().Screenshot(a[0])) return Fail(c, 2, "cannot write " + a[0]);
        return 0;
    }
    if (c.name == "set") {
        std::string error;
        if (!engine::StateRegistry::SetFromText(a[0], a[1], &error)) return Fail(c, 2, error);
        return 0;
    }
    if (c.name == "check") return CheckTouchables(c);
    if (c.name == "prefs") {
        long long whole = 0;
        // Whole numbers that fit an int are stored as int, the rest as text: 12 becomes an int,
        // 1.5 and 3000000000 stay strings.
        if (ParseInt(a[2], whole) && whole >= INT32_MIN && whole <= INT32_MAX)
            engine::PlayerPrefs::SetInt(a[1], static_cast<int>(whole));
        else
            engine::PlayerPrefs::SetString(a[1], a[2]);
        engine::PlayerPrefs::Save();
        return 0;
    }
    return Fail(c, 2, "unknown command");
}
