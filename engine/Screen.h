#pragma once
// The 1280 × 720 virtual screen letterboxed into the window, and the three coordinate
// spaces: window pixels, virtual pixels (top-left origin, y down) and UI space
// (centre origin, y up, virtual pixels), which is where widgets are placed.
#include "engine/Math.h"

namespace engine {

class Screen {
public:
    static constexpr float kVirtualWidth = 1280;
    static constexpr float kVirtualHeight = 720;

    static void SetWindowSize(int width, int height);
    static int width() { return width_; }
    static int height() { return height_; }
    // Uniform scale from virtual to window pixels and the letterbox offset.
    static float scale();
    static Vec2 offset();
    // The window rectangle the virtual screen occupies.
    static Rect viewport();

    static Vec2 WindowToVirtual(Vec2 window);
    static Vec2 VirtualToWindow(Vec2 virtualPx);
    static Vec2 VirtualToUi(Vec2 virtualPx) { return {virtualPx.x - kVirtualWidth / 2, kVirtualHeight / 2 - virtualPx.y}; }
    static Vec2 UiToVirtual(Vec2 ui) { return {ui.x + kVirtualWidth / 2, kVirtualHeight / 2 - ui.y}; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

} // namespace engine
