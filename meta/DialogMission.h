#pragma once
// The briefing of a mission opened from the map: targets, friends' ranking and the
// power-ups, and the start button that spends a heart.
#include "meta/DialogAbs.h"

class DialogMissionLeft;
class DialogMissionMid;
class DialogMissionRight;

class DialogMission : public DialogAbs {
public:
    engine::Object* dialogLeft = nullptr;
    engine::Object* dialogMid = nullptr;
    engine::Object* dialogRight = nullptr;
    bool callLogin = false;
    int level = 0;

    DialogMission();

    // Called by the map once the mission's definition for level is loaded.
    void ShowDialogMision(int level);
    void HideDialogMission();
    void StartButton();
    void ShopButton();
    void LoginButton();
    void ButtonBlack() {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The briefing on the screen, null when there is none.
    static DialogMission* Current() { return current_; }
    // "briefing.*": the mission shown, the selected power-up and the prices.
    static void DeclareState();

protected:
    void OnHidden() override;
    void OnBackKey() override { HideDialogMission(); }

private:
    DialogMissionLeft* Left() const;
    DialogMissionMid* Mid() const;
    DialogMissionRight* Right() const;
    void CloseForStart();
    bool starting_ = false;
    static inline DialogMission* current_ = nullptr;
};
