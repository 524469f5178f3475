#pragma once
// Keeps its object's sprite at order 0 of its layer, whatever else sets it.
#include "engine/Component.h"

namespace engine { class SpriteRenderer; }

class SortingOrderUpdate : public engine::Component {
public:
    float SortingOrder = 0;
    engine::SpriteRenderer* cachedRenderer = nullptr;

    void Start() override;
    void Update() override;
};
