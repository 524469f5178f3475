#pragma once
// The purchase effect over a new machine: minus its price, rising and fading.
#include "engine/Component.h"

class New3FontRead;

class CoinsFallController : public engine::Component {
public:
    New3FontRead* label = nullptr;
    int value = 0;

    void Awake() override;
    void Start() override;
};
