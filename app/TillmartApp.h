#pragma once
// The application shell: parses the command line, registers scenes, runs the game
// in a window or headless, optionally driven by a script.
class TillmartApp {
public:
    static int Main(int argc, char** argv);
};
