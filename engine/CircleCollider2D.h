#pragma once
// Round touch area centred on offset; the radius grows with the larger scale axis.
#include "engine/Collider.h"

namespace engine {

class CircleCollider2D : public Collider {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float r, Vec2 circleOffset = {}) : radius(r) { offset = circleOffset; }
    float radius = 0.5f;
    bool OverlapPoint(Vec2 world) const override;
    Rect WorldBounds() const override;
};

} // namespace engine
