#pragma once
// Puts every sprite under its object, inactive ones too, on one sorting layer.
#include <string>

#include "engine/Component.h"

class SpriterSorting : public engine::Component {
public:
    std::string sortingLayerName = "Default";
    void Start() override;
};
