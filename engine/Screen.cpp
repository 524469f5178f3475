/*
 * Fits the virtual screen into the window with one scale for both axes and centres it, deriving
 * everything from the stored window size on each call.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetWindowSize(int width, int height)
{
    // At least 1 pixel keeps scale() above zero, since WindowToVirtual divides by it.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

float Screen::scale() { return std::min(width_ / kVirtualWidth, height_ / kVirtualHeight); }

// A 1920 × 1200 window gives scale 1.5 and offset (0, 60).
Vec2 Screen::offset()
{
    const float s = scale();
    return {(width_ - kVirtualWidth * s) / 2, (height_ - kVirtualHeight * s) / 2};
}

Rect Screen::viewport()
{
    const Vec2 o = offset();
    const float s = scale();
    return {o.x, o.y, kVirtualWidth * s, kVirtualHeight * s};
}

Vec2 Screen::WindowToVirtual(Vec2 window)
{
    const Vec2 o = offset();
    const float s = scale();
    return {(window.x - o.x) / s, (window.y - o.y) / s};
}

Vec2 Screen::VirtualToWindow(Vec2 v)
{
    const Vec2 o = offset();
    const float s = scale();
    return {v.x * s + o.x, v.y * s + o.y};
}

} // namespace engine
