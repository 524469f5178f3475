#pragma once
// One achievement group's progress, and the text form of the whole table
// ("1-1-0-0,2-1-0-0,…,22-1-0-0,").
#include <string>
#include <vector>

class AchievementCache {
public:
    static constexpr int GroupCount = 22;

    int Group = 0;
    int Level = 1;   // 1-based; above the ladder's length means the ladder is complete
    int Value = 0;
    int Notify = 0;  // 1 once the current level's completion was announced

    AchievementCache() = default;
    AchievementCache(int group, int level, int value, int notify)
        : Group(group), Level(level), Value(value), Notify(notify) {}

    static std::vector<AchievementCache> FreshTable();
    static std::string ToText(const std::vector<AchievementCache>& table);
    // Always gives GroupCount entries: an entry that is missing or damaged in the text
    // starts fresh (level 1, value 0) instead of failing the whole table.
    static std::vector<AchievementCache> FromText(const std::string& text);
};
