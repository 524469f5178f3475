#pragma once
// Drag-to-scroll over a clipping Panel (on this object or an ancestor): dragging moves
// the content object and clamps it so it never leaves the window. Content starts at its
// resting position: top-left of the content against the top-left of the window.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"

namespace engine {

class Panel;

class ScrollView : public Component, public PointerHandler {
public:
    Object* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    // Size of the content in UI pixels; zero asks a Grid on the content.
    Vec2 contentSize;

    bool WantsPress() const override { return false; }
    bool WantsDrag() const override { return true; }

    // Scrolled distance from the resting position (x ≤ 0 scrolls left, y ≥ 0 scrolls up).
    Vec2 scrollOffset() const;
    void SetScrollOffset(Vec2 offset);
    void ResetPosition() { SetScrollOffset({}); }
    // Largest scroll in each axis.
    Vec2 MaxScroll() const;

    void Start() override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    Panel* FindPanel() const;
    void CaptureOrigin();
    bool hasOrigin_ = false;
    Vec3 origin_;
};

} // namespace engine
