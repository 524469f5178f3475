#pragma once
// One machine type of the mission: machines given at the start, machines to build
// and the level to reach.
#include "core/ItemAbstract.h"

class MachineInData : public ItemAbstract {
public:
    int iDMachine = 0;
    int startNumber = 0;
    int targetNumber = 0;
    int startLevel = 1;
    int targetLevel = 1;
    int maxLevel = 1;

    MachineInData();
    explicit MachineInData(int id);

    int getTarget() const override;
    int getType() const override;
};
