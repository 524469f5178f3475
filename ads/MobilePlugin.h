#pragma once
// The host's two static helpers: a toast and the exit question.
#include <string>

class MobilePlugin {
public:
    static MobilePlugin& getInstance();
    // length_show 0: short, otherwise long.
    void ShowToast(const std::string& message, int length_show);
    void ShowExitConfirm(const std::string& title, const std::string& message, const std::string& ok,
                         const std::string& cancel);
};
