#pragma once
// The answer frames over the houses: a bubble while a house talks, then the product it
// named; the frame of the house that has just answered pops.
#include <vector>

#include "engine/Component.h"

class PanelFrameController : public engine::Component {
public:
    void Update() override;

private:
    std::size_t answered_ = 0;
};
