#pragma once
// The result's firework: a rocket rises on real time (so it flies while the game is
// paused under the result), then bursts into three flowers.
#include "engine/Component.h"

class PartcileResult : public engine::Component {
public:
    engine::Object* PhaoBay = nullptr;
    engine::Object* Phao01 = nullptr;
    engine::Object* Phao02 = nullptr;
    engine::Object* Phao03 = nullptr;
    bool burst = false;

    void Start() override;

private:
    void Burst();
};
