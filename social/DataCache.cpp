/*
 * Keeps three tables of player progress in memory and as text in the settings store: achievements,
 * mission results and the current mission of each listed player. The Get methods load a table,
 * writing a default first when its key is missing; the update methods change memory, and the Save
 * methods write the text back and may upload it through DHS. Achievement changes are also stored
 * by a writer registered at load, while changed mission results wait for an explicit save. Damaged
 * entries of the two mission tables are dropped one by one, so the rest survives. Logout, restore
 * and the state dump work on the same tables and keys.
 */
#include "social/DataCache.h"

#include "core/VariableSystem.h"
#include "engine/Log.h"
#include "engine/StateTable.h"
#include "engine/StateValue.h"
#include "social/DHS.h"
#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

using engine::Log;
using engine::PlayerPrefs;

namespace {

// The four-iterator form also compares the lengths. A field left out here could change without
// StoreTableIfChanged noticing it.
bool SameTable(const std::vector<AchievementCache>& a, const std::vector<AchievementCache>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const AchievementCache& x, const AchievementCache& y) {
        return x.Group == y.Group && x.Level == y.Level && x.Value == y.Value && x.Notify == y.Notify;
    });
}

// Keeps empty parts and gives at least one: "a,,b" makes three, "a," makes two with the last one
// empty, and empty text makes a single empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// A decimal number of at most max, digits only (the table's numbers are never signed).
bool ReadUnsigned(const std::string& text, std::uint64_t max, std::uint64_t& out)
{
    if (text.empty() || text.size() > 20) return false;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests value * 10 + digit > max without computing the overflowing product. With max 65535
        // and value 6553, digit 5 passes (65530 / 10 = 6553), but digit 6 fails (65529 / 10 =
        // 6552). It needs max to be at least 9, or the subtraction could wrap.
        if (value > (max - digit) / 10) return false;
        value = value * 10 + digit;
    }
    // Written on success only; after a failure the caller's variable keeps its old value.
    out = value;
    return true;
}

// Mission 1 starts open, or a new player would have nothing to play. DefaultMissionTable writes
// the same defaults as text, so the two must change together.
MissionDataSave DefaultEntry(int mission) { return {mission, 0, 0, mission == 1 ? 1 : 0}; }

// Adds in long long, where two ints cannot overflow: INT_MAX + 1 is clamped back to INT_MAX
// instead of wrapping. Both limits must fit in an int for the cast to hold.
int SaturatedAdd(int a, int b, long long low, long long high)
{
    return static_cast<int>(std::clamp(static_cast<long long>(a) + b, low, high));
}

} // namespace

// Replaces the table in memory with the stored one, so pointers from AchievementEntry are invalid
// afterwards and changes not yet stored are lost.
void DataCache::GetAchievementCacheData()
{
    dataAchievementCache.clear();
    if (!PlayerPrefs::HasKey(Achievement_data_key))
        PlayerPrefs::SetString(Achievement_data_key, AchievementCache::ToText(AchievementCache::FreshTable()));
    dataAchievementCache = AchievementCache::FromText(PlayerPrefs::GetString(Achievement_data_key, ""));
    // The snapshot of what the store holds; StoreTableIfChanged compares against it to avoid
    // writing an unchanged table.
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
    // After a change of session the snapshot no longer describes the store, so the table is
    // written even when it equals the snapshot.
    bool known = storedSession_ == PlayerPrefs::Session();
    if (restoreMissingKey && !PlayerPrefs::HasKey(Achievement_data_key)) known = false;
    if (known && SameTable(dataAchievementCache, storedTable_)) return;
    // One key holds the whole table, so a reload never sees half of a save.
    PlayerPrefs::SetString(Achievement_data_key, AchievementCache::ToText(dataAchievementCache));
    // Snapshot and session are renewed together after the write; otherwise the next call would
    // store the same table again.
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
    // Groups count from 1 and the vector from 0, so group 1 is entry 0. The pointer holds until
    // the next load.
    return &dataAchievementCache[groupLevel - 1];
}

// Changes memory only; the writer registered at load brings the new numbers into the store.
void DataCache::AddAchievementCache(int groupLevel, int addValue, int addLevel)
{
    AchievementCache* entry = AchievementEntry(groupLevel);
    if (!entry) return;
    // Counters only count up in play; they saturate instead of wrapping, and stay within
    // what the stored text form can hold (the level is read back as a 16-bit number).
    entry->Level = SaturatedAdd(entry->Level, addLevel, 1, INT16_MAX);
    entry->Value = SaturatedAdd(entry->Value, addValue, 0, INT_MAX);
}

// Sets the value instead of adding to it. A level of -1 keeps the present level, while other
// values are clamped: 0 becomes 1.
void DataCache::ReplaceAchievementCache(int groupLevel, int value, int level)
{
    AchievementCache* entry = AchievementEntry(groupLevel);
    if (!entry) return;
    entry->Value = std::max(value, 0);
    if (level != -1) entry->Level = std::clamp(level, 1, static_cast<int>(INT16_MAX));
}

// Stores locally before looking at the upload, so a skipped upload loses nothing on this device.
// The upload needs a stored player id, and the server flag must be either absent or 1.
void DataCache::SaveAchievementCache(bool sendServer)
{
    if (!IsAchievementLoaded()) return;
    StoreTableIfChanged(true);
    if (!sendServer) return;
    const std::string fbId = PlayerPrefs::GetString(FB_ID, "");
    if (fbId.empty()) {
        Log::Info("Achievement upload skipped: not logged in");
        return;
    }
    // The server's copy may be newer until the synchronisation has allowed uploads again.
    if (PlayerPrefs::HasKey(key_update_achievement_data_from_server) &&
        PlayerPrefs::GetInt(key_update_achievement_data_from_server, 0) != 1) {
        Log::Info("Achievement upload skipped: waiting for the server's data");
        return;
    }
    DHS::PostMeInfoUpdate(fbId, std::to_string(VariableSystem::diamond), AchievementCache::ToText(dataAchievementCache),
                          "", [](const engine::HttpResponse&) { Log::Info("Achievement table uploaded"); });
}


// ---- the mission table ----

std::string DataCache::DefaultMissionTable()
{
    std::string text = "1-0-0-1,";
    // Gives "1-0-0-1,2-0-0-0,3-0-0-0," and so on, in the field order ParseMissionTable reads.
    for (int m = 2; m <= MAX_MISSION; ++m) text += std::to_string(m) + "-0-0-0,";
    return text;
}

// Writes mission, score, stars and open, each entry closed by a comma: mission 3 with 1200 points
// and 2 stars, open, becomes "3-1200-2-1,". Numbers must not be negative, since a minus sign would
// read back as one more separator and the entry would be dropped.
std::string DataCache::MissionTableText(const std::vector<MissionDataSave>& table)
{
    std::string text;
    for (const MissionDataSave& e : table)
        text += std::to_string(e.Mission) + "-" + std::to_string(e.Score) + "-" + std::to_string(e.Star) + "-" +
                std::to_string(e.Open) + ",";
    return text;
}

// Unlike the stored text, this holds only open missions and has no comma at the end. With no
// mission open it is empty.
std::string DataCache::ServerMissionText(const std::vector<MissionDataSave>& table)
{
    std::string text;
    for (const MissionDataSave& e : table) {
        if (e.Open != 1) continue;
        if (!text.empty()) text += ",";
        text += std::to_string(e.Mission) + "-" + std::to_string(e.Score) + "-" + std::to_string(e.Star) + "-" +
                std::to_string(e.Open);
    }
    return text;
}

std::vector<MissionDataSave> DataCache::ParseMissionTable(const std::string& text)
{
    std::vector<MissionDataSave> table;
    // Starting from the defaults guarantees one entry per mission in order, whatever the text
    // holds. MissionEntry relies on this when it indexes by mission - 1, and a dropped entry
    // simply keeps its default.
    for (int m = 1; m <= MAX_MISSION; ++m) table.push_back(DefaultEntry(m));
    std::vector<std::string> parts = Split(text, ',');
    // The text ends with ",", so the last part is empty.
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    int damaged = 0;
    for (const std::string& part : parts) {
        const std::vector<std::string> f = Split(part, '-');
        std::uint64_t mission = 0, score = 0, star = 0, open = 0;
        // An entry counts only when all four numbers read and the mission exists. "5-1200-7-2" is
        // accepted and its excess trimmed below: 3 stars, open 1.
        if (f.size() != 4 || !ReadUnsigned(f[0], UINT16_MAX, mission) || !ReadUnsigned(f[1], UINT32_MAX, score) ||
            !ReadUnsigned(f[2], UINT16_MAX, star) || !ReadUnsigned(f[3], UINT16_MAX, open) || mission < 1 ||
            mission > static_cast<std::uint64_t>(MAX_MISSION)) {
            ++damaged;
            continue;
        }
        // A mission written twice keeps the better of both: progress is never lost to a
        // repeated entry.
        MissionDataSave& e = table[mission - 1];
        e.Score = std::max(e.Score, static_cast<std::int64_t>(score));
        e.Star = std::max(e.Star, static_cast<int>(std::min<std::uint64_t>(star, 3)));
        // Merged with the default as well, so mission 1 stays open even if the text says 0.
        e.Open = std::max(e.Open, open > 0 ? 1 : 0);
    }
    if (damaged > 0)
        Log::Error("Mission table: " + std::to_string(damaged) + " damaged entr" + (damaged == 1 ? "y" : "ies") +
                   " dropped, the rest of the progress kept");
    return table;
}

// Discards results in memory that were not saved. Pointers from MissionEntry do not survive it.
void DataCache::GetMissionDataCache()
{
    dataMissionCache.clear();
    if (!PlayerPrefs::HasKey(Mission_data_key)) PlayerPrefs::SetString(Mission_data_key, DefaultMissionTable());
    dataMissionCache = ParseMissionTable(PlayerPrefs::GetString(Mission_data_key, ""));
}

// Loads the table on demand and answers null for a mission outside the table, so callers with an
// unchecked number must test the result.
MissionDataSave* DataCache::MissionEntry(int mission)
{
    if (mission < 1 || mission > MAX_MISSION) return nullptr;
    if (!IsMissionLoaded()) GetMissionDataCache();
    return &dataMissionCache[mission - 1];
}

// Keeps the best score and stars but overwrites the open flag: a score of 500 after 800 leaves
// 800, while open 0 closes the mission. The result stays in memory until SaveMissionDataCache.
void DataCache::UpdateMissionScore(std::int64_t score, int star, int mission, int open)
{
    MissionDataSave* entry = MissionEntry(mission);
    if (!entry) {
        Log::Warning("Mission " + std::to_string(mission) + " does not exist; its result is not kept");
        return;
    }
    // The table holds what its text can carry back: scores as unsigned 32-bit, stars 0-3.
    entry->Score = std::max(entry->Score, std::clamp<std::int64_t>(score, 0, UINT32_MAX));
    entry->Star = std::max(entry->Star, std::clamp(star, 0, 3));
    entry->Open = open != 0 ? 1 : 0;
}

void DataCache::SaveMissionDataCache(bool submitToServer)
{
    // Without this load an empty table would be written over the stored progress.
    if (!IsMissionLoaded()) GetMissionDataCache();
    const std::string serverText = ServerMissionText(dataMissionCache);
    PlayerPrefs::SetString(Mission_data_key, MissionTableText(dataMissionCache));
    if (submitToServer) DHS::PostMeInfoMissionUpdate(PlayerPrefs::GetString(FB_ID, ""), serverText);
}

// ---- the current-mission table ----

std::string DataCache::EscapeField(const std::string& field)
{
    std::string out;
    for (char c : field) {
        // The escape sign is escaped too, or a name that really contains "%2D" would come back as
        // "-". It is stored as "%252D" and reads back unchanged.
        if (c == '%')
            out += "%25";
        else if (c == '-')
            out += "%2D";
        else if (c == ',')
            out += "%2C";
        else
            out += c;
    }
    return out;
}

std::string DataCache::UnescapeField(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Near the end substr gives fewer than three characters, which match no code, so a cut-off
        // "%2" is copied as it stands.
        const std::string_view code = std::string_view(field).substr(i, 3);
        if (code == "%25" || code == "%2D" || code == "%2d" || code == "%2C" || code == "%2c") {
            out += code[2] == '5' ? '%' : (code[2] == 'D' || code[2] == 'd') ? '-' : ',';
            // Two steps here and one by the loop pass the whole code. The decoded character is not
            // looked at again, so "%252D" gives "%2D" and not "-".
            i += 2;
        } else {
            // A "%" of a table written before escaping stays as it was.
            out += field[i];
        }
    }
    return out;
}

// Id and name are escaped because "-" and "," separate fields and entries: id "Me", name "A-B" and
// mission 7 become "Me-A%2DB-7". The mission is written as it is and must be plain digits.
std::string DataCache::CurrentMissionText(const std::vector<CurrentMission>& table)
{
    std::string text;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0) text += ",";
        text += EscapeField(table[i].FB_id) + "-" + EscapeField(table[i].Name) + "-" + table[i].Mission;
    }
    return text;
}

std::vector<CurrentMission> DataCache::ParseCurrentMission(const std::string& text)
{
    std::vector<CurrentMission> table;
    int damaged = 0;
    // Splits before unescaping, so a separator inside a name cannot cut an entry. Empty text
    // yields one empty part, which counts as damaged.
    for (const std::string& part : Split(text, ',')) {
        std::vector<std::string> f = Split(part, '-');
        std::uint64_t mission = 0;
        if (f.size() < 3 || f.front().empty() || !ReadUnsigned(f.back(), UINT16_MAX, mission)) {
            ++damaged;
            continue;
        }
        // A table written before escaping may hold a name with "-": id first, mission last,
        // everything between is the name.
        std::string name = f[1];
        // "12-A-B-7" splits into 12, A, B and 7: the name becomes "A-B" and the mission 7.
        for (std::size_t i = 2; i + 1 < f.size(); ++i) name += "-" + f[i];
        // A number outside the map is moved to the nearest mission instead of dropping the entry:
        // 0 becomes 1.
        const int clamped = static_cast<int>(std::clamp<std::uint64_t>(mission, 1, MAX_MISSION));
        table.push_back({UnescapeField(f.front()), UnescapeField(name), std::to_string(clamped)});
    }
    if (damaged > 0)
        Log::Error("Current-mission table: " + std::to_string(damaged) + " damaged entr" +
                   (damaged == 1 ? "y" : "ies") + " dropped");
    return table;
}

// Loads the table and makes sure it has an entry with the id "Me", which MeCurrentMission and
// SetMeCurrentMission look for.
void DataCache::GetCurrentMission()
{
    if (!PlayerPrefs::HasKey(Current_mission_data_key)) PlayerPrefs::SetString(Current_mission_data_key, "Me-User-1");
    dataCurrentMission = ParseCurrentMission(PlayerPrefs::GetString(Current_mission_data_key, ""));
    const bool hasMe = std::any_of(dataCurrentMission.begin(), dataCurrentMission.end(),
                                   [](const CurrentMission& e) { return e.FB_id == "Me"; });
    // The player's own place must survive a damaged table: the map and the result move it.
    if (!hasMe) {
        // The highest open mission stands in for the lost place. The mission table is not loaded
        // for this, so it must be loaded before for a better answer than 1.
        int reached = 1;
        if (IsMissionLoaded())
            for (const MissionDataSave& e : dataMissionCache)
                if (e.Open == 1) reached = std::max(reached, e.Mission);
        Log::Error("Current-mission table: the player's own entry was missing; set to mission " +
                   std::to_string(reached));
        // Added in memory only; the store gets it with the next SaveCurrentMission.
        dataCurrentMission.insert(dataCurrentMission.begin(), {"Me", "User", std::to_string(reached)});
    }
}

// Empty data means the table in memory. Other text is stored unchecked and does not alter that
// table, which differs from the store until the next load.
void DataCache::SaveCurrentMission(const std::string& data)
{
    PlayerPrefs::SetString(Current_mission_data_key, data.empty() ? CurrentMissionText(dataCurrentMission) : data);
    if (!PlayerPrefs::CanSave()) Log::Error("Current-mission table could not be stored; it is kept for the next save");
}

// Takes the first "Me" entry with a readable number, clamped to the map, and answers 1 when there
// is none.
int DataCache::MeCurrentMission()
{
    for (const CurrentMission& e : dataCurrentMission)
        if (e.FB_id == "Me") {
            std::uint64_t m = 0;
            if (ReadUnsigned(e.Mission, UINT16_MAX, m)) return static_cast<int>(std::clamp<std::uint64_t>(m, 1, MAX_MISSION));
        }
    return 1;
}

// Moves the player forward only: from mission 7 a call with 5 changes nothing, while 9 sets the
// place to 9 and opens that mission.
void DataCache::SetMeCurrentMission(int mission)
{
    if (dataCurrentMission.empty()) GetCurrentMission();
    mission = std::clamp(mission, 1, MAX_MISSION);
    for (CurrentMission& entry : dataCurrentMission) {
        std::uint64_t current = 0;
        if (entry.FB_id != "Me") continue;
        if (ReadUnsigned(entry.Mission, UINT16_MAX, current) && current >= static_cast<std::uint64_t>(mission)) continue;
        entry.Mission = std::to_string(mission);
        // The zeros cannot lower an earlier result, because score and stars keep their maximum.
        // The opened mission is not stored here; that takes SaveMissionDataCache.
        UpdateMissionScore(0, 0, mission, 1);
    }
    SaveCurrentMission("");
}

// ---- logout and restore ----

void DataCache::DeleteUserData()
{
    for (const std::string& key : {FB_ID, Mission_data_key, Current_mission_data_key, Achievement_data_key,
                                   std::string("diamond"), key_update_mission_data_from_server})
        PlayerPrefs::DeleteKey(key);
    VariableSystem::diamond = 8;
    VariableSystem::heart = 5;
}

void DataCache::RestoreUserData(int diamond, const std::string& achievement)
{
    VariableSystem::diamond = std::max(diamond, 0);
    VariableSystem::heart = std::clamp(PlayerPrefs::GetInt("heart", 5), 0, VariableSystem::MaxHeart);
    // Text with fewer than six comma-separated parts is not taken as a table, so an empty answer
    // leaves the achievements alone.
    if (Split(achievement, ',').size() > 5) {
        if (!IsAchievementLoaded()) GetAchievementCacheData();
        // Entries missing or damaged in the server's text keep what this device had.
        const std::vector<AchievementCache> restored = AchievementCache::FromText(achievement);
        const std::vector<std::string> parts = Split(achievement, ',');
        // Each group keeps the further of the two: a restore never takes back progress made here.
        for (std::size_t i = 0; i < dataAchievementCache.size() && i < parts.size(); ++i) {
            // An empty part carries no server progress, so whatever FromText put in its place must
            // not compete with the local entry.
            if (parts[i].empty()) continue;
            const AchievementCache& mine = dataAchievementCache[i];
            const AchievementCache& theirs = restored[i];
            // Level decides first and value only breaks a tie: against a local level 3 with value
            // 40, the server's level 3 with 55 wins, but level 2 with 90 does not.
            if (theirs.Level > mine.Level || (theirs.Level == mine.Level && theirs.Value > mine.Value))
                dataAchievementCache[i] = theirs;
        }
        // Saved before the reload, which reads from the store and would otherwise undo the merge.
        SaveAchievementCache(false);
        GetAchievementCacheData();
    }
    // Set after the merge, this lets SaveAchievementCache upload again without sending a table
    // that lacks the server's progress. It is also set when no table was restored.
    PlayerPrefs::SetInt(key_update_achievement_data_from_server, 1);
}

// ---- state ----

namespace {

nlohmann::json MissionTableJson(const std::vector<MissionDataSave>& table)
{
    nlohmann::json out = nlohmann::json::array();
    for (const MissionDataSave& e : table)
        out.push_back({{"Mission", e.Mission}, {"Score", e.Score}, {"Star", e.Star}, {"Open", e.Open}});
    return out;
}

} // namespace

void DataCache::DeclareState()
{
    engine::StateTable t("cache");
    // Before the map has loaded the table the dump shows what the store holds, without
    // loading it (a load would write the default table into the store).
    t.Custom(
        "missions",
        [] {
            if (IsMissionLoaded()) return MissionTableJson(dataMissionCache);
            return MissionTableJson(ParseMissionTable(PlayerPrefs::GetString(Mission_data_key, DefaultMissionTable())));
        },
        [](const std::string& subPath, const nlohmann::json& value, std::string& error) {
            int index = 0;
            std::string field;
            if (!engine::StateValue::SplitIndex(subPath, MAX_MISSION, index, field, error)) return false;
            // The path counts from 0 and missions from 1. A write loads the table if needed,
            // unlike a read.
            MissionDataSave* e = MissionEntry(index + 1);
            bool ok = false;
            if (field == "Star") {
                ok = engine::StateValue::ReadInt(value, 0, 3, e->Star, error);
            } else if (field == "Open") {
                ok = engine::StateValue::ReadInt(value, 0, 1, e->Open, error);
            } else if (field == "Score") {
                // Read through an int because ReadInt fills one, so a score set here ends at
                // INT_MAX. Unlike play, a write may also lower the score.
                int score = 0;
                ok = engine::StateValue::ReadInt(value, 0, INT_MAX, score, error);
                if (ok) e->Score = score;
            } else {
                error = "writable fields are Score, Star and Open";
            }
            // A change is stored at once but not uploaded.
            if (ok) SaveMissionDataCache(false);
            return ok;
        });
    // The raw stored text, which can lag behind "missions" while results wait for a save.
    t.Computed("missionTable", [] { return nlohmann::json(PlayerPrefs::GetString(Mission_data_key, "")); });
    t.Custom("currentMission", [] {
        nlohmann::json out = nlohmann::json::array();
        // Parses the stored text without loading it, so a dump neither writes the default nor
        // repairs a missing "Me" entry.
        const std::vector<CurrentMission> table =
            dataCurrentMission.empty()
                ? ParseCurrentMission(PlayerPrefs::GetString(Current_mission_data_key, "Me-User-1"))
                : dataCurrentMission;
        for (const CurrentMission& e : table) out.push_back({{"FB_id", e.FB_id}, {"Name", e.Name}, {"Mission", e.Mission}});
        return out;
    });
    t.Computed("meCurrentMission", [] {
        if (dataCurrentMission.empty()) {
            // The parser has already reduced the mission to digits within the map's range, so
            // std::stoi cannot throw here.
            for (const CurrentMission& e :
                 ParseCurrentMission(PlayerPrefs::GetString(Current_mission_data_key, "Me-User-1")))
                if (e.FB_id == "Me") return nlohmann::json(std::stoi(e.Mission));
            return nlohmann::json(1);
        }
        return nlohmann::json(MeCurrentMission());
    });
    t.Computed("skippedRequests", [] { return nlohmann::json(DHS::skippedRequests); });
}
