/*
 * Reports the staff count when typeShow is nonzero, otherwise the level.
 */
#include "core/TargetTraining.h"

int TargetTraining::getTarget() const { return typeShow != 0 ? targetNumber : targetLevel; }

int TargetTraining::getType() const { return 0; }
