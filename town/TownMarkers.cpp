/*
 * Remembers the marked object and its markers by id, so markers destroyed along with a panel are
 * noticed and made again.
 */
#include "town/TownMarkers.h"

#include "engine/Object.h"
#include "engine/Templates.h"

void TownMarkers::Show(engine::Object* on, float scale)
{
    // Returns early only while each recorded marker still lives. If one of two is gone, Clear
    // removes the other and both are rebuilt.
    if (on && on->id() == on_ && !markers_.empty()) {
        bool alive = true;
        for (std::uint64_t id : markers_) {
            engine::Object* m = engine::Object::FindById(id);
            alive = alive && m && !m->isDestroyed();
        }
        if (alive) return;
    }
    Clear();
    if (!on) return;
    on_ = on->id();
    for (const char* path : {"Help/CircleHelp", "Help/HandHelp"})
        if (engine::Templates::Has(path))
            if (engine::Object* m = engine::Templates::Instantiate(path, on)) {
                m->transform.localScale = {scale, scale, 1};
                markers_.push_back(m->id());
            }
}

void TownMarkers::Clear()
{
    for (std::uint64_t id : markers_)
        if (engine::Object* m = engine::Object::FindById(id); m && !m->isDestroyed()) engine::Object::Destroy(m);
    markers_.clear();
    on_ = 0;
}
