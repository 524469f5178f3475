#pragma once
// The player's language for the few texts of the ads folder, which sits below the game's
// own language holder; the game fills the hook.
#include <functional>
#include <string>

class AdLanguage {
public:
    // "English", "Vietnamese" or "Chinese"; unfilled, English.
    static inline std::function<std::string()> current;
    static std::string Pick(const std::string& english, const std::string& vietnamese, const std::string& chinese);
    // "en", "vi" or "zh".
    static const char* Code();
};
