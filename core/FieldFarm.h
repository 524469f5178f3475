#pragma once
// One farm area kind (1 fields, 2 pens, 3 ponds): cells open and area level,
// with their targets.
#include "core/ItemAbstract.h"

class FieldFarm : public ItemAbstract {
public:
    int idField = 0;
    int startNumber = 0;
    int targetNumber = 0;
    int startLevel = 1;
    int targetLevel = 1;
    int maxLevel = 1;

    FieldFarm();
    explicit FieldFarm(int id);
    // Current values start at the start values.
    FieldFarm(int id, int startN, int targetN, int startL, int targetL, int maxLV);

    int getTarget() const override;
    int getType() const override;
};
