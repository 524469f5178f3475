#pragma once
// A talking villager's bubble: ".", "..", "..." each second.
#include "engine/Component.h"

class FrameController : public engine::Component {
public:
    float countTime = 0;
    int dots = 1;

    void OnEnable() override;
    void Update() override;
};
