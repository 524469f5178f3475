#pragma once
// The town's process-wide holder; for now the town text set and the activity tables.
#include <array>
#include <vector>

#include "core/LanguageDictionary.h"
#include "town/MaketResearchInforType.h"
#include "town/MaketResearchItem.h"
#include "town/MutilmediaInfomation.h"

class TownScenesController {
public:
    static constexpr int buildingCount = 6;
    // One per building index (0 staff house .. 5 technology): its activity runs.
    static inline std::array<bool, buildingCount> townsBusy{};
    static inline bool isHelp = false;

    static inline std::vector<MutilmediaInfomation> ListMutilmediaInfomation;
    static inline std::vector<::MaketResearchInforType> MaketResearchInforType;
    static inline std::vector<MaketResearchItem> ListMaketResearchItem;

    static inline LanguageDictionary languageTownsEN;
    static inline LanguageDictionary languageTownsVI;
    // Points at languageTownsVI or languageTownsEN by the player's language.
    static inline LanguageDictionary* languageTowns = &languageTownsEN;

    // Both languages live in one file, "Town/XMLFile/LanguageTowns": each element's name
    // is the key, its first attribute the English text, its second the Vietnamese one.
    // Loaded once per process; every call re-points languageTowns.
    static void LoadLanguageTowns();
    // A town text in the player's language.
    static const std::string& Text(const std::string& key);

    // The campaign, research form and research option tables, with this mission's
    // boosters (13 raises the campaigns' ratios, 14 the research precisions).
    static void ReadActivityTables();
};
