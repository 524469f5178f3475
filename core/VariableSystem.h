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

    // Loads the values and keeps them mirrored: from then on every change of language,
    // heart, diamond or guidedLevels is stored with the frame it happens in.
    static void Start();
    // Stores "language" and "heart". After a load of this session only what changed since
    // is written, so a value the store got from elsewhere is not put back at the run's end.
    static void SaveData();
    static void SaveGuide();
    // Stores every mirrored value that changed since it was loaded or last stored.
    static void SaveChanged();
    // Adds (or, negative, spends) diamonds; refuses a change that would go below zero.
    // Returns whether the change was applied.
    static bool AddDiamond(int value);
    // The player's fields in the state dump ("player.*").
    static void DeclareState();

    // "True;False;" form of the guided list, and its lenient reader.
    static std::string GuidedLevelsToText(const std::vector<bool>& levels);
    static std::vector<bool> ParseGuidedLevels(const std::string& text);

    static constexpr int MaxHeart = 5;

private:
    static bool Loaded();
    static void StoreLanguage();
    static void StoreHeart();
    static void StoreDiamond();
};
