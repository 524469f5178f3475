#pragma once
// The mission-text dictionary (MissionControl's Language, held by the mission map in
// meta) as the screens below the map read it. Filled by meta at registration.
#include <functional>
#include <string>

class MissionTexts {
public:
    // MissionControl::LoadLanguage: loads the three files once, points at the player's language.
    static inline std::function<void()> loadLanguage;
    // (*MissionControl::Language)[key].
    static inline std::function<std::string(const std::string& key)> text;

    static void LoadLanguage()
    {
        if (loadLanguage) loadLanguage();
    }
    // The key itself while nothing is registered, as a missing key shows.
    static std::string Text(const std::string& key) { return text ? text(key) : key; }
};
