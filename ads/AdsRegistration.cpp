/*
 * Gathers the folder's setup in two calls, one for component names and one for state tables. The
 * quoted names are the keys that layout files use, so they must change together.
 */
#include "ads/AdsRegistration.h"

#include "ads/ADEvent.h"
#include "ads/AdShow.h"
#include "ads/AdShowIcon.h"
#include "ads/DesktopAdHost.h"
#include "engine/Layout.h"
#include "ads/VideoAdControl.h"

void RegisterAds()
{
    DesktopAdHost::Register();
    VideoAdControl::Register();
    engine::Layout::RegisterComponent<AdShow>("AdShow");
    engine::Layout::RegisterComponent<ADEvent>("ADEvent");
    engine::Layout::RegisterComponent<AdShowIcon>("AdShowIcon");
}

void DeclareAdsState()
{
    DesktopAdHost::DeclareState();
    VideoAdControl::DeclareState();
}
