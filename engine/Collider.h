#pragma once
// Makes a world object touchable: the pointer dispatcher hit-tests colliders through
// the main camera. Shapes are in the object's local units (before its scale).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider : public Component {
public:
    Vec2 offset;
    // World point inside the shape.
    virtual bool OverlapPoint(Vec2 world) const = 0;
    // Centre of the shape in world units.
    Vec2 WorldCentre() const;
    // Smallest world rectangle holding the shape (x, y = left, bottom).
    virtual Rect WorldBounds() const = 0;
};

} // namespace engine
