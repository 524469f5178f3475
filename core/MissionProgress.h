#pragma once
// The progress cache as the result dialog sees it: the best stars kept for a mission and
// the three steps that record a result, and the server note of the player's new current
// mission. DataCache (social) answers; filled by RegisterSocialHooks.
#include <cstdint>
#include <functional>
#include <string>

class MissionProgress {
public:
    static inline std::function<int(int mission)> bestStar;
    static inline std::function<void(std::int64_t score, int star, int mission, int open)> updateMissionScore;
    static inline std::function<void(int mission)> setMeCurrentMission;
    static inline std::function<void(bool submitToServer)> saveMissionDataCache;
    static inline std::function<void(int mission)> postCurrentMission;

    static int BestStar(int mission) { return bestStar ? bestStar(mission) : 0; }
    static void UpdateMissionScore(std::int64_t score, int star, int mission, int open)
    {
        if (updateMissionScore) updateMissionScore(score, star, mission, open);
    }
    static void SetMeCurrentMission(int mission)
    {
        if (setMeCurrentMission) setMeCurrentMission(mission);
    }
    static void SaveMissionDataCache(bool submitToServer)
    {
        if (saveMissionDataCache) saveMissionDataCache(submitToServer);
    }
    static void PostCurrentMission(int mission)
    {
        if (postCurrentMission) postCurrentMission(mission);
    }
};
