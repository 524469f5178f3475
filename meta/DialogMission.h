#pragma once
// The briefing of a mission opened from the map: targets, friends' ranking and the
// power-ups, and the start button that spends a heart.
#include "meta/DialogAbs.h"

class DialogMission : public DialogAbs {
public:
    engine::Object* dialogLeft = nullptr;
    engine::Object* dialogMid = nullptr;
    engine::Object* dialogRight = nullptr;
    bool callLogin = false;
    int level = 0;

    // Called by the map once the mission's definition for level is loaded.
    void ShowDialogMision(int level);
    void HideDialogMission();
    void StartButton();
    void ShopButton();
    void LoginButton();
    void ButtonBlack() {}
};
