#pragma once
// The speed-up button of a growth timer: ripens the plot at once for a diamond.
#include "engine/Component.h"

class PlantControlScript;

class FasterButtonScript : public engine::Component {
public:
    // Set when the button belongs to a farm plot.
    PlantControlScript* plant = nullptr;

    void Clickme();

    void Awake() override;
};
