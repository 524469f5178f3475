#pragma once
// The mission map's process-wide members: the mission-text dictionaries and the
// end-of-mission reset of every modifier.
#include "core/LanguageDictionary.h"

class MissionControl {
public:
    static inline LanguageDictionary LanguageEN;
    static inline LanguageDictionary LanguageVI;
    static inline LanguageDictionary LanguageZH;
    // Points at LanguageVI, LanguageZH or LanguageEN, whichever the player's language selects.
    static inline LanguageDictionary* Language = &LanguageEN;

    // Loads the three files the first time, then (every call) points Language at the
    // player's language, so a language change only needs to call it again.
    static void LoadLanguage();
    // The heart counter's plus: the refill dialog below 5 hearts, else the heart-full note.
    // The briefing calls it when the player has no heart.
    static void AddHeartButton();
    // Asking friends for lives: the login when logged out, else the friend picker.
    static void ShowAskForFriend();
    // Clears the six power-ups and every booster: modifiers last one mission.
    static void ResetAllItem();
};
