#pragma once
// A harvested good or coin flying from a cell to its counter on the heads-up display,
// which pulses when it arrives.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine { class Image; }

class HarvestPlantScript : public engine::Component {
public:
    engine::Vec3 p1;   // target, local to the icon's parent
    std::string link;  // picture path; its ending names the counter
    float maxSize = 100;
    int maxStep = 50;
    int curStep = 0;
    float speedWait = 1;
    engine::Vec3 tocdo;  // step per frame

    void setValue(const std::string& link, engine::Vec3 target, float maxSize);

    void Start() override;
    void Update() override;

private:
    engine::Image* Picture() const;
    void Arrive();

    float waited_ = 0;
    bool flying_ = false;
};
