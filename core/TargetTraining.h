#pragma once
// Training target: train targetNumber staff up to targetLevel. currentNumber counts
// the staff that reached it.
#include "core/ItemAbstract.h"

class TargetTraining : public ItemAbstract {
public:
    int targetNumber = 0;
    int targetLevel = 1;

    TargetTraining() = default;

    int getTarget() const override;
    int getType() const override;
};
