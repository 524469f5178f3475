#pragma once
// Companion of the start-up loader: asks the ad host for the icon ad at the top right.
#include "engine/Component.h"

class Loading : public engine::Component {
public:
    void Awake() override;
};
