#pragma once
// Local progress cache in the settings store: the mission table, the current-mission
// table and the achievement table, each one text value.
#include "core/AchievementCache.h"
#include "social/CurrentMission.h"
#include "social/MissionDataSave.h"

#include <cstdint>
#include <string>
#include <vector>

class DataCache {
public:
    static constexpr int MAX_MISSION = 100;
    static inline const std::string FB_ID = "FB_ID";
    static inline const std::string FB_USER = "FB_USER";
    static inline const std::string Mission_data_key = "Mission_data_key";
    static inline const std::string Current_mission_data_key = "Current_mission_data_key";
    // Set by the synchronisation: 1 allows this device's data to go up to the server.
    static inline const std::string key_update_mission_data_from_server = "key_update_mission_data_from_server";
    static inline const std::string key_update_achievement_data_from_server = "key_update_achievement_data_from_server";

    // Mission m at position m - 1, MAX_MISSION entries once loaded.
    static inline std::vector<MissionDataSave> dataMissionCache;
    static inline std::vector<CurrentMission> dataCurrentMission;

    // (Re)builds the mission entries from the store, writing the default table first.
    static void GetMissionDataCache();
    // Keeps the better score and stars of mission, takes open as given.
    static void UpdateMissionScore(std::int64_t score, int star, int mission, int open);
    static void SaveMissionDataCache(bool submitToServer);
    static void GetCurrentMission();
    // data empty: the table built from the in-memory entries.
    static void SaveCurrentMission(const std::string& data);
    static void SetMeCurrentMission(int mission);
    static void DeleteUserData();
    static void RestoreUserData(int diamond, const std::string& achievement);
    // The entry of mission m (1-100), loading the table first if needed; nullptr out of range.
    static MissionDataSave* MissionEntry(int mission);
    static bool IsMissionLoaded() { return dataMissionCache.size() == static_cast<size_t>(MAX_MISSION); }
    // The player's own current mission (1-100), from the in-memory table.
    static int MeCurrentMission();

    // The text forms. The mission table: "1-0-0-1,2-900-2-1," (mission, score, stars, open,
    // each entry followed by ","). Reading never fails: damaged entries are logged and
    // dropped, missions missing from the text take their default entry.
    static std::string DefaultMissionTable();
    static std::string MissionTableText(const std::vector<MissionDataSave>& table);
    static std::vector<MissionDataSave> ParseMissionTable(const std::string& text);
    // The open entries only, joined by "," with no trailing ",", as the server takes them.
    static std::string ServerMissionText(const std::vector<MissionDataSave>& table);
    // The current-mission table: "Me-User-1,123-Ann-4" (id, name, mission). "%", "-" and
    // "," inside an id or a name are written as %25, %2D and %2C.
    static std::string CurrentMissionText(const std::vector<CurrentMission>& table);
    static std::vector<CurrentMission> ParseCurrentMission(const std::string& text);
    static std::string EscapeField(const std::string& field);
    static std::string UnescapeField(const std::string& field);

    // "cache.*": the mission and current-mission tables in the state dump.
    static void DeclareState();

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
