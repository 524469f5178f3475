#pragma once
// An effect drawn on sorting layer "14" that, when IgnoreTimeScale is set, keeps moving
// on real time while the game is paused (its animators, children included, run unscaled).
#include "engine/Component.h"

class ParticleSorting : public engine::Component {
public:
    bool IgnoreTimeScale = false;
    // Real time of the last frame the effect was advanced.
    double lastTime = 0;

    void Start() override;
    void Update() override;
};
