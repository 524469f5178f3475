#pragma once
// The machine's name on its queue panel ("nameMachine").
#include "engine/Component.h"

class FactoryFloorText;

class NameMachineController : public engine::Component {
public:
    FactoryFloorText* nameMachineLabel = nullptr;

    void Awake() override;
    void Update() override;
};
