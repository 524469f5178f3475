#pragma once
// The factory's two confirmation dialogs (sale and unlock) open and close alike: the
// "Visible"/"Invisible" states, cancelled by the back key, a resume or the mission's end,
// except while a tutorial waits for the dialog's own answer.
#include <functional>

#include "core/ModalPanel.h"

class ConfirmDialogOptions {
public:
    static ModalPanel::Options Make(std::function<void()> cancel, std::function<void()> closed);
};
