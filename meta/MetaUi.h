#pragma once
// Small lookups the meta dialogs share: a child by path, its label, its active flag.
#include <string>

#include "engine/Math.h"

namespace engine {
class Object;
class Label;
}

class MetaUi {
public:
    static engine::Object* Child(engine::Object* root, const std::string& path);
    // The object of that name beside self: a child of the same parent, or for a scene
    // root another root, active or not.
    static engine::Object* Sibling(engine::Object& self, const std::string& name);
    static engine::Label* LabelAt(engine::Object* root, const std::string& path);
    static void SetText(engine::Object* root, const std::string& path, const std::string& text);
    static void SetActive(engine::Object* root, const std::string& path, bool active);
    // The mission-text dictionary's word for key.
    static const std::string& Text(const std::string& key);
    // A label that floats from where it is made and goes: "-7" over a bought item.
    static void FloatLabel(engine::Object* parent, const std::string& text, float dy, engine::Vec3 at = {});
};
