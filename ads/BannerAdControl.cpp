/*
 * Passes banner requests to the host as bridge commands and asks for the banner as soon as the
 * object awakes. Create returns the component of an object that already has the name, so calling
 * it again sends no second command.
 */
#include "ads/BannerAdControl.h"

#include "ads/AdvertisingSystem.h"
#include "engine/Object.h"

void BannerAdControl::Awake()
{
    AddHandler("ShowBanner", [this] { ShowBanner(); });
    AddHandler("HideBanner", [this] { HideBanner(); });
    ShowBanner();
}

void BannerAdControl::ShowBanner() { AdvertisingSystem::Control("ShowBanner"); }

void BannerAdControl::HideBanner() { AdvertisingSystem::Control("HideBanner"); }

BannerAdControl* BannerAdControl::Create()
{
    if (engine::Object* o = engine::Object::Find(objectName)) return o->GetComponent<BannerAdControl>();
    engine::Object* o = engine::Object::Create(objectName);
    engine::Object::DontDestroyOnLoad(o);
    return o->AddComponent<BannerAdControl>();
}
