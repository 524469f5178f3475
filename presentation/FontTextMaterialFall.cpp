/*
 * Start picks the picture list and the recipe first, because both fill steps read them, then
 * writes the counts and sets the icons.
 */
#include "presentation/FontTextMaterialFall.h"

#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "presentation/New3FontRead.h"

void FontTextMaterialFall::Awake()
{
    AddHandler("Destroy", [this] { Destroy(); });
}

void FontTextMaterialFall::Start()
{
    if (ListMaterialSprite.empty()) ListMaterialSprite = engine::Renderer::Folder(kMaterialFolder);
    if (selectedProductRecipe) {
        // An empty recipe leaves the list already held in place.
        std::vector<int> recipe = selectedProductRecipe();
        if (!recipe.empty()) listIDMaterialTemp = std::move(recipe);
    }
    CreatMaterialFall();
    ViewMaterialIcon();
}

void FontTextMaterialFall::CreatMaterialFall()
{
    // A template may carry more labels than the recipe has materials; those stay empty.
    for (std::size_t i = 0; i < labelCountMaterial.size(); i++) {
        // Quantities sit at even places after the leading entry: with [2, 5, 3, 7, 1], label 0
        // reads index 2 and shows "-3", label 1 reads index 4 and shows "-1".
        const std::size_t at = 2 + 2 * i;
        if (!labelCountMaterial[i] || at >= listIDMaterialTemp.size()) continue;
        labelCountMaterial[i]->New3Read("ButtonBG2", 1, BitmapFont::Alignment::Left,
                                        "-" + std::to_string(listIDMaterialTemp[at]), 0, 8);
    }
}

void FontTextMaterialFall::ViewMaterialIcon()
{
    for (std::size_t i = 0; i < MaterialIcon.size(); i++) {
        // Material ids sit one place before their quantities, at 1, 3 and so on.
        const std::size_t at = 1 + 2 * i;
        if (!MaterialIcon[i] || at >= listIDMaterialTemp.size()) continue;
        const int material = listIDMaterialTemp[at];
        // Ids count from 1 and the pictures from 0; an id outside the list leaves the icon as it
        // was.
        if (material < 1 || material > static_cast<int>(ListMaterialSprite.size())) continue;
        MaterialIcon[i]->SetSprite(ListMaterialSprite[static_cast<std::size_t>(material - 1)]);
    }
}

void FontTextMaterialFall::Destroy() { engine::Object::Destroy(&gameObject()); }
