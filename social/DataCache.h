#pragma once
// Local progress cache in the settings store. For now the achievement table.
#include "core/AchievementCache.h"

#include <string>
#include <vector>

class DataCache {
public:
    static inline const std::string Achievement_data_key = "Achievement_data_key";
    // Group g at position g − 1; empty until first loaded.
    static inline std::vector<AchievementCache> dataAchievementCache;

    static bool IsAchievementLoaded() { return !dataAchievementCache.empty(); }

    // (Re)loads the table from the store, writing the fresh table first on a first run.
    static void GetAchievementCacheData();
    static void AddAchievementCache(int groupLevel, int addValue, int addLevel);
    // level −1 keeps the current level.
    static void ReplaceAchievementCache(int groupLevel, int value, int level);
    static void SaveAchievementCache(bool sendServer);

    // The entry of a group (1–22), loading the table first if needed; nullptr out of range.
    static AchievementCache* AchievementEntry(int groupLevel);
};
