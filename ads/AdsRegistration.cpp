#include "ads/AdsRegistration.h"

#include "ads/AdShow.h"
#include "ads/DesktopAdHost.h"
#include "engine/Layout.h"
#include "ads/VideoAdControl.h"

void RegisterAds()
{
    DesktopAdHost::Register();
    VideoAdControl::Register();
    engine::Layout::RegisterComponent<AdShow>("AdShow");
}

void DeclareAdsState()
{
    DesktopAdHost::DeclareState();
    VideoAdControl::DeclareState();
}
