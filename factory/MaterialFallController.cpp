/*
 * Fills the icons and quantity labels of one effect object in Start, from a flat list that holds
 * the number of materials and then an id and a quantity for each. The list must therefore be set
 * before Start runs, and the object is destroyed after its lifetime.
 */
#include "factory/MaterialFallController.h"

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "presentation/New3FontRead.h"

void MaterialFallController::Start()
{
    static const std::vector<std::string> sheet =
        engine::Resources::ListFolder("Factory/Button/Images/Material", {".svg", ".png"});
    const auto& r = listIDMaterial;
    const int n = r.empty() ? 0 : r[0];
    for (int k = 0; k < n; ++k) {
        const std::size_t at = 1 + 2 * static_cast<std::size_t>(k);
        // A list cut short ends the loop: {2, 5, 3} promises two materials, but k = 1 gives at =
        // 3, and 4 >= 3 stops it.
        if (at + 1 >= r.size()) break;
        engine::Transform* icon = transform().Find("Icon" + std::to_string(k));
        if (!icon) continue;
        const int m = r[at] - 1;
        if (auto* s = icon->gameObject().GetComponent<engine::SpriteRenderer>())
            s->SetSprite(m >= 0 && m < static_cast<int>(sheet.size()) ? sheet[static_cast<std::size_t>(m)] : "");
        if (engine::Transform* t = icon->Find("Label"))
            if (auto* label = t->gameObject().GetComponent<New3FontRead>())
                label->New3Read("ButtonBG2", 1, BitmapFont::Alignment::Left, "-" + std::to_string(r[at + 1]), 0, 8);
    }
    engine::Object::Destroy(&gameObject(), lifetime);
}
