/*
 * Turns a panel's clip settings into an upright rectangle: its centre goes through the full
 * transform, its size takes only the scale.
 */
#include "engine/Panel.h"

#include <cmath>

#include "engine/Screen.h"
#include "engine/Transform.h"

namespace engine {

Vec2 Panel::ViewSize() const
{
    const Vec3 s = transform().lossyScale();
    return {clipSize.x * std::fabs(s.x), clipSize.y * std::fabs(s.y)};
}

Rect Panel::ClipRectVirtual() const
{
    const Vec2 c = transform().TransformPoint({clipCenter.x + clipOffset.x, clipCenter.y + clipOffset.y, 0}).XY();
    const Vec2 size = ViewSize();
    // UI y grows upwards, so the top edge lies at plus half the height.
    const Vec2 topLeft = Screen::UiToVirtual({c.x - size.x / 2, c.y + size.y / 2});
    return {topLeft.x, topLeft.y, size.x, size.y};
}

} // namespace engine
