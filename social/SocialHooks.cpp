/*
 * Points the function hooks of AchievementCounters and MissionProgress at DataCache and DHS, so
 * calls made through those hooks reach the stored progress and the posting of the current mission.
 */
#include "social/SocialHooks.h"

#include "core/AchievementCounters.h"
#include "core/MissionProgress.h"
#include "engine/PlayerPrefs.h"
#include "social/DHS.h"
#include "social/DataCache.h"

void RegisterSocialHooks()
{
    AchievementCounters::getAchievementCacheData = &DataCache::GetAchievementCacheData;
    AchievementCounters::saveAchievementCache = &DataCache::SaveAchievementCache;
    // MissionEntry gives nullptr outside missions 1-100, and such a mission then reads as 0 stars.
    MissionProgress::bestStar = [](int mission) {
        const MissionDataSave* entry = DataCache::MissionEntry(mission);
        return entry ? entry->Star : 0;
    };
    MissionProgress::updateMissionScore = &DataCache::UpdateMissionScore;
    MissionProgress::setMeCurrentMission = &DataCache::SetMeCurrentMission;
    MissionProgress::saveMissionDataCache = &DataCache::SaveMissionDataCache;
    MissionProgress::postCurrentMission = [](int mission) { DHS::PostMeCurrentMission(mission); };
}
