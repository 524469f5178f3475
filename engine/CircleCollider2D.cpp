/*
 * Tests and bounds the circle in world space, where it stays round even under uneven scale.
 */
#include "engine/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace engine {

bool CircleCollider2D::OverlapPoint(Vec2 world) const
{
    const Vec3 s = transform().lossyScale();
    // Absolute values keep mirrored objects touchable: radius 0.5 at scale (-2, 1) gives 1.
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return (world - WorldCentre()).Length() <= r;
}

Rect CircleCollider2D::WorldBounds() const
{
    const Vec3 s = transform().lossyScale();
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    const Vec2 c = WorldCentre();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

} // namespace engine
