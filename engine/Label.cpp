/*
 * Has the renderer turn the text into a texture and draws it at the widget's place, with
 * NaturalSize and Draw taking the same style() so that they measure and show the same texture.
 */
#include "engine/Label.h"

#include <cmath>

#include "engine/Screen.h"

namespace engine {

TextStyle Label::style() const
{
    TextStyle s;
    s.fontSize = fontSize;
    s.bold = bold;
    s.wrapWidth = wrapWidth;
    s.align = alignment;
    return s;
}

Vec2 Label::NaturalSize() const
{
    Renderer* r = Renderer::Current();
    if (!r || text.empty()) return {};
    const int tex = r->Text(text, style());
    return tex ? r->TextureSize(tex) : Vec2{};
}

void Label::Draw(Renderer& renderer)
{
    if (text.empty() || color_.a <= 0) return;
    const int tex = renderer.Text(text, style());
    if (!tex) return;
    DrawQuad q = Quad();
    const Vec2 textSize = renderer.TextureSize(tex);
    // The ratio of the quad to the widget's own size is the scale for the text; 1 avoids dividing
    // by zero.
    const float sx = EffectiveSize().x > 0 ? q.size.x / EffectiveSize().x : 1;
    const float sy = EffectiveSize().y > 0 ? q.size.y / EffectiveSize().y : 1;
    const Vec2 drawn{textSize.x * sx, textSize.y * sy};
    // A box wider than the text places it by the alignment (rotation ignored for the shift).
    if (size.x > 0) {
        // Box 200, text 120: spare is 80, so Left moves the centre by -40 and Right by 40.
        const float spare = q.size.x - drawn.x;
        if (alignment == TextAlign::Left) q.centre.x -= spare / 2;
        if (alignment == TextAlign::Right) q.centre.x += spare / 2;
    }
    q.size = drawn;
    renderer.DrawTexture(tex, {}, q, color_);
}

} // namespace engine
