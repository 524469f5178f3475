#include "social/SocialHooks.h"

#include "core/AchievementCounters.h"
#include "social/DataCache.h"

void RegisterSocialHooks()
{
    AchievementCounters::getAchievementCacheData = &DataCache::GetAchievementCacheData;
    AchievementCounters::saveAchievementCache = &DataCache::SaveAchievementCache;
}
