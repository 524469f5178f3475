/*
 * Shows the credits and moves two side pieces in step with the base dialog's opening and closing.
 * ShowDialog takes the shared popup flag and OnHidden gives it back.
 */
#include "meta/DialogInfo.h"

#include "core/CommonObjectScript.h"
#include "core/ModalPanel.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "meta/MissionControl.h"

DialogInfo::DialogInfo()
{
    look.openSeconds = 0.4f;
    look.closeSeconds = 0.3f;
}

void DialogInfo::Awake()
{
    DialogAbs::Awake();
    dialogMain = Child("Main");
    bgBlack = Child("BgBlack");
    left = Child("Panel/Left");
    right = Child("Panel/Right");
    BodyText(ChildLabel("Main/Text"));
    AddHandler("ButtonClose", [this] { HideDialog(); });
}

void DialogInfo::ShowDialog(CallBackShowDialog callback)
{
    if (CommonObjectScript::isViewPoppup) return;
    CommonObjectScript::isViewPoppup = true;
    const LanguageDictionary& text = *MissionControl::Language;
    SetText("Main/Logo/Title", text["INFO"]);
    SetText("Main/Text", text["Credits"]);
    if (engine::Object* panel = Child("Panel")) panel->SetActive(true);
    DialogAbs::ShowDialog(std::move(callback));
    // Unscaled tweens keep moving even when the game's time scale is 0.
    for (engine::Object* side : {left, right})
        if (side) engine::Tween::MoveYTo(side, -130, 0.4f).Ease(engine::Ease::OutBack).Unscaled(true);
}

void DialogInfo::HideDialog(CallBackHideDialog callback)
{
    // A second close while the first still runs would start both slides again.
    if (!Show || Modal().isClosing()) return;
    if (left) engine::Tween::MoveYTo(left, -645, 0.4f).Unscaled(true);
    if (right) engine::Tween::MoveYTo(right, -650, 0.4f).Unscaled(true);
    DialogAbs::HideDialog(std::move(callback));
}

void DialogInfo::OnHidden()
{
    // Switched off here and not in HideDialog, so the pieces stay visible while they slide out.
    if (engine::Object* panel = Child("Panel")) panel->SetActive(false);
    CommonObjectScript::isViewPoppup = false;
}
