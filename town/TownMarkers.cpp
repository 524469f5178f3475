#include "town/TownMarkers.h"

#include "engine/Object.h"
#include "engine/Templates.h"

void TownMarkers::Show(engine::Object* on)
{
    Clear();
    if (!on) return;
    for (const char* path : {"Help/CircleHelp", "Help/HandHelp"})
        if (engine::Templates::Has(path))
            if (engine::Object* m = engine::Templates::Instantiate(path, on)) markers_.push_back(m);
}

void TownMarkers::Clear()
{
    for (engine::Object* m : markers_) engine::Object::Destroy(m);
    markers_.clear();
}
