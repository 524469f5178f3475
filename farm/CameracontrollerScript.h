#pragma once
// The farm camera. The farm is larger than the screen: the player drags to look around
// within fixed bounds, and plots glide it to their area (Move). The camera shifts the plot
// panel the other way; the HUD is drawn in screen space, so it stays where it is.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Transform;
}
class CommonObjectScript;
class PlantControlScript;

class CameracontrollerScript : public engine::Component {
public:
    // Each bound applied separately, in screen pixels (the farm is 156 px larger each way).
    static constexpr float bound = 150;
    static constexpr float dragFactor = 1.3f;
    static constexpr float minDrag = 2;

    engine::Vec2 start, stop, step;
    int curStep = 0, maxStep = 0;
    engine::Vec2 startPosition{-1, -1}, stopPosition;
    const engine::Vec2 neoPosition{-1, -1};
    // The camera's local position (x, y); z is always 0.
    engine::Vec2 position;
    // The touch under way has moved the camera: its release is no tap on the farm.
    bool dragMoved = false;
    engine::Transform* panelPlant = nullptr;
    PlantControlScript* plant = nullptr;

    // Glides to stop in maxStep frames; not clamped, not interrupted by touches.
    void Move(engine::Vec2 stop, int maxStep);
    static CameracontrollerScript* Current();
    // A tap that ends a drag of the farm is not a tap on what it ended over.
    static bool SwallowsClick();
    static void DeclareState();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool CanDrag(const CommonObjectScript* common) const;
    void Drag();
    void Apply();
};
