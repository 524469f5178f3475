#pragma once
// Base of the UI widgets. Widgets live under an object carrying a UiRoot and are placed
// in UI space (centre origin, y up, virtual pixels) by their object's position; size is
// in virtual pixels before the object's scale. Higher depth draws (and hits) in front.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tintable.h"

namespace engine {

class Renderer;
struct DrawQuad;

class Widget : public Component, public Tintable {
public:
    // Zero means the widget's natural size (the picture's or the text's).
    Vec2 size;
    // Point of the rectangle at the object's position (0..1, y up).
    Vec2 pivot{0.5f, 0.5f};
    int depth = 0;
    bool raycastTarget = true;

    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    Vec2 EffectiveSize() const;
    virtual Vec2 NaturalSize() const { return {}; }

    // Where the widget sits on screen this frame.
    struct Placement {
        Vec2 centre;     // UI space
        Vec2 size;       // virtual pixels, scale applied (absolute)
        float rotation;  // degrees, counter-clockwise
        bool flipX, flipY;
    };
    Placement Place() const;
    DrawQuad Quad() const;
    // UI-space point inside the (rotated) rectangle.
    virtual bool ContainsUi(Vec2 ui) const;

    // Draws the widget; the render system has set the clip already.
    virtual void Draw(Renderer& renderer) {}

protected:
    Color color_;
};

} // namespace engine
