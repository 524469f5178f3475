#pragma once
// The machine's name on its queue panel ("nameMachine"), in the machine card's bitmap font.
#include <string>

#include "engine/Component.h"

class New1FontRead;

class NameMachineController : public engine::Component {
public:
    New1FontRead* nameMachineLabel = nullptr;
    // The name last requested (the font lays a text out only when it changes).
    std::string text;

    void Awake() override;
    void Update() override;

private:
    bool shown_ = false;
};
