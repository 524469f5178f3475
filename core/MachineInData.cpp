/*
 * Holds a machine type's goal: typeShow zero makes getTarget report the level, otherwise the
 * number.
 */
#include "core/MachineInData.h"

MachineInData::MachineInData() : MachineInData(0) {}

MachineInData::MachineInData(int id) : iDMachine(id) { currentLevel = 1; }

int MachineInData::getTarget() const { return typeShow != 0 ? targetNumber : targetLevel; }

int MachineInData::getType() const { return iDMachine; }
