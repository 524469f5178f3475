#pragma once
// The highest score a mission can plausibly end with, read from the table that
// tools/scorebounds computes from the mission files (data/Server/ScoreBounds.txt).
#include <map>
#include <optional>
#include <string>

namespace server {

class ScoreBounds {
public:
    static constexpr int kMaxMission = 100;

    // Lines "MISSION BOUND", and "* BOUND" for missions without a file of their own;
    // '#' starts a comment. nullopt (error set) for a malformed table.
    static std::optional<ScoreBounds> Parse(const std::string& text, std::string* error);
    static std::optional<ScoreBounds> Load(const std::string& path, std::string* error);

    long long Bound(int mission) const;

private:
    std::map<int, long long> bounds_;
    long long fallback_ = 0;
};

} // namespace server
