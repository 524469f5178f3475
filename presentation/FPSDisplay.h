#pragma once
// A frame-time readout at the top left: smoothed milliseconds per frame and frames per
// second, for development builds and the benchmark runs.
#include <string>

#include "engine/Component.h"

namespace engine { class Label; }

class FPSDisplay : public engine::Component {
public:
    float deltaTime = 0;
    engine::Label* label = nullptr;

    // "16.7 ms (60 fps)".
    static std::string Format(float deltaTime);

    void Awake() override;
    void Update() override;
};
