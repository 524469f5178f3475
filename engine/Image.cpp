#include "engine/Image.h"

#include <cmath>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

Vec2 Image::NaturalSize() const
{
    Renderer* r = Renderer::Current();
    if (!r || sprite_.empty()) return {};
    const int tex = r->Texture(sprite_);
    return tex ? r->TextureSize(tex) : Vec2{};
}

namespace {
// Point on the border of the unit square seen from its centre at an angle measured
// clockwise from the top (texture coordinates, v down).
Vec2 BorderPoint(float degrees)
{
    const float a = degrees * 3.14159265358979f / 180.f;
    const float dx = std::sin(a), dy = -std::cos(a);
    const float m = std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx / m * 0.5f, 0.5f + dy / m * 0.5f};
}
} // namespace

void Image::Draw(Renderer& renderer)
{
    if (color_.a <= 0) return;
    const int tex = sprite_.empty() ? 0 : renderer.Texture(sprite_);
    if (!sprite_.empty() && !tex) return;
    const DrawQuad q = Quad();
    if (type == Type::Simple || fillAmount >= 1) {
        if (tex)
            renderer.DrawTexture(tex, {}, q, color_);
        else
            renderer.FillQuad(q, color_);
        return;
    }
    const float f = Clamp01(fillAmount);
    if (f <= 0) return;
    std::vector<Vec2> uv;
    if (fillMethod == FillMethod::Horizontal) {
        const float x0 = fillOrigin == 0 ? 0 : 1 - f, x1 = fillOrigin == 0 ? f : 1;
        uv = {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    } else if (fillMethod == FillMethod::Vertical) {
        const float y0 = fillOrigin == 0 ? 1 - f : 0, y1 = fillOrigin == 0 ? 1 : f;
        uv = {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
    } else {
        // A fan from the centre through the corners passed on the way round.
        const float sweep = 360 * f;
        const float dir = fillClockwise ? 1.f : -1.f;
        uv.push_back({0.5f, 0.5f});
        uv.push_back(BorderPoint(0));
        for (float corner = 45; corner < sweep; corner += 90) uv.push_back(BorderPoint(dir * corner));
        uv.push_back(BorderPoint(dir * sweep));
    }
    renderer.DrawPolygon(tex, uv.data(), static_cast<int>(uv.size()), q, color_);
}

} // namespace engine
