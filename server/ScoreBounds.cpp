/*
 * Turns a text table of score limits into a lookup by mission, with a fallback for missions it
 * does not list. Load reads the file and leaves the rules to Parse, which refuses the whole table
 * at the first bad line, so a caller gets a table with a fallback or none at all.
 */
#include "server/ScoreBounds.h"

#include <fstream>
#include <sstream>

namespace server {

std::optional<ScoreBounds> ScoreBounds::Parse(const std::string& text, std::string* error) {
    ScoreBounds table;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool haveFallback = false;
    while (std::getline(in, line)) {
        ++lineNo;
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string key;
        long long bound = -1;
        if (!(fields >> key)) continue;
        std::string rest;
        // A third field is an error too: "12 5000" passes, "12 5000 7" does not.
        if (!(fields >> bound) || bound < 0 || (fields >> rest)) {
            if (error) *error = "line " + std::to_string(lineNo) + ": expected MISSION BOUND";
            return std::nullopt;
        }
        if (key == "*") {
            table.fallback_ = bound;
            haveFallback = true;
            continue;
        }
        int mission = 0;
        try {
            size_t used = 0;
            mission = std::stoi(key, &used);
            // stoi stops at the first non-digit: "12x" gives 12 with used 2 of 3, so it becomes 0
            // and fails the range check.
            if (used != key.size()) mission = 0;
        } catch (...) {
            mission = 0;
        }
        if (mission < 1 || mission > kMaxMission) {
            // The range is spelled out here and must follow kMaxMission.
            if (error) *error = "line " + std::to_string(lineNo) + ": mission out of 1-100";
            return std::nullopt;
        }
        // A mission listed twice keeps its last bound.
        table.bounds_[mission] = bound;
    }
    if (!haveFallback) {
        if (error) *error = "no '*' line for missions without a file";
        return std::nullopt;
    }
    return table;
}

std::optional<ScoreBounds> ScoreBounds::Load(const std::string& path, std::string* error) {
    std::ifstream file(path);
    if (!file) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    auto table = Parse(text.str(), error);
    if (!table && error) *error = path + ": " + *error;
    return table;
}

long long ScoreBounds::Bound(int mission) const {
    auto it = bounds_.find(mission);
    return it == bounds_.end() ? fallback_ : it->second;
}

} // namespace server
