#pragma once
// The falling-materials effect of an order ("Factory/Material/MaterialFall0" + n): each
// material's icon with minus the quantity taken, dropping from the machine and fading.
#include <string>
#include <vector>

#include "engine/Component.h"

class MaterialFallController : public engine::Component {
public:
    std::vector<int> listIDMaterial;
    static constexpr float lifetime = 1.0f;

    void Start() override;
};
