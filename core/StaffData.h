#pragma once
// One staff type of the mission: hired at the start or not, and its level target.
// currentLevel is the type's level during the mission.
#include "core/ItemAbstract.h"

class StaffData : public ItemAbstract {
public:
    int idStaff = 0;
    int startLevel = 1;
    int targetLevel = 1;
    int maxLevel = 1;
    bool isHired = false;

    StaffData();
    explicit StaffData(int id);
    // currentLevel starts at `start`.
    StaffData(int id, int start, int max, int target, bool hired);

    int getTarget() const override;
    int getType() const override;
};
