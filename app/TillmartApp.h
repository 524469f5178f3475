#pragma once
// The application shell: parses the command line, registers scenes, runs the game
// in a window or headless, optionally driven by a script.
#include <functional>

#include "app/ScriptDriver.h"

class TillmartApp {
public:
    // Drives the run in place of a script (a tool's in-process player): it gets the same
    // frame host as the script driver, so its touches enter at the frame's input step.
    // Returns the exit code.
    using Driver = std::function<int(const ScriptDriver::Host& host)>;

    static int Main(int argc, char** argv);
    static int Main(int argc, char** argv, Driver driver);
};
