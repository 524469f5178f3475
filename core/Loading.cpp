/*
 * Requests the native icon ad at a fixed position on waking.
 */
#include "core/Loading.h"

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"

void Loading::Awake()
{
    AdvertisingSystem::Control(AD::iconNative, "right_top_50_20");
}
