#pragma once
// Invisible widget that swallows touches over its rectangle (the whole screen when it
// has no size), so nothing behind it, UI or world, is hit. It may dim what is behind
// it by giving it a colour with alpha.
#include "engine/Widget.h"

namespace engine {

class TouchBlocker : public Widget {
public:
    TouchBlocker() { color_ = {0, 0, 0, 0}; }
    bool ContainsUi(Vec2 ui) const override;
    Vec2 NaturalSize() const override;
    void Draw(Renderer& renderer) override;
};

} // namespace engine
