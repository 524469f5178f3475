/*
 * Builds staff records whose current level equals their start level, 1 when none is given; the
 * level target counts only while typeShow is zero.
 */
#include "core/StaffData.h"

StaffData::StaffData() : StaffData(0) {}

StaffData::StaffData(int id) : idStaff(id) { currentLevel = 1; }

StaffData::StaffData(int id, int start, int max, int target, bool hired)
    : idStaff(id), startLevel(start), targetLevel(target), maxLevel(max), isHired(hired)
{
    currentLevel = start;
}

int StaffData::getTarget() const { return typeShow != 0 ? 0 : targetLevel; }

int StaffData::getType() const { return idStaff; }
