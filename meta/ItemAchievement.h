#pragma once
// One achievement group's row: the level to reach, its progress and the claim of its reward.
#include <vector>

#include "core/Achievement.h"
#include "engine/Component.h"

class ItemAchievement : public engine::Component {
public:
    bool finish = false;
    std::vector<Achievement> achievementGroup;
    int currentLevelAchievement = 1;
    int currentValue = 0;
    int groupAchievement = 0;
    int targetValue = 0;
    // Inside the scroll window, and whether the children are on for it.
    bool isVisible = true;
    bool objVisible = true;

    void SetData(int group, const std::vector<Achievement>& levels, int level, int value);
    void UpdateData(int level, int value);
    // Pays the reached level's diamonds and moves the group to its next level.
    void ButtonGet();
    // Rows far outside the scroll window switch their children off.
    void Update() override;

    bool complete() const { return currentLevelAchievement > static_cast<int>(achievementGroup.size()); }

private:
    void Fill();
};
