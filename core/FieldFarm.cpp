/*
 * Builds farm area records whose current number and level start from the given start values.
 */
#include "core/FieldFarm.h"

FieldFarm::FieldFarm() : FieldFarm(0) {}

FieldFarm::FieldFarm(int id) : idField(id) { currentLevel = 1; }

FieldFarm::FieldFarm(int id, int startN, int targetN, int startL, int targetL, int maxLV)
    : idField(id), startNumber(startN), targetNumber(targetN), startLevel(startL), targetLevel(targetL), maxLevel(maxLV)
{
    currentNumber = startN;
    currentLevel = startL;
}

// A nonzero typeShow asks for the number of cells, 0 for the level.
int FieldFarm::getTarget() const { return typeShow != 0 ? targetNumber : targetLevel; }

int FieldFarm::getType() const { return idField; }
