#pragma once
// The values of the command line that the game reads later (server, social network,
// language, mission shortcut) next to those the application shell uses itself.
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    std::string dataDir;     // empty: the default data folder
    std::string profileDir;  // empty: the default profile folder
    std::optional<std::uint64_t> seed;
    std::optional<float> dt;  // fixed frame time in seconds
    std::string server;       // leaderboard server base URL; empty: the game's default
    // "sandbox" (with socialUrl), "offline", or empty for the game's default.
    std::string social;
    std::string socialUrl;
    std::string socialUser;  // sandbox user to log in as without the picker
    std::string lang;  // "English", "Vietnamese", "Chinese", or empty: as stored
    std::string script;
    std::string screenshot;
    std::string record;  // write the run's input as a replayable script
    std::string stepShots;  // folder for a picture of every tutorial step a script shows
    int mission = 0;  // 0: no shortcut
    // Fixed start of the calendar clock; headless runs default to HeadlessClockStart.
    std::optional<std::int64_t> clock;
    static constexpr std::int64_t HeadlessClockStart = 1799064000;
    bool help = false;
    bool reportMemory = false;  // print the resident memory on exit (start-up benchmark)

    // The options of the running application (defaults until it has parsed its command line).
    static AppOptions& Current();
};
