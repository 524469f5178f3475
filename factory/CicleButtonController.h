#pragma once
// The selection ring under a tapped place or machine: a tap on it closes the open popups;
// it goes as soon as the factory scene is left.
#include "engine/Component.h"
#include "engine/PointerHandler.h"

class CicleButtonController : public engine::Component, public engine::PointerHandler {
public:
    void Update() override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    engine::Vec3 press_;
    bool pressed_ = false;
    void OnPointerDown(const engine::PointerEvent& e) override;
};
