#pragma once
// The sell button of a machine's popup ("Sell"): opens the sale confirmation.
#include "engine/Component.h"
#include "engine/PointerHandler.h"

class ButtonSellMachineController : public engine::Component, public engine::PointerHandler {
public:
    engine::Object* UIRoot = nullptr;

    void Update() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    bool pressed_ = false;
};
