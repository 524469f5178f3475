#include "factory/MaterialFrameController.h"

#include "core/CommonObjectScript.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "factory/FactoryFloorText.h"

namespace {
const engine::Color kInk = engine::Color::Rgb255(92, 58, 30);
const engine::Color kShort = engine::Color::Rgb255(220, 40, 30);
}

void MaterialFrameController::Awake()
{
    for (int k = 0; k < 2; ++k) {
        engine::Transform* icon = transform().Find("Icon" + std::to_string(k));
        if (!icon) break;
        MaterialIcon.push_back(&icon->gameObject());
        for (const char* label : {"Need", "Stock"})
            if (engine::Transform* t = icon->Find(label)) laBelMaterial.push_back(t->gameObject().GetComponent<FactoryFloorText>());
    }
    if (ListMaterialSprite.empty())
        ListMaterialSprite = engine::Resources::ListFolder("Factory/Button/Images/Material", {".svg", ".png"});
}

void MaterialFrameController::Start() { Fill(); }

// The stock may change while the frame is held open (a harvest, another order).
void MaterialFrameController::Update() { Fill(); }

void MaterialFrameController::Fill()
{
    if (engine::Transform* t = transform().Find("Title"))
        if (auto* title = t->gameObject().GetComponent<FactoryFloorText>()) title->SetText(nameProduct);
    const auto& r = listIDMaterialTemp;
    const int n = r.empty() ? 0 : r[0];
    for (int k = 0; k < n && k < static_cast<int>(MaterialIcon.size()); ++k) {
        const std::size_t at = 1 + 2 * static_cast<std::size_t>(k);
        if (at + 1 >= r.size()) break;
        const int m = r[at], q = r[at + 1];
        const int stock = m >= 1 && m <= 9 ? CommonObjectScript::arrayMaterials[static_cast<std::size_t>(m - 1)] : 0;
        if (k == 0) countProduct01 = stock; else countProduct02 = stock;
        const int sheet = m - 1;
        if (auto* s = MaterialIcon[static_cast<std::size_t>(k)]->GetComponent<engine::SpriteRenderer>())
            s->SetSprite(sheet >= 0 && sheet < static_cast<int>(ListMaterialSprite.size())
                             ? ListMaterialSprite[static_cast<std::size_t>(sheet)] : "");
        const std::size_t l = 2 * static_cast<std::size_t>(k);
        if (l + 1 < laBelMaterial.size() && laBelMaterial[l] && laBelMaterial[l + 1]) {
            laBelMaterial[l]->SetText(std::to_string(q) + "/");
            laBelMaterial[l]->color = kInk;
            laBelMaterial[l + 1]->SetText(std::to_string(stock));
            laBelMaterial[l + 1]->color = stock < q ? kShort : kInk;
        }
    }
}
