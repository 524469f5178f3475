#pragma once
// Display formatting shared by every area, and the fixed texts of life requests.
#include <cstdint>
#include <string>

class DString {
public:
    static inline const std::string SEND_LIFE = "Here's a life. Use it well";
    static inline const std::string ASK_LIFE = "Help me a life";
    static inline const std::string DATA_SEND_LIFE = "SendLife";
    static inline const std::string DATA_ASK_LIFE = "AskLife";
    // Object id of the life item at the social network; a setting of the game's registration there.
    static inline std::string OBJID = "tillmart.life";

    // 1234567 → "1,234,567".
    static std::string ConvertString(std::int64_t number);
    // The same grouping over an already formatted decimal text.
    static std::string ConvertToMoneyString(const std::string& text);
    // 75 → "01:15".
    static std::string ConvertSecondsToMinute(float seconds);
    // Whole seconds since 1970-01-01 00:00:00 UTC, rounded to the nearest second.
    static std::int64_t GetTimeNow();
    // A fixed text in the player's language: the Vietnamese literal for "Vietnamese",
    // the Chinese one for "Chinese", the English equivalent for any other choice.
    static std::string ForLanguage(const std::string& english, const std::string& vietnamese,
                                   const std::string& chinese);
};
