#pragma once
// Plays one mission with one bot inside the game's own headless run: the game starts the
// mission as its --mission shortcut does, the bot plays until the result is shown (or
// the frames of the mission's days and a margin for its tutorials run out).
#include <string>

#include "tools/bot/BotResult.h"

struct BotOptions {
    int mission = 0;
    std::string bot = "good";
    unsigned long long seed = 1;
    std::string dataDir;
    std::string json;
    float dt = 0;  // frame time; 0: the game's own
    bool trace = false;  // a line a game second of what the bot sees, on stderr

    // From the command line; false with a reason (or with help set and no reason).
    bool Parse(int argc, char** argv, std::string& error);
    bool help = false;
    static const char* Usage();
};

class BotRun {
public:
    // The exit code: 0 the run came to a result, 1 it did not, 2 bad options or data.
    static int Main(int argc, char** argv);
    // Runs the game with the bot; the result is filled when the code is 0 or 1.
    static int Play(const BotOptions& options, BotResult& result, std::string& error);
};
