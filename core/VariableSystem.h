#pragma once
// Player-wide values kept across missions and runs, loaded once at start-up.
#include <string>
#include <vector>

class VariableSystem {
public:
    static inline std::string language = "English";
    static inline int heart = 5;
    static inline int diamond = 8;
    static inline int mission = 0;
    static inline bool isNeedUpdateValueDiamond = false;
    // Element i: the tutorial of mission i + 1 has been completed.
    static inline std::vector<bool> guidedLevels;

    static void Start();
    static void SaveData();
    static void SaveGuide();
    // Adds (or, negative, spends) diamonds; refuses a change that would go below zero.
    // Returns whether the change was applied.
    static bool AddDiamond(int value);
    // The player's fields in the state dump ("player.*").
    static void DeclareState();

    // "True;False;" form of the guided list, and its lenient reader.
    static std::string GuidedLevelsToText(const std::vector<bool>& levels);
    static std::vector<bool> ParseGuidedLevels(const std::string& text);

    static constexpr int MaxHeart = 5;
};
