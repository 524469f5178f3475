#pragma once
// Sets its object's animator to a playback speed chosen in the layout.
#include "engine/Component.h"

class AnimatorSpeedControl : public engine::Component {
public:
    float speed = 1;
    void Start() override;
};
