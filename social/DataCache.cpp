#include "social/DataCache.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <climits>
#include <cstdint>

using engine::Log;
using engine::PlayerPrefs;

namespace {

int SaturatedAdd(int a, int b, long long low, long long high)
{
    return static_cast<int>(std::clamp(static_cast<long long>(a) + b, low, high));
}

} // namespace

void DataCache::GetAchievementCacheData()
{
    dataAchievementCache.clear();
    if (!PlayerPrefs::HasKey(Achievement_data_key))
        PlayerPrefs::SetString(Achievement_data_key, AchievementCache::ToText(AchievementCache::FreshTable()));
    dataAchievementCache = AchievementCache::FromText(PlayerPrefs::GetString(Achievement_data_key, ""));
}

AchievementCache* DataCache::AchievementEntry(int groupLevel)
{
    if (groupLevel < 1 || groupLevel > AchievementCache::GroupCount) {
        Log::Warning("Achievement group " + std::to_string(groupLevel) + " does not exist");
        return nullptr;
    }
    // A feed before the start-up load still counts: the table is read on demand.
    if (!IsAchievementLoaded()) GetAchievementCacheData();
    return &dataAchievementCache[groupLevel - 1];
}

void DataCache::AddAchievementCache(int groupLevel, int addValue, int addLevel)
{
    AchievementCache* entry = AchievementEntry(groupLevel);
    if (!entry) return;
    // Counters only count up in play; they saturate instead of wrapping, and stay within
    // what the stored text form can hold (the level is read back as a 16-bit number).
    entry->Level = SaturatedAdd(entry->Level, addLevel, 1, INT16_MAX);
    entry->Value = SaturatedAdd(entry->Value, addValue, 0, INT_MAX);
}

void DataCache::ReplaceAchievementCache(int groupLevel, int value, int level)
{
    AchievementCache* entry = AchievementEntry(groupLevel);
    if (!entry) return;
    entry->Value = std::max(value, 0);
    if (level != -1) entry->Level = std::clamp(level, 1, static_cast<int>(INT16_MAX));
}

void DataCache::SaveAchievementCache(bool sendServer)
{
    if (!IsAchievementLoaded()) return;
    // One key holds the whole table, so a reload never sees half of a save.
    PlayerPrefs::SetString(Achievement_data_key, AchievementCache::ToText(dataAchievementCache));
    if (sendServer) Log::Info("Achievement upload requested; no server client in this build yet");
}
