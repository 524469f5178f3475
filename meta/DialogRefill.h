#pragma once
// Lives: refill the hearts to 5 for 3 diamonds (after a confirm), or ask friends for some.
#include <string>

#include "meta/DialogAbs.h"

class DialogRefill : public DialogAbs {
public:
    static inline const std::string templatePath = "Meta/DialogRefill";
    static constexpr int refillPrice = 3;

    DialogRefill();

    void ShowDialog(CallBackShowDialog callback = {}) override;
    void HideDialog(CallBackHideDialog callback = {}) override;
    void ButtonRefill();
    void ButtonAskFriends();
    // The refill itself: 3 diamonds for hearts up to 5; with fewer diamonds nothing changes.
    // True when it was bought.
    static bool Refill();

    void Awake() override;

private:
    void SetLabel(const char* path, const std::string& text);
};
