#pragma once
// The veil while the progress is synchronised with the server.
#include "meta/DialogAbs.h"

class DialogLoadingFB : public DialogAbs {
public:
    void ShowDialog(CallBackShowDialog callback = {}) override;
    void HideDialog(CallBackHideDialog callback = {}) override;
    // Show or hide the object named "DialogLoadingFB" when it exists.
    static void ShowFBLoading();
    static void HideFBLoading();
};
