#include "ads/VideoAdControl.h"

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StateTable.h"

void VideoAdControl::ShowVideoAd()
{
    // Each request is numbered: a request the host never answered (or whose answer went
    // to a later command's callback) does not block the next one, and only the answer to
    // the latest counts.
    const int id = ++requests_;
    waiting = true;
    engine::Log::Info("rewarded video requested");
    AdvertisingSystem::Control(AD::Video, "diamond", false, [id](bool watched) { Answered(id, watched); });
}

void VideoAdControl::Answered(int id, bool watched)
{
    if (!waiting || id != requests_) return;
    waiting = false;
    if (!watched) {
        engine::Log::Info("rewarded video not watched to the end: no reward");
        return;
    }
    ++rewardsGranted;
    if (grantReward) grantReward(rewardDiamonds);
}

VideoAdControl* VideoAdControl::Create()
{
    if (VideoAdControl* v = Find()) return v;
    engine::Object* o = engine::Object::Create(objectName);
    engine::Object::DontDestroyOnLoad(o);
    return o->AddComponent<VideoAdControl>();
}

VideoAdControl* VideoAdControl::Find()
{
    engine::Object* o = engine::Object::Find(objectName);
    return o ? o->GetComponent<VideoAdControl>() : nullptr;
}

void VideoAdControl::Register()
{
    engine::Layout::RegisterComponent<VideoAdControl>("VideoAdControl");
}

void VideoAdControl::DeclareState()
{
    engine::StateTable t("ads.video");
    t.Bool("waiting", waiting).ReadOnly();
    t.Int("rewardsGranted", rewardsGranted).ReadOnly();
}
