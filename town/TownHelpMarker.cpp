/*
 * Moves the two tutorial markers between controls, remembering nothing itself: the caller's holder
 * pointer is the only record.
 */
#include "town/TownHelpMarker.h"

#include "engine/Object.h"
#include "engine/Templates.h"

namespace {
constexpr const char* markerPaths[] = {"Help/CircleHelp", "Help/HandHelp"};
constexpr const char* markerNames[] = {"CircleHelp", "HandHelp"};

void RemoveFrom(engine::Object* holder)
{
    if (!holder || holder->isDestroyed()) return;
    // Markers are found again by name, so each name must match the object its template path
    // produces.
    for (const char* name : markerNames)
        if (engine::Transform* t = holder->transform.Find(name)) engine::Object::Destroy(&t->gameObject());
}
} // namespace

void TownHelpMarker::MoveTo(engine::Object*& holder, engine::Object* target, float scale)
{
    // Makes a call every frame cheap; a changed scale alone is ignored too.
    if (holder == target) return;
    RemoveFrom(holder);
    holder = target;
    if (!target) return;
    for (const char* path : markerPaths) {
        if (!engine::Templates::Has(path)) continue;
        if (engine::Object* m = engine::Templates::Instantiate(path, target)) m->transform.localScale = {scale, scale, 1};
    }
}
