#pragma once
// The leaderboard server's client. No server is set in this build, so every request is
// only logged and counted; the progress stays in the settings store until one is.
#include <cstdint>
#include <functional>
#include <string>

class DHS {
public:
    // Base address of the leaderboard server; empty: requests are not sent.
    static inline std::string server;
    // Requests asked for while no server was set (for tests and the state dump).
    static inline int skippedRequests = 0;
    // The last request asked for: its name and its parameters joined by "|".
    static inline std::string lastRequest;

    static void PostMeInfoMissionUpdate(const std::string& fbId, const std::string& missionText);
    static void PostMeCurrentMission(const std::string& fbId, int mission);
    static void PostMeInfoUpdate(const std::string& fbId, const std::string& diamond, const std::string& achievement,
                                 std::function<void()> onSuccess = {});

private:
    static void Request(const std::string& name, const std::string& parameters);
};
