/*
 * Walks the world's object trees, parents before children, and gathers the text of visible labels
 * as path and text pairs for the state dump.
 */
#include "app/ShownTexts.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/StateRegistry.h"
#include "engine/World.h"
#include "presentation/Label.h"

namespace {
using Json = nlohmann::json;

void Collect(engine::Object& object, const std::string& path, Json& out)
{
    // A hidden object shows nothing, and neither does anything under it.
    if (object.isDestroyed() || !object.activeSelf()) return;
    const auto add = [&](const std::string& text) {
        if (text.find_first_not_of(" \t\n") != std::string::npos) out.push_back({{"path", path}, {"text", text}});
    };
    if (auto* label = object.GetComponent<engine::Label>()) add(label->text);
    // An object with both kinds of label gives two entries with the same path.
    if (auto* label = object.GetComponent<::Label>(); label && label->bitmapFont) add(label->text);
    // Siblings of the same name get equal paths, so a path can occur more than once.
    for (engine::Transform* child : object.transform.children())
        Collect(child->gameObject(), path + "/" + child->gameObject().name(), out);
}
} // namespace

void ShownTexts::DeclareState()
{
    engine::StateRegistry::RegisterSection("texts", [] {
        // Starts as an array, so a screen without text gives [] and not null.
        Json texts = Json::array();
        for (engine::Object* root : engine::World::Get().roots()) Collect(*root, root->name(), texts);
        return texts;
    });
}
