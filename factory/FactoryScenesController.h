#pragma once
// The factory's process-wide tables; for now the factory text set.
#include "core/LanguageDictionary.h"

class FactoryScenesController {
public:
    static inline LanguageDictionary factoryLanguageEN;
    static inline LanguageDictionary factoryLanguageVI;
    // Points at factoryLanguageVI or factoryLanguageEN by the player's language.
    static inline LanguageDictionary* factoryLanguage = &factoryLanguageEN;

    // Loads the factory texts once per process; every call re-points factoryLanguage.
    static void SetLaguage();
};
