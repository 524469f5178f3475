/*
 * Stores the sorting layer by name, translating ids through SortingLayers on each call, and works
 * out the size of the sprite in world units.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Camera2D.h"
#include "engine/Renderer.h"
#include "engine/SortingLayers.h"

namespace engine {

void SpriteRenderer::SetSortingLayerID(int id) { sortingLayerName = SortingLayers::NameOf(id); }

int SpriteRenderer::sortingLayerID() const { return SortingLayers::IdOf(sortingLayerName); }

// An explicit size wins, then the source rectangle, then the whole texture; a 50 × 200 rectangle
// gives 0.5 × 2 units.
Vec2 SpriteRenderer::WorldSize() const
{
    if (size.x > 0 && size.y > 0) return size;
    if (sourceRect.w > 0 && sourceRect.h > 0)
        return Vec2{sourceRect.w, sourceRect.h} * (1.f / Camera2D::kPixelsPerUnit);
    Renderer* r = Renderer::Current();
    if (!r || sprite_.empty()) return {};
    const int tex = r->Texture(sprite_);
    if (!tex) return {};
    return r->TextureSize(tex) * (1.f / Camera2D::kPixelsPerUnit);
}

} // namespace engine
