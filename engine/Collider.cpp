/*
 * Carries the local offset through the object's transform into world space.
 */
#include "engine/Collider.h"

#include "engine/Transform.h"

namespace engine {

Vec2 Collider::WorldCentre() const { return transform().TransformPoint({offset.x, offset.y, 0}).XY(); }

} // namespace engine
