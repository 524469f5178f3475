/*
 * Keeps the sixteen product displays in step with the shared stock in
 * CommonObjectScript::arrayProducts: Awake looks up the child objects once, and Update polls the
 * counts and redraws from those cached pointers.
 */
#include "store/ShowItemScript.h"

#include <algorithm>

#include "core/CommonObjectScript.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"

// Indexed by product; entries must stay at least 1, the lower bound of the clamp in PicturePath.
const std::array<int, 16> ShowItemScript::numberOfPictures = {6, 9, 6, 6, 1, 1, 1, 1, 9, 6, 9, 6, 6, 1, 6, 9};

std::string ShowItemScript::PicturePath(int product, int stock)
{
    // Stock beyond the last picture reuses it: product 0 with stock 10 gives item0_6.
    const int n = std::clamp(stock, 1, numberOfPictures[static_cast<std::size_t>(product)]);
    return "Shop/Product/item" + std::to_string(product) + "_" + std::to_string(n);
}

void ShowItemScript::Awake()
{
    for (int p = 0; p < 16; ++p) {
        engine::Transform* t = transform().Find("Item" + std::to_string(p));
        // A scene may lack an item; Update skips null slots.
        if (!t) continue;
        engine::Object& item = t->gameObject();
        items[static_cast<std::size_t>(p)] = &item;
        pictures[static_cast<std::size_t>(p)] = item.GetComponent<engine::Image>();
        if (engine::Transform* c = t->Find("Count"))
            counts[static_cast<std::size_t>(p)] = c->gameObject().GetComponent<engine::Label>();
    }
}

void ShowItemScript::Update()
{
    for (std::size_t p = 0; p < 16; ++p) {
        engine::Object* item = items[p];
        if (!item) continue;
        const int stock = CommonObjectScript::arrayProducts[p];
        if (stock < 1) {
            if (item->activeSelf()) item->SetActive(false);
            continue;
        }
        if (!item->activeSelf()) item->SetActive(true);
        if (counts[p]) counts[p]->SetText(std::to_string(stock));
        // Single-picture products keep their current sprite.
        if (pictures[p] && numberOfPictures[p] > 1) pictures[p]->SetSprite(PicturePath(static_cast<int>(p), stock));
    }
}
