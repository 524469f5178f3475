#pragma once
// The town's process-wide holder; for now the town text set.
#include "core/LanguageDictionary.h"

class TownScenesController {
public:
    static inline LanguageDictionary languageTownsEN;
    static inline LanguageDictionary languageTownsVI;
    static inline LanguageDictionary languageTownsZH;
    // Points at languageTownsVI, languageTownsZH or languageTownsEN by the player's language.
    static inline LanguageDictionary* languageTowns = &languageTownsEN;

    // The three languages live in one file, "Town/XMLFile/LanguageTowns": each element's name
    // is the key, its first attribute the English text, its second the Vietnamese one,
    // its third the Chinese one.
    // Loaded once per process; every call re-points languageTowns.
    static void LoadLanguageTowns();
};
