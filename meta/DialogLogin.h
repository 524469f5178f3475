#pragma once
// The login prompt: why logging in is worth it, a login button and a no-thanks button.
// What the buttons do belongs to the screen that shows it (the map or the menu).
#include <functional>
#include <string>

#include "meta/DialogAbs.h"

class DialogLogin : public DialogAbs {
public:
    static inline const std::string templatePath = "Meta/DialogLogin";
    // The screen's own answers to the two buttons.
    std::function<void()> onLogin;
    std::function<void()> onNothank;

    DialogLogin();
    // The prompt of the screen, or none.
    static DialogLogin* Find();
    void ShowDialog(CallBackShowDialog callback = {}) override;
    void ButtonLogin();
    void ButtonNothank();

    void Awake() override;

protected:
    void OnHidden() override;
    void OnBackKey() override { ButtonNothank(); }

private:
    void Answer(const std::function<void()>& hook);
};
