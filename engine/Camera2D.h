#pragma once
// Orthographic camera over world space (100 pixels per unit). Its object's position is
// the centre of the view; orthographicSize is half the visible height in units, so the
// default 3.6 shows 12.8 × 7.2 units on the 1280 × 720 virtual screen.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera2D : public Component {
public:
    static constexpr float kPixelsPerUnit = 100;
    static constexpr float kDefaultOrthographicSize = 3.6f;

    float orthographicSize = kDefaultOrthographicSize;
    Color backgroundColor{0.f, 0.f, 0.f, 1.f};

    Vec2 position() const;
    // Virtual pixels per world unit at this zoom.
    float pixelsPerUnitOnScreen() const;
    Vec2 WorldToVirtual(Vec2 world) const;
    Vec2 VirtualToWorld(Vec2 virtualPx) const;

    // The first active camera, or null (then a default camera at the origin is used).
    static Camera2D* main();
    // Conversions through the main camera (or the default one).
    static Vec2 MainWorldToVirtual(Vec2 world);
    static Vec2 MainVirtualToWorld(Vec2 virtualPx);
    static float MainPixelsPerUnit();
    static Color MainBackground();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
