#pragma once
// Machine places: how many are open at the start and how many the player should
// have open. currentNumber counts the open places.
#include "core/ItemAbstract.h"

class PositionUnLockInData : public ItemAbstract {
public:
    int positionUnLockBegin = 0;
    int targetPositionUnlock = 0;
    bool isCanBreak = false;

    PositionUnLockInData() = default;
    PositionUnLockInData(int begin, int target);

    int getTarget() const override;
    int getType() const override;
};
