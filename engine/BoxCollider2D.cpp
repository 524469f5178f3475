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

} // namespace engine
