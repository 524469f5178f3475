/*
 * Turns the table of achievement progress into one line of text and back. Reading starts from a
 * fresh table and overwrites a row only when its four numbers all parse, so bad text costs single
 * rows and the result keeps its full length.
 */
#include "core/AchievementCache.h"

#include "engine/Log.h"

#include <charconv>
#include <cstdint>

namespace {

// Keeps empty pieces: "a,b," gives "a", "b" and "". The result has at least one piece, even for
// empty text.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// T sets the accepted range: 40000 fails as int16_t but passes as int32_t. On failure out stays
// untouched.
template <typename T>
bool ParseNumber(const std::string& text, int& out)
{
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return false;
    T value{};
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Requiring ptr to reach last rejects text with a numeric start, such as "12x".
    if (ec != std::errc() || ptr != last) return false;
    out = value;
    return true;
}

} // namespace

std::vector<AchievementCache> AchievementCache::FreshTable()
{
    std::vector<AchievementCache> table;
    table.reserve(GroupCount);
    for (int g = 1; g <= GroupCount; ++g) table.emplace_back(g, 1, 0, 0);
    return table;
}

// Each entry ends with a comma, so a full table splits into GroupCount pieces plus an empty one,
// which FromText does not read.
std::string AchievementCache::ToText(const std::vector<AchievementCache>& table)
{
    std::string text;
    for (const AchievementCache& entry : table) {
        text += std::to_string(entry.Group) + "-" + std::to_string(entry.Level) + "-" + std::to_string(entry.Value) + "-" +
                std::to_string(entry.Notify) + ",";
    }
    return text;
}

std::vector<AchievementCache> AchievementCache::FromText(const std::string& text)
{
    std::vector<AchievementCache> table = FreshTable();
    const std::vector<std::string> parts = Split(text, ',');
    int damaged = 0;
    for (int i = 0; i < GroupCount; ++i) {
        if (i >= static_cast<int>(parts.size())) {
            ++damaged;
            continue;
        }
        const std::vector<std::string> numbers = Split(parts[i], '-');
        // A negative value keeps its '-' and so splits into an empty piece and the digits.
        std::vector<std::string> fields;
        // "5-1--3-0" splits into 5, 1, "", 3, 0 and is joined again into the four fields 5, 1, -3,
        // 0.
        for (size_t k = 0; k < numbers.size(); ++k) {
            if (numbers[k].empty() && k + 1 < numbers.size()) {
                fields.push_back("-" + numbers[k + 1]);
                ++k;
            } else {
                fields.push_back(numbers[k]);
            }
        }
        // Parsed into a separate entry, so a failure at a later field leaves the fresh row in the
        // table whole.
        AchievementCache entry;
        if (fields.size() != 4 || !ParseNumber<std::int16_t>(fields[0], entry.Group) ||
            !ParseNumber<std::int16_t>(fields[1], entry.Level) || !ParseNumber<std::int32_t>(fields[2], entry.Value) ||
            !ParseNumber<std::int16_t>(fields[3], entry.Notify)) {
            ++damaged;
            continue;
        }
        // The position decides the group; a level below 1 would point before the ladder.
        entry.Group = i + 1;
        if (entry.Level < 1) entry.Level = 1;
        table[i] = entry;
    }
    if (damaged > 0)
        engine::Log::Warning("Achievement table: " + std::to_string(damaged) + " damaged entries started fresh");
    return table;
}
