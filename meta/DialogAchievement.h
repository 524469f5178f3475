#pragma once
// The achievement dialog's process-wide part: the ladders from the definitions file,
// the two feeds every activity reports through, and the announce-once rule.
#include "core/Achievement.h"

#include <string>
#include <vector>

namespace engine { class XmlNode; }

class DialogAchievement {
public:
    static inline const std::string DefinitionsPath = "Mission/Language/Achievement";
    // One array per group at position group − 1; level n at index n − 1.
    static inline std::vector<std::vector<Achievement>> arrGroupAchievement;
    // Levels reached and not yet claimed.
    static inline int countachievement = 0;

    static void LoadAchievementDefinitions();
    static std::vector<Achievement> getAchievements(const engine::XmlNode& group);

    static void AddDataAchievement(int groupLevel, int addValue);
    static void ReplaceDataAchievement(int groupLevel, int value);
    // "achievement.*": the counter table, the unclaimed count and the waiting announcement.
    static void DeclareState();

private:
    static void Announce(int groupLevel, bool reportAnalytics);
};
