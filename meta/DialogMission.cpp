#include "meta/DialogMission.h"

void DialogMission::ShowDialogMision(int shown)
{
    level = shown;
    ShowDialog();
}

void DialogMission::HideDialogMission() { HideDialog(); }
void DialogMission::StartButton() {}
void DialogMission::ShopButton() {}
void DialogMission::LoginButton() {}
