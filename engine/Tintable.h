#pragma once
// What tweens and animators change on a drawn component without knowing its kind:
// tint, alpha and the picture shown. Sprites, images and labels implement it.
#include <string>

#include "engine/Math.h"

namespace engine {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color color) = 0;
    float alpha() const { return color().a; }
    void SetAlpha(float a)
    {
        Color c = color();
        c.a = a;
        SetColor(c);
    }
    // Resource path of a picture ("Factory/Machine/Images/m1_2"); ignored by labels.
    virtual void SetSprite(const std::string& resourcePath) {}
};

} // namespace engine
