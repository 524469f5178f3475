/*
 * Wires each panel button to a bridge command or to the free-diamond video. Open and Close look
 * the panel up by the object name "AdShow", and that lookup is what keeps it to one at a time. The
 * panel survives scene changes, so it stays until Close destroys it.
 */
#include "ads/AdShow.h"

#include "ads/AD.h"
#include "ads/AdvertisingSystem.h"
#include "ads/AdLanguage.h"
#include "ads/MobilePlugin.h"
#include "ads/VideoAdControl.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"

void AdShow::Awake()
{
    // Placement "101" gives the handler "B101_Click", which sends AD::Native with "101". Each
    // handler keeps its own copy of the placement.
    for (const char* placement : {"101", "102", "103", "107"})
        AddHandler(std::string("B") + placement + "_Click",
                   [p = std::string(placement)] { AdvertisingSystem::Control(AD::Native, p); });
    AddHandler("Privacy_Click", [] { AdvertisingSystem::Control(AD::Yscl); });
    AddHandler("MoreGames_Click", [] { AdvertisingSystem::Control(AD::MoreExciting); });
    AddHandler("Quit_Click", [] { AdvertisingSystem::Control(AD::Quit); });
    // The test flag makes this go out as "TestADShowNative".
    AddHandler("Test_Click", [] { AdvertisingSystem::Control(AD::Native, "101", true); });
    AddHandler("Video_Click", [] {
        // The callback gets false when the video failed or was closed early, and then no toast is
        // sent.
        AdvertisingSystem::Control(AD::Video, "diamond", false, [](bool watched) {
            if (!watched) return;
            AdvertisingSystem::Control(
                AD::Toast, AdLanguage::Pick("Reward received", "Chúc mừng bạn nhận được phần thưởng", "恭喜获得奖励"));
        });
    });
    AddHandler("FreeDiamonds_Click", [] {
        // Looked up at each click, since the control may not exist.
        if (VideoAdControl* video = VideoAdControl::Find()) video->ShowVideoAd();
    });
    AddHandler("Close_Click", [] { Close(); });
}

void AdShow::Update()
{
    if (engine::Input::BackPressed()) AdvertisingSystem::Control(AD::Quit);
}

AdShow* AdShow::Open()
{
    if (engine::Object* open = engine::Object::Find("AdShow")) return open->GetComponent<AdShow>();
    engine::Object* o = engine::Templates::Instantiate(templatePath);
    if (!o) return nullptr;
    engine::Object::DontDestroyOnLoad(o);
    return o->GetComponent<AdShow>();
}

void AdShow::Close()
{
    if (engine::Object* open = engine::Object::Find("AdShow")) engine::Object::Destroy(open);
}
