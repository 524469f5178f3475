#pragma once
// The repair running on a broken machine (a child of the machine): five seconds, then
// the machine works again. Repairs cost nothing.
#include "engine/Component.h"

class MachineController;

class RePairController : public engine::Component {
public:
    static constexpr float repairSeconds = 5;

    MachineController* machine = nullptr;
    float timeCount = 0;

    void Start() override;
    void Update() override;
};
