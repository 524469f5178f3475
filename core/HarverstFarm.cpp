/*
 * Reports targetNumber as the target, or 0 when typeShow is 0.
 */
#include "core/HarverstFarm.h"

HarverstFarm::HarverstFarm(int id) : idField(id) {}

int HarverstFarm::getTarget() const { return typeShow != 0 ? targetNumber : 0; }

int HarverstFarm::getType() const { return idField; }
