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
    // From then on every change of the table is stored with the frame it happens in.
    static void GetAchievementCacheData();
    static void AddAchievementCache(int groupLevel, int addValue, int addLevel);
    // level −1 keeps the current level.
    static void ReplaceAchievementCache(int groupLevel, int value, int level);
    // Stores the table when it differs from what this session last read or wrote, or
    // when the store has lost the key; an unchanged table leaves a value put there from
    // elsewhere alone.
    static void SaveAchievementCache(bool sendServer);

    // The entry of a group (1–22), loading the table first if needed; nullptr out of range.
    static AchievementCache* AchievementEntry(int groupLevel);

private:
    static inline std::vector<AchievementCache> storedTable_;
    static inline unsigned storedSession_ = 0;
    static void StoreTableIfChanged(bool restoreMissingKey);
};
