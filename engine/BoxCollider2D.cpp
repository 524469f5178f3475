#include "engine/BoxCollider2D.h"

#include <cmath>

#include "engine/Transform.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 world) const
{
    // In local space scale and rotation of every ancestor are undone at once.
    const Vec3 local = transform().InverseTransformPoint({world.x, world.y, 0});
    return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

Rect BoxCollider2D::WorldBounds() const
{
    // The corners through the whole chain of transforms, so rotated boxes are held too.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const float lx = offset.x + (i & 1 ? size.x : -size.x) / 2, ly = offset.y + (i & 2 ? size.y : -size.y) / 2;
        const Vec2 c = transform().TransformPoint({lx, ly, 0}).XY();
        if (i == 0 || c.x < x0) x0 = c.x;
        if (i == 0 || c.y < y0) y0 = c.y;
        if (i == 0 || c.x > x1) x1 = c.x;
        if (i == 0 || c.y > y1) y1 = c.y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
