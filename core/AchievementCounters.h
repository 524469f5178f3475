#pragma once
// The achievement counters as core reports to them: the feed of DialogAchievement and
// the table the progress cache keeps (DataCache). Both live above core, so meta and
// social fill these at registration; until then a report goes nowhere.
#include <functional>

class AchievementCounters {
public:
    static inline std::function<void(int groupLevel, int addValue)> addDataAchievement;
    static inline std::function<void()> getAchievementCacheData;
    static inline std::function<void(bool sendServer)> saveAchievementCache;

    static void AddDataAchievement(int groupLevel, int addValue)
    {
        if (addDataAchievement) addDataAchievement(groupLevel, addValue);
    }
    static void GetAchievementCacheData()
    {
        if (getAchievementCacheData) getAchievementCacheData();
    }
    static void SaveAchievementCache(bool sendServer)
    {
        if (saveAchievementCache) saveAchievementCache(sendServer);
    }
};
