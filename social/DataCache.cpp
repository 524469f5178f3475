#include "social/DataCache.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

using engine::Log;
using engine::PlayerPrefs;

namespace {

bool SameTable(const std::vector<AchievementCache>& a, const std::vector<AchievementCache>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const AchievementCache& x, const AchievementCache& y) {
        return x.Group == y.Group && x.Level == y.Level && x.Value == y.Value && x.Notify == y.Notify;
    });
}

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
    storedTable_ = dataAchievementCache;
    storedSession_ = PlayerPrefs::Session();
    // Feeds and claims change entries in place all over the game; the table follows them
    // into the store at the end of each frame instead of waiting for the next save point.
    PlayerPrefs::SetWriter("Achievement table", [] { StoreTableIfChanged(false); });
}

// The frame's writer leaves a deleted key alone (a logout deletes it before the reload);
// an explicit save puts it back.
void DataCache::StoreTableIfChanged(bool restoreMissingKey)
{
    if (!IsAchievementLoaded()) return;
    bool known = storedSession_ == PlayerPrefs::Session();
    if (restoreMissingKey && !PlayerPrefs::HasKey(Achievement_data_key)) known = false;
    if (known && SameTable(dataAchievementCache, storedTable_)) return;
    // One key holds the whole table, so a reload never sees half of a save.
    PlayerPrefs::SetString(Achievement_data_key, AchievementCache::ToText(dataAchievementCache));
    storedTable_ = dataAchievementCache;
    storedSession_ = PlayerPrefs::Session();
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
    StoreTableIfChanged(true);
    if (sendServer) Log::Info("Achievement upload requested; no server client in this build yet");
}

// The mission and current-mission tables: declared here so the map, the briefing and the
// result can be built against them; filled in with the tables themselves.
void DataCache::GetMissionDataCache()
{
    dataMissionCache.assign(MAX_MISSION, MissionDataSave{});
    for (int m = 1; m <= MAX_MISSION; ++m) dataMissionCache[m - 1] = {m, 0, 0, m == 1 ? 1 : 0};
}

void DataCache::UpdateMissionScore(std::int64_t score, int star, int mission, int open)
{
    MissionDataSave* entry = MissionEntry(mission);
    if (!entry) return;
    entry->Score = std::max(entry->Score, score);
    entry->Star = std::max(entry->Star, star);
    entry->Open = open;
}

void DataCache::SaveMissionDataCache(bool) {}
void DataCache::GetCurrentMission() { dataCurrentMission = {{"Me", "User", "1"}}; }
void DataCache::SaveCurrentMission(const std::string&) {}
void DataCache::SetMeCurrentMission(int mission)
{
    for (CurrentMission& entry : dataCurrentMission)
        if (entry.FB_id == "Me" && std::stoi(entry.Mission) < mission) {
            entry.Mission = std::to_string(mission);
            UpdateMissionScore(0, 0, mission, 1);
        }
    SaveCurrentMission("");
}
void DataCache::DeleteUserData() {}
void DataCache::RestoreUserData(int, const std::string&) {}

MissionDataSave* DataCache::MissionEntry(int mission)
{
    if (mission < 1 || mission > MAX_MISSION) return nullptr;
    if (dataMissionCache.size() != static_cast<size_t>(MAX_MISSION)) GetMissionDataCache();
    return &dataMissionCache[mission - 1];
}
