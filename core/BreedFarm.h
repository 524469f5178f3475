#pragma once
// One breed the mission offers: ripe copies at the start and a harvest target.
// currentNumber counts the harvests.
#include "core/ItemAbstract.h"

class BreedFarm : public ItemAbstract {
public:
    int idBreed = 0;
    int startNumber = 0;
    int targetNumber = 0;

    BreedFarm() = default;
    explicit BreedFarm(int id);

    int getTarget() const override;
    int getType() const override;
};
