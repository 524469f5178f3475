/*
 * Works out where a widget's rectangle lies from its transform, size and pivot, and uses that one
 * placement for both the quad and the hit test, so the two agree.
 */
#include "engine/Widget.h"

#include <cmath>

#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

Vec2 Rotate(Vec2 v, float degrees)
{
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

// Each zero axis is filled in alone: (200, 0) keeps 200 and takes the natural height.
Vec2 Widget::EffectiveSize() const
{
    if (size.x > 0 && size.y > 0) return size;
    const Vec2 natural = NaturalSize();
    return {size.x > 0 ? size.x : natural.x, size.y > 0 ? size.y : natural.y};
}

// Pivot x 0 on a scaled width of 100 puts the centre 50 along the widget's own x axis. Sizes stay
// positive; a negative scale shows in the flip flags.
Widget::Placement Widget::Place() const
{
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Vec2 base = EffectiveSize();
    const Vec2 scaled{base.x * std::fabs(scale.x), base.y * std::fabs(scale.y)};
    const float rotation = t.rotation();
    const Vec2 fromPivot{(0.5f - pivot.x) * scaled.x, (0.5f - pivot.y) * scaled.y};
    return {t.position().XY() + Rotate(fromPivot, rotation), scaled, rotation, scale.x < 0, scale.y < 0};
}

DrawQuad Widget::Quad() const
{
    const Placement p = Place();
    DrawQuad q;
    q.centre = Screen::UiToVirtual(p.centre);
    q.size = p.size;
    // The sign turns because y points up in UI space and down in virtual pixels.
    q.rotation = -p.rotation;
    q.flipX = p.flipX;
    q.flipY = p.flipY;
    return q;
}

// Turns the point back into the widget's own axes; edges count as inside.
bool Widget::ContainsUi(Vec2 ui) const
{
    const Placement p = Place();
    // A widget scaled to nothing (a hidden overlay) covers no point, not even its centre.
    if (p.size.x <= 0 || p.size.y <= 0) return false;
    const Vec2 local = Rotate(ui - p.centre, -p.rotation);
    return std::fabs(local.x) <= p.size.x / 2 && std::fabs(local.y) <= p.size.y / 2;
}

} // namespace engine
