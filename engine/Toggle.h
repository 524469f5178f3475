#pragma once
// On/off control: a click flips isOn, shows or hides the checkmark object and calls
// onValueChanged with the new value.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {

class Toggle : public Component, public PointerHandler {
public:
    bool interactable = true;
    Object* checkmark = nullptr;
    std::vector<std::function<void(bool)>> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value, bool notify = true);

    void Start() override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    bool isOn_ = false;
};

} // namespace engine
