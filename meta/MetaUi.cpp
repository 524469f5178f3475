/*
 * Null-tolerant helpers for finding objects, setting their text or active flag, and floating a
 * short label. The setters go through Child, so a missing root or path makes them do nothing.
 */
#include "meta/MetaUi.h"

#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "meta/MissionControl.h"

// An empty path means the root itself, which lets callers address a label or flag on the root
// through the same helpers.
engine::Object* MetaUi::Child(engine::Object* root, const std::string& path)
{
    if (!root) return nullptr;
    if (path.empty()) return root;
    engine::Transform* t = root->transform.Find(path);
    return t ? &t->gameObject() : nullptr;
}

engine::Object* MetaUi::Sibling(engine::Object& self, const std::string& name)
{
    if (engine::Object* parent = self.parent()) return Child(parent, name);
    const auto& roots = engine::World::Get().roots();
    // Searched from the back, so of several live roots sharing a name the last in the list wins.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if ((*it)->name() == name && !(*it)->isDestroyed()) return *it;
    return nullptr;
}

engine::Label* MetaUi::LabelAt(engine::Object* root, const std::string& path)
{
    engine::Object* o = Child(root, path);
    return o ? o->GetComponent<engine::Label>() : nullptr;
}

void MetaUi::SetText(engine::Object* root, const std::string& path, const std::string& text)
{
    if (engine::Label* label = LabelAt(root, path)) label->SetText(text);
}

void MetaUi::SetActive(engine::Object* root, const std::string& path, bool active)
{
    if (engine::Object* o = Child(root, path)) o->SetActive(active);
}

const std::string& MetaUi::Text(const std::string& key)
{
    // Loads the dictionaries on first use, so a dialog can ask for a word before the map has
    // started.
    if (!MissionControl::Language->IsLoaded()) MissionControl::LoadLanguage();
    return (*MissionControl::Language)[key];
}

void MetaUi::FloatLabel(engine::Object* parent, const std::string& text, float dy, engine::Vec3 at)
{
    engine::Object* label = engine::Templates::Instantiate("Meta/SubDiamond", parent);
    if (!label) return;
    SetText(label, "Label", text);
    label->transform.localPosition = at;
    const float y = label->transform.localPosition.y;
    // The label may be destroyed along with its parent during the half second, so the callback
    // keeps its id and looks it up again.
    engine::Tween::MoveYTo(label, y + dy, 0.5f).Ease(engine::Ease::OutSine).Unscaled().OnComplete([id = label->id()] {
        if (engine::Object* o = engine::Object::FindById(id)) engine::Object::Destroy(o);
    });
}
