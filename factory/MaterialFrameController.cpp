/*
 * Keeps a recipe frame in step with the stock: Awake gathers the icons and count labels, and Fill
 * then runs at Start and on every Update. Fill walks a flat list of the material count followed by
 * id and quantity pairs, and redraws a label only when its text or tint differs from the one
 * remembered in shown_. The labels are found by position, so the order in which Awake stores them
 * matters.
 */
#include "factory/MaterialFrameController.h"

#include "core/CommonObjectScript.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "presentation/Label.h"
#include "presentation/New1FontRead.h"
#include "presentation/New3FontRead.h"

namespace {
// The counts' light letters darkened to read on the light frame.
const engine::Color kPlain = engine::Color::Rgb255(150, 100, 60);
const engine::Color kShort = engine::Color::Rgb255(255, 70, 50);

// Draws value on a count label unless it already shows it with that tint.
void ShowCount(New3FontRead* font, const std::string& value, engine::Color tint, std::string& shown)
{
    // The tint is part of the key, so a number that stays the same is still redrawn when it turns
    // from enough to short.
    const std::string key = value + (tint == kShort ? "|short" : "|");
    if (!font || shown == key) return;
    shown = key;
    if (auto* label = font->GetComponent<::Label>()) label->color = tint;
    font->New3Read("ButtonBG2", 1, BitmapFont::Alignment::Left, value, 0, 0);
}
}

void MaterialFrameController::Awake()
{
    // Stopping at the first missing icon keeps entry k of MaterialIcon equal to "Icon" + k.
    for (int k = 0; k < 2; ++k) {
        engine::Transform* icon = transform().Find("Icon" + std::to_string(k));
        if (!icon) break;
        MaterialIcon.push_back(&icon->gameObject());
        for (const char* label : {"Need", "Stock"})
            if (engine::Transform* t = icon->Find(label)) laBelMaterial.push_back(t->gameObject().GetComponent<New3FontRead>());
    }
    // One slot per count label and a last one for the title: four labels give five slots, and the
    // title uses shown_[4].
    shown_.assign(laBelMaterial.size() + 1, std::string());
    if (ListMaterialSprite.empty())
        ListMaterialSprite = engine::Resources::ListFolder("Factory/Button/Images/Material", {".svg", ".png"});
}

void MaterialFrameController::Start() { Fill(); }

// The stock may change while the frame is held open (a harvest, another order).
void MaterialFrameController::Update() { Fill(); }

void MaterialFrameController::Fill()
{
    if (engine::Transform* t = transform().Find("Title"))
        if (auto* title = t->gameObject().GetComponent<New1FontRead>(); title && shown_.back() != nameProduct) {
            shown_.back() = nameProduct;
            title->New1Read("ButtonBG2", 1, BitmapFont::Alignment::Center, nameProduct, 0, 10);
        }
    const auto& r = listIDMaterialTemp;
    const int n = r.empty() ? 0 : r[0];
    for (int k = 0; k < n && k < static_cast<int>(MaterialIcon.size()); ++k) {
        const std::size_t at = 1 + 2 * static_cast<std::size_t>(k);
        if (at + 1 >= r.size()) break;
        const int m = r[at], q = r[at + 1];
        // Ids start at 1 and the stock array at 0, so id 3 reads entry 2; an id outside 1–9 counts
        // as a stock of 0.
        const int stock = m >= 1 && m <= 9 ? CommonObjectScript::arrayMaterials[static_cast<std::size_t>(m - 1)] : 0;
        if (k == 0) countProduct01 = stock; else countProduct02 = stock;
        const int sheet = m - 1;
        if (auto* s = MaterialIcon[static_cast<std::size_t>(k)]->GetComponent<engine::SpriteRenderer>())
            s->SetSprite(sheet >= 0 && sheet < static_cast<int>(ListMaterialSprite.size())
                             ? ListMaterialSprite[static_cast<std::size_t>(sheet)] : "");
        // Each icon owns two neighbouring labels, so k = 1 uses entries 2 and 3. This holds only
        // while each icon has both a "Need" and a "Stock" child.
        const std::size_t l = 2 * static_cast<std::size_t>(k);
        if (l + 1 < laBelMaterial.size() && laBelMaterial[l] && laBelMaterial[l + 1]) {
            ShowCount(laBelMaterial[l], std::to_string(q) + "/", kPlain, shown_[l]);
            ShowCount(laBelMaterial[l + 1], std::to_string(stock), stock < q ? kShort : kPlain, shown_[l + 1]);
        }
    }
}
