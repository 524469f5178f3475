#pragma once
// Reconciles the player's progress with the leaderboard server once the map has the
// friends list: the server further ahead restores this device, this device further ahead
// uploads. Every answer is checked against the map still being on screen.
#include <string>

class DataMissionControlNew {
public:
    static inline const std::string key_update_mission_data_from_server = "key_update_mission_data_from_server";
    static inline const std::string key_update_achievement_data_from_server = "key_update_achievement_data_from_server";
    static constexpr int MAX_MISSION = 100;
    // Set by the map when the friends list has arrived; the next frame starts the check.
    static inline bool getFriendlistFinish = false;
    static inline int currentMissionServer = 0;
    static inline int currentMissionClient = 0;

    // Called by the map every frame.
    static void Update();
    static void CheckDataMissionServer();
    static void UpdateClientToServer();
    static void UpdateServerToClient();
    // The server's answer to the current missions (also for tests).
    static void OnCurrentMissions(const std::string& body);
    // The server's answer to the player's data: diamonds, achievements and missions merged.
    static void OnMeInfo(const std::string& body);
    static void ShowRetryLoad(bool restore);
};
