/*
 * Starts the record with currentNumber at the opening count, and gives the target only while
 * typeShow is non-zero, otherwise 0.
 */
#include "core/PositionUnLockInData.h"

PositionUnLockInData::PositionUnLockInData(int begin, int target) : positionUnLockBegin(begin), targetPositionUnlock(target)
{
    currentNumber = begin;
}

int PositionUnLockInData::getTarget() const { return typeShow != 0 ? targetPositionUnlock : 0; }

int PositionUnLockInData::getType() const { return 0; }
