/*
 * Turns numbers and durations into the text the player sees, and picks fixed texts by language.
 * ConvertString only prints its number and leaves the grouping to ConvertToMoneyString.
 */
#include "core/DString.h"

#include "engine/Time.h"

#include "core/VariableSystem.h"

#include <chrono>
#include <cmath>

std::string DString::ConvertString(std::int64_t number)
{
    return ConvertToMoneyString(std::to_string(number));
}

std::string DString::ConvertToMoneyString(const std::string& text)
{
    // The sign stays outside the grouping, so -123 reads "-123" and not "-,123".
    const size_t signLength = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    std::string digits = text.substr(signLength);
    // k counts from the end and steps by 4, because each comma lengthens the text: "1234567"
    // becomes "1234,567" at k = 3 and "1,234,567" at k = 7.
    for (size_t k = 3; digits.size() > k; k += 4) digits.insert(digits.size() - k, ",");
    return text.substr(0, signLength) + digits;
}

std::string DString::ConvertSecondsToMinute(float seconds)
{
    // A countdown that overshoots below zero shows 00:00 rather than a negative clock.
    if (!(seconds > 0)) seconds = 0;
    // Casting a float beyond the range of long long is undefined, so huge or infinite input is
    // capped first.
    if (seconds > 1e15f) seconds = 1e15f;
    // Minutes do not roll over into hours: 3675 seconds gives "61:15".
    const long long minutes = static_cast<long long>(seconds / 60.0f);
    const long long rest = static_cast<long long>(std::fmod(seconds, 60.0f));
    auto twoDigits = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return twoDigits(minutes) + ":" + twoDigits(rest);
}

std::int64_t DString::GetTimeNow() { return engine::Time::UnixSeconds(); }

std::string DString::ForLanguage(const std::string& english, const std::string& vietnamese,
                                 const std::string& chinese)
{
    if (VariableSystem::language == "Vietnamese") return vietnamese;
    if (VariableSystem::language == "Chinese") return chinese;
    return english;
}
