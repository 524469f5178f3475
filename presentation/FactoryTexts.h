#pragma once
// The factory's text dictionary (FactoryScenesController's factoryLanguage), which the
// screens below and beside the factory read too. Filled by the factory at registration.
#include <functional>
#include <string>

class FactoryTexts {
public:
    // FactoryScenesController::SetLaguage: loads the three files once, points at the player's language.
    static inline std::function<void()> setLaguage;
    // (*FactoryScenesController::factoryLanguage)[key], loading the files first if needed;
    // call SetLaguage before to follow a change of language.
    static inline std::function<std::string(const std::string& key)> text;

    static void SetLaguage()
    {
        if (setLaguage) setLaguage();
    }
    // The key itself while nothing is registered, as a missing key shows.
    static std::string Text(const std::string& key) { return text ? text(key) : key; }
};
