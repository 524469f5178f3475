#pragma once
// Clips the widgets below it to a rectangle, for drawing and touches. The rectangle is
// centred at clipCenter + clipOffset in the panel's local space; moving the panel one
// way and the clip offset the other scrolls its contents while the window stays put.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Panel : public Component {
public:
    Vec2 clipSize;  // zero: no clipping
    Vec2 clipCenter;
    Vec2 clipOffset;

    bool clips() const { return clipSize.x > 0 && clipSize.y > 0; }
    // Clip rectangle in virtual pixels (left, top, width, height).
    Rect ClipRectVirtual() const;
    // Clip rectangle size in UI pixels with the panel's scale.
    Vec2 ViewSize() const;
};

} // namespace engine
