#pragma once
// Floor position of one machine place for one machine type.
#include "engine/Math.h"

class PositionMachine {
public:
    float positionX = 0;
    float positionY = 0;

    PositionMachine() = default;
    PositionMachine(float x, float y) : positionX(x), positionY(y) {}
    engine::Vec2 Position() const { return {positionX, positionY}; }
};
