#pragma once
// A picture in world space: drawn at its object's position through the main camera,
// ordered by sorting layer, then order in layer, then tree order.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tintable.h"

namespace engine {

class SpriteRenderer : public Component, public Tintable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spritePath) : sprite_(std::move(spritePath)) {}

    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& resourcePath) override { sprite_ = resourcePath; }
    Color color() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    void SetSortingLayerID(int id);
    int sortingLayerID() const;

    // Pivot in the picture (0..1, y up); the default is the centre.
    Vec2 pivot{0.5f, 0.5f};
    // Size in world units; zero means the picture's own size (100 pixels per unit).
    Vec2 size;
    bool flipX = false;
    bool flipY = false;
    // Part of the picture to draw, in its pixels (top-left origin); empty draws it whole.
    // Atlases (bitmap fonts) draw many sprites from one picture this way.
    Rect sourceRect;

    // Size in world units before the object's scale (0 when the picture is unknown).
    Vec2 WorldSize() const;

private:
    std::string sprite_;
    Color color_;
};

} // namespace engine
