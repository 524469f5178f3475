/*
 * Gives the breed's harvest target, or zero while typeShow is zero.
 */
#include "core/BreedFarm.h"

BreedFarm::BreedFarm(int id) : idBreed(id) {}

int BreedFarm::getTarget() const { return typeShow != 0 ? targetNumber : 0; }

int BreedFarm::getType() const { return idBreed; }
