#pragma once
// The achievement dialog of the map, one row per group with its reward to claim, and
// its process-wide part: the ladders from the definitions file, the two feeds every
// activity reports through, and the announce-once rule.
#include "core/Achievement.h"
#include "meta/DialogAbs.h"

#include <string>
#include <vector>

namespace engine { class XmlNode; }
class ItemAchievement;

class DialogAchievement : public DialogAbs {
public:
    static inline const std::string rowTemplate = "Meta/ItemAchievement";
    static inline const std::string DefinitionsPath = "Mission/Language/Achievement";
    // One array per group at position group − 1; level n at index n − 1.
    static inline std::vector<std::vector<Achievement>> arrGroupAchievement;
    // Levels reached and not yet claimed.
    static inline int countachievement = 0;

    static void LoadAchievementDefinitions();
    static std::vector<Achievement> getAchievements(const engine::XmlNode& group);

    static void AddDataAchievement(int groupLevel, int addValue);
    static void ReplaceDataAchievement(int groupLevel, int value);
    // "achievement.*": the counter table, the unclaimed count and the waiting announcement,
    // and "achievement.dialog.*" the dialog on the screen.
    static void DeclareState();

    // Levels reached and not claimed, from the table and the ladders: the map's badge.
    static int CountClaimable();
    // countachievement from the rows (from the table while there are none).
    void CountAchievementFinish();

    std::vector<ItemAchievement*> arr;
    engine::Object* grid = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void ShowDialog(CallBackShowDialog callback = {}) override;
    void HideDialog(CallBackHideDialog callback = {}) override;
    static DialogAchievement* Current() { return current_; }

private:
    static inline DialogAchievement* current_ = nullptr;
    static void Announce(int groupLevel, bool reportAnalytics);
};
