/*
 * Turns a waiting announcement into a popup: Update polls the shared achiFinish each frame and
 * passes its title and detail to Popup.
 */
#include "meta/AchievementInGameControl.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "meta/PopupAchievement.h"

void AchievementInGameControl::Update()
{
#ifdef TILLMART_DEV_KEYS
    if (engine::Input::GetKeyDown("B")) Popup("Test", "Achivement test");
#endif
    if (!achiFinish.finish) return;
    // Cleared before showing, so each announcement is tried once, even when the template is
    // missing.
    achiFinish.finish = false;
    Popup(achiFinish.title, achiFinish.detail);
}

engine::Object* AchievementInGameControl::Popup(const std::string& title, const std::string& detail)
{
    engine::Object* popup = engine::Templates::Instantiate(PopupAchievement, &gameObject());
    if (!popup) return nullptr;
    popup->transform.localScale = {1, 1, 1};
    if (auto* shown = popup->GetComponent<::PopupAchievement>()) shown->ShowPopup(title, detail);
    return popup;
}
