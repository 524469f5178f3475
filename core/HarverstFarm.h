#pragma once
// Harvest target over all crops (idField 1) or all animals (idField 2).
#include "core/ItemAbstract.h"

class HarverstFarm : public ItemAbstract {
public:
    int idField = 0;
    int targetNumber = 0;

    HarverstFarm() = default;
    explicit HarverstFarm(int id);

    int getTarget() const override;
    int getType() const override;
};
