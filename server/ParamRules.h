#pragma once
// What the leaderboard accepts in a query parameter. Each check returns an empty text
// when the value is fine and otherwise what is wrong with it, for the 400 answer.
#include <string>
#include <vector>

namespace server {

struct MissionEntry {
    int mission = 0;
    long long score = 0;
    int stars = 0;
    int opened = 0;
};

class ScoreBounds;

class ParamRules {
public:
    static constexpr size_t kMaxIdBytes = 64;
    static constexpr size_t kMaxNameBytes = 128;
    static constexpr size_t kMaxLocaleBytes = 16;
    static constexpr size_t kMaxIds = 200;
    static constexpr size_t kMaxAchievementBytes = 4096;
    static constexpr size_t kMaxMissionDataBytes = 4096;
    static constexpr long long kMaxDiamond = 100000000;

    // Letters, digits and '_' (ids travel inside "-" and "," separated texts).
    static std::string CheckId(const std::string& name, const std::string& value);
    // Valid UTF-8 without control characters, at most max bytes; may be empty.
    static std::string CheckText(const std::string& name, const std::string& value, size_t max);
    // A whole decimal number in [min, max].
    static std::string CheckInt(const std::string& name, const std::string& value, long long min, long long max,
                                long long* out);
    // Comma-separated ids (a trailing comma allowed), duplicates dropped.
    static std::string CheckIdList(const std::string& name, const std::string& value, std::vector<std::string>* out);
    // Achievement table: digits, '-' and ','.
    static std::string CheckAchievement(const std::string& value);
    // Entries mission-score-stars-open joined by ',', each within the bounds.
    static std::string CheckMissionData(const std::string& value, const ScoreBounds& bounds,
                                        std::vector<MissionEntry>* out);
};

} // namespace server
