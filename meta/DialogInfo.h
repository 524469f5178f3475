/*
 * Declares a popup that adds its own side motion to DialogAbs's showing and hiding.
 */
#pragma once
// The credits, with two side pieces that slide in.
#include <string>

#include "meta/DialogAbs.h"

class DialogInfo : public DialogAbs {
public:
    std::string DialogConfirm = "Common/DialogConfirm";
    engine::Object* dialogMain = nullptr;
    engine::Object* bgBlack = nullptr;
    engine::Object* left = nullptr;
    engine::Object* right = nullptr;

    DialogInfo();

    void ShowDialog(CallBackShowDialog callback = {}) override;
    // Does nothing unless the dialog is shown and not yet closing.
    void HideDialog(CallBackHideDialog callback = {}) override;

    void Awake() override;

protected:
    void OnHidden() override;
};
