#pragma once
// Drives a run from a script, one command a line ('#' starts a comment, values may be
// double-quoted). Touches and keys go through the engine's input, one real frame at a
// time, so a script plays the game the way a player does.
//
// Exit codes: 0 every expect held; 1 the game did not do what the script expected
// (a failed expect, a scene that never came, nothing to tap at a path); 2 the script
// itself is wrong or a command cannot be carried out (unknown command, bad arguments,
// a state path that does not exist or is not writable, a file that cannot be written).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

struct ScriptCommand {
    int line = 0;
    std::string name;               // "tap", "expect", "prefs", ...
    std::vector<std::string> args;  // quotes removed
};

class ScriptDriver {
public:
    // What the driver runs frames on; tests give their own.
    struct Host {
        // Runs one frame, calling input (when set) at the frame's input step, where the
        // backend's own events are fed. False once the application quits.
        std::function<bool(const std::function<void()>& input)> runFrame;
        float frameSeconds = 0;  // fixed frame time; 0: measure real time
    };
    // Starts mission N the way the briefing does; false with a reason. The mission code
    // registers it; until then "mission" and --mission are refused.
    using MissionHandler = std::function<bool(int mission, std::string& error)>;
    static void SetMissionHandler(MissionHandler handler);
    static const MissionHandler& GetMissionHandler();

    // Splits a line into words: blanks separate, "double quotes" group (\" and \\ inside),
    // '#' outside quotes ends the line. False with a reason for an unclosed quote.
    static bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error);
    // Whole script; on error a message "<source>:<line>: ..." and nothing else is run.
    static bool Parse(const std::string& text, const std::string& source, std::vector<ScriptCommand>& commands,
                      std::string& error);
    // expect's comparison: numbers numerically, strings as strings, true/false/null and
    // JSON values for == and !=. False when it does not hold; why says both sides.
    static bool Compare(const nlohmann::json& actual, const std::string& op, const std::string& expected,
                        std::string& why);
    static bool IsComparison(const std::string& op);

    explicit ScriptDriver(Host host, std::string source = "script");
    // Runs the commands in order, stopping at the first failure; returns the exit code.
    int Run(const std::vector<ScriptCommand>& commands);
    // Reads and runs a file; 2 when it cannot be read or parsed.
    int RunFile(const std::string& path);
    const std::string& lastError() const { return lastError_; }
    // Pictures of what the player sees when acting: before each touch and at the end, a
    // PNG in folder (NN_SCENE.png, listed in folder/shots.txt with the values) whenever
    // one of the watched state values has changed since the last picture.
    void ShootWhenChanged(std::string folder, std::vector<std::string> paths);

private:
    int Execute(const ScriptCommand& command);
    int Fail(const ScriptCommand& command, int code, const std::string& message);
    bool Frame(const std::function<void()>& input = {});
    // Frames that make up the given seconds (at least one when seconds > 0).
    void RunSeconds(float seconds);
    // holdSeconds < 0: press and release within one frame.
    int Tap(const ScriptCommand& command, float holdSeconds);
    // Lists what the pointer can reach and fails on the faults TouchableCheck finds.
    int CheckTouchables(const ScriptCommand& command);
    // Before a touch and at the end: the standing comparisons of `watch`, then a picture
    // when the watched values changed.
    int BeforeTouch(const ScriptCommand& command);

    Host host_;
    // down/move/up/press: fed at the next frame any command runs, in order.
    std::vector<std::function<void()>> queued_;
    std::string source_;
    std::string lastError_;
    bool quit_ = false;
    std::vector<ScriptCommand> watches_;
    std::string shotsFolder_;
    std::vector<std::string> shotPaths_;
    std::string lastShot_;
    int shotCount_ = 0;
};
