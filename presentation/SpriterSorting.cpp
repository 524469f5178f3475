/*
 * Walks the object's whole tree once at Start and writes one layer name into each sprite renderer;
 * sprites added later are not touched.
 */
#include "presentation/SpriterSorting.h"

#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

namespace {

void Apply(engine::Transform& t, const std::string& layer)
{
    for (auto* r : t.gameObject().GetComponents<engine::SpriteRenderer>()) r->sortingLayerName = layer;
    for (engine::Transform* child : t.children()) Apply(*child, layer);
}

} // namespace

void SpriterSorting::Start() { Apply(transform(), sortingLayerName); }
