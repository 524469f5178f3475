/*
 * Reconciles the player's mission progress between this device and the server. Once the friend
 * list is in, the current missions are fetched and OnCurrentMissions picks a direction: restore
 * when the server is ahead, upload when the device is ahead, otherwise only take better results. A
 * preference set to 0 before a restore and back to 1 after its merge marks an unfinished one, so
 * that it is repeated. Answers arrive later, when the map may be gone, so
 * MissionControl::Current() is checked before its dialogs and stars are touched.
 */
#include "meta/DataMissionControlNew.h"

#include "core/LoadingScene.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "meta/DialogConfirm.h"
#include "meta/DialogLoadingFB.h"
#include "meta/MissionControl.h"
#include "social/DFB.h"
#include "social/DHS.h"
#include "social/DataCache.h"

#include <algorithm>
#include <optional>
#include <string>

using engine::PlayerPrefs;

namespace {

// The default of 1 lets a device that has never begun a restore upload.
bool UploadAllowed() { return PlayerPrefs::GetInt(DataMissionControlNew::key_update_mission_data_from_server, 1) == 1; }

// The server's mission results merged into the cache: each mission keeps its best score and
// stars, and stays open when either side has it open.
void MergeMissionData(const std::string& missionData)
{
    // The cache must be loaded first, or the server's results would not be compared with this
    // device's own.
    if (!DataCache::IsMissionLoaded()) DataCache::GetMissionDataCache();
    for (const MissionDataSave& e : DataCache::ParseMissionTable(missionData + ","))
        if (e.Mission >= 1 && e.Mission <= DataMissionControlNew::MAX_MISSION && (e.Open == 1 || e.Score > 0 || e.Star > 0)) {
            MissionDataSave* mine = DataCache::MissionEntry(e.Mission);
            // An open mission is not closed by the merge: open here and closed on the server still
            // gives 1.
            const int open = (mine && mine->Open == 1) || e.Open == 1 ? 1 : 0;
            DataCache::UpdateMissionScore(e.Score, std::clamp(e.Star, 0, 3), e.Mission, open);
        }
    DataCache::SaveMissionDataCache(false);
}

// A device that is not behind still takes the better results another device of the player
// won earlier; diamonds and achievements stay this device's.
void TakeBetterServerMissions()
{
    DHS::GetMeInfo(
        DFB::UserId,
        [](const engine::HttpResponse& r) {
            const std::optional<DHS::MeInfo> info = DHS::ParseMeInfo(r.body);
            if (!info) return;
            MergeMissionData(info->mission_data);
            if (MissionControl::Current()) MissionControl::ShowStarMission();
        },
        [](const engine::HttpResponse& r) { engine::Log::Info("Sync: the server's results failed: " + r.error); });
}

} // namespace

void DataMissionControlNew::Update()
{
    if (!getFriendlistFinish) return;
    // Cleared before the check, so one finished friend list starts one check.
    getFriendlistFinish = false;
    CheckDataMissionServer();
}

void DataMissionControlNew::CheckDataMissionServer()
{
    if (!DFB::IsLoggedIn()) return;
    DialogLoadingFB::ShowFBLoading();
    // Without friends the player's own id is sent, so the request still asks about somebody.
    DHS::GetAllCurrentMission(
        MissionControl::IdUserFriends.empty() ? DFB::UserId : MissionControl::IdUserFriends, [](const engine::HttpResponse& r) { OnCurrentMissions(r.body); },
        [](const engine::HttpResponse& r) {
            engine::Log::Info("Sync: current missions failed: " + r.error);
            if (!MissionControl::Current()) return;
            DialogLoadingFB::HideFBLoading();
            ShowRetryLoad(false);
        });
}

void DataMissionControlNew::OnCurrentMissions(const std::string& body)
{
    if (!MissionControl::Current()) return;
    currentMissionClient = DataCache::MeCurrentMission();
    std::vector<CurrentMission> table;
    bool restore = false;
    for (const DHS::CurrentMissionRow& row : DHS::ParseCurrentMissions(body)) {
        if (row.fb_id != DFB::UserId) {
            table.push_back({row.fb_id, row.name, std::to_string(row.mission)});
            continue;
        }
        currentMissionServer = row.mission;
        // With the device at mission 12 and the server at 9, the player is listed at 12 and the
        // upload follows below. With the server at 15 the player is listed at 15 and a restore is
        // marked.
        if (currentMissionServer <= currentMissionClient && UploadAllowed()) {
            table.push_back({"Me", row.name, std::to_string(currentMissionClient)});
        } else {
            // Not allowed to upload: an earlier restore did not finish and is repeated.
            table.push_back({"Me", row.name, std::to_string(currentMissionServer)});
            restore = true;
        }
    }
    // The player missing from the answer still stands on the map.
    bool hasMe = false;
    for (const CurrentMission& e : table) hasMe = hasMe || e.FB_id == "Me";
    // The mission is raised to at least 1, so a device without progress still gives the player a
    // place.
    if (!hasMe) table.push_back({"Me", DFB::UserName, std::to_string(std::max(currentMissionClient, 1))});
    DataCache::SaveCurrentMission(DataCache::CurrentMissionText(table));
    // The loading dialog stays up on this path; the restore's own callbacks hide it.
    if (restore) {
        UpdateServerToClient();
        return;
    }
    if (currentMissionServer < currentMissionClient) {
        UpdateClientToServer();
        return;
    }
    DialogLoadingFB::HideFBLoading();
    MissionControl::ShowCurrentMission();
    TakeBetterServerMissions();
}

void DataMissionControlNew::UpdateClientToServer()
{
    // This device's progress is sent first. The server's better single results are fetched only at
    // the end, so a slow or failed answer there does not hold up the map.
    DHS::PostMeCurrentMission(currentMissionClient);
    if (!DataCache::IsMissionLoaded()) DataCache::GetMissionDataCache();
    DHS::PostMeInfoMissionUpdate(DFB::UserId, DataCache::ServerMissionText(DataCache::dataMissionCache));
    DialogLoadingFB::HideFBLoading();
    if (!DataCache::IsAchievementLoaded()) DataCache::GetAchievementCacheData();
    DataCache::SaveAchievementCache(true);
    MissionControl::ShowCurrentMission();
    TakeBetterServerMissions();
}

void DataMissionControlNew::UpdateServerToClient()
{
    DialogLoadingFB::ShowFBLoading();
    // Written before the request goes out: if the restore breaks off, UploadAllowed stays false
    // and the next check restores again instead of uploading half-restored data.
    PlayerPrefs::SetInt(key_update_mission_data_from_server, 0);
    PlayerPrefs::SetInt(key_update_achievement_data_from_server, 0);
    if (!DataCache::IsMissionLoaded()) DataCache::GetMissionDataCache();
    // Opens the missions up to the server's current one with no score or stars, before the details
    // arrive. A server mission of 15 opens 1 to 15; one above MAX_MISSION stops at that limit.
    for (int m = 1; m <= std::min(currentMissionServer, MAX_MISSION); m++) DataCache::UpdateMissionScore(0, 0, m, 1);
    DHS::GetMeInfo(
        DFB::UserId, [](const engine::HttpResponse& r) { OnMeInfo(r.body); },
        [](const engine::HttpResponse& r) {
            engine::Log::Info("Sync: restore failed: " + r.error);
            if (!MissionControl::Current()) return;
            DialogLoadingFB::HideFBLoading();
            ShowRetryLoad(true);
        });
}

void DataMissionControlNew::OnMeInfo(const std::string& body)
{
    const std::optional<DHS::MeInfo> info = DHS::ParseMeInfo(body);
    if (!info) {
        engine::Log::Info("Sync: the server's data could not be read");
        // The preferences are still 0 here, so the restore remains due even if the player leaves
        // without a retry.
        if (MissionControl::Current()) {
            DialogLoadingFB::HideFBLoading();
            ShowRetryLoad(true);
        }
        return;
    }
    // Diamonds are a balance, not a record: the server's count stands.
    DataCache::RestoreUserData(info->diamond, info->achievement);
    MergeMissionData(info->mission_data);
    // Uploads are allowed again only after the merge has saved the missions. This comes before the
    // map check, because the restored data counts even when the map has closed.
    PlayerPrefs::SetInt(key_update_mission_data_from_server, 1);
    if (!MissionControl::Current()) return;
    MissionControl::ShowStarMission();
    MissionControl::ShowCurrentMission();
    DialogLoadingFB::HideFBLoading();
}

void DataMissionControlNew::ShowRetryLoad(bool restore)
{
    engine::Object* box = engine::Templates::Instantiate("Common/DialogConfirm");
    auto* confirm = box ? box->GetComponent<DialogConfirm>() : nullptr;
    if (!confirm) return;
    const LanguageDictionary& text = *MissionControl::Language;
    // A failed restore is retried as a restore, and declining it leads back to the menu. A failed
    // first check repeats that check, and declining it does nothing further.
    if (restore)
        confirm->ShowDialog(text["Try_Again"], text["Try_again_reload"], [] { UpdateServerToClient(); },
                            [] { LoadingScene::ShowLoadingScene("Menu", true); });
    else
        confirm->ShowDialog(text["Try_Again"], text["Try_again_reload"], [] { CheckDataMissionServer(); }, {});
}
