#pragma once
// Rectangular touch area centred on offset, size in local units.
#include "engine/Collider.h"

namespace engine {

class BoxCollider2D : public Collider {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 boxSize, Vec2 boxOffset = {}) : size(boxSize) { offset = boxOffset; }
    Vec2 size{1, 1};
    bool OverlapPoint(Vec2 world) const override;
    Rect WorldBounds() const override;
};

} // namespace engine
