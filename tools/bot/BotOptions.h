#pragma once
// The bot tool's command line.
#include <string>

struct BotOptions {
    int mission = 0;
    std::string bot = "good";
    unsigned long long seed = 1;
    std::string dataDir;
    std::string json;
    float dt = 0;  // frame time; 0: the game's own
    bool ceilingOnly = false;  // print the mission's money ceiling and play nothing
    bool trace = false;  // a line a game second of what the bot sees, on stderr

    // From the command line; false with a reason (or with help set and no reason).
    bool Parse(int argc, char** argv, std::string& error);
    bool help = false;
    static const char* Usage();
};
