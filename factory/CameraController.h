#pragma once
// The factory camera: framed on the place last tapped (or the whole floor), moving there
// at 4 units per second, or dragged by the player's finger within the floor's bounds.
#include "engine/Component.h"
#include "engine/Math.h"

class CameraController : public engine::Component {
public:
    static constexpr float speed = 4;
    static constexpr float dragScale = 0.01f;
    static constexpr float limitX = 1.7f;
    static constexpr float limitY = 1.1f;
    static constexpr float depth = -10;

    engine::Vec2 step, startPosition, stopPosition;
    // (−1, −1): no drag under way.
    engine::Vec2 neoPosition{-1, -1};
    engine::Vec3 targetPosition;
    engine::Object* btn_Result = nullptr;
    engine::Object* commonObject = nullptr;
    engine::Object* btn_ResultCommon = nullptr;

    // The place to frame (0: the whole floor).
    static inline int IDPosition = 0;
    // The camera is under the player's finger and frames nothing.
    static inline bool isDrag = true;

    void DragCamera();
    static engine::Vec3 SetPositionCameraMove(int place);
    // Moves a popup just opened on a place so that its buttons lie clear of the heads-up
    // display once the camera has framed that place.
    static void KeepInView(engine::Object* popup, int place);
    // The move itself, on the popup as it stands now.
    static void FitInView(engine::Object* popup, int place);

    void Awake() override;
    void Update() override;
};
