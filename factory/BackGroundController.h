#pragma once
// The bare factory floor: the conveyor's loop sound, the level update after a town
// upgrade, and a tap that closes the popups and sends the camera back to the whole floor.
#include "engine/Component.h"
#include "engine/PointerHandler.h"
#include "engine/Math.h"

class AudioControl;

class BackGroundController : public engine::Component, public engine::PointerHandler {
public:
    static inline const char* conveyorSound = "Bang chuyen";

    engine::Vec3 posMouseClick, posMouseUpdate;
    AudioControl* audioControl = nullptr;

    void UpdateLevel();

    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
};
