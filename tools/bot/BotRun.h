#pragma once
// Plays one mission with one bot inside the game's own headless run: the game starts the
// mission as its --mission shortcut does, the bot plays until the result is shown (or
// the frames of the mission's days and a margin for its tutorials run out).
#include <string>

#include "tools/bot/BotOptions.h"
#include "tools/bot/BotResult.h"

class BotRun {
public:
    // The exit code: 0 the run came to a result, 1 it did not, 2 bad options or data.
    static int Main(int argc, char** argv);
    // Runs the game with the bot; the result is filled when the code is 0 or 1.
    static int Play(const BotOptions& options, BotResult& result, std::string& error);
};
