/*
 * Covers the whole virtual screen for touches when either side of its size is zero or less, and
 * draws only if its colour has alpha.
 */
#include "engine/TouchBlocker.h"

#include "engine/Renderer.h"
#include "engine/Screen.h"

namespace engine {

Vec2 TouchBlocker::NaturalSize() const { return {Screen::kVirtualWidth, Screen::kVirtualHeight}; }

bool TouchBlocker::ContainsUi(Vec2 ui) const
{
    if (size.x <= 0 || size.y <= 0) return true;
    return Widget::ContainsUi(ui);
}

void TouchBlocker::Draw(Renderer& renderer)
{
    if (color_.a > 0) renderer.FillQuad(Quad(), color_);
}

} // namespace engine
