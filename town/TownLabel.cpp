/*
 * Sets a label's text by child path, skipping a child that has no Label.
 */
#include "town/TownLabel.h"

#include "engine/Label.h"
#include "engine/Object.h"

void TownLabel::Set(const engine::Object& root, const std::string& path, const std::string& text)
{
    if (engine::Object* o = root.FindChild(path))
        if (auto* label = o->GetComponent<engine::Label>()) label->SetText(text);
}
