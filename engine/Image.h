#pragma once
// Picture widget (a sprite or texture by resource path), or a plain coloured rectangle
// when it has no picture. Filled mode shows a part of it for progress displays.
#include <string>

#include "engine/Widget.h"

namespace engine {

class Image : public Widget {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    explicit Image(std::string spritePath) : sprite_(std::move(spritePath)) {}

    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& resourcePath) override { sprite_ = resourcePath; }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top.
    // Radial: starts at the top.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;

    Vec2 NaturalSize() const override;
    void Draw(Renderer& renderer) override;

private:
    std::string sprite_;
};

} // namespace engine
