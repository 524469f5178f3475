#pragma once
// The "-N" counts and icons that fall from a machine when a product is ordered, one per
// material of the product's recipe. The effect's animation ends by calling "Destroy".
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine { class SpriteRenderer; }
class New3FontRead;

class FontTextMaterialFall : public engine::Component {
public:
    static constexpr const char* kMaterialFolder = "Factory/Button/Images/Material";

    void Awake() override;
    void Start() override;

    void CreatMaterialFall();
    void ViewMaterialIcon();
    void Destroy();

    // One count label and one icon per recipe material, assigned by the effect's template.
    std::vector<New3FontRead*> labelCountMaterial;
    std::vector<engine::SpriteRenderer*> MaterialIcon;
    // Recipe of the ordered product: [n, m1, q1, m2, q2].
    std::vector<int> listIDMaterialTemp;
    // Material pictures by id − 1, loaded once for the whole run.
    static inline std::vector<std::string> ListMaterialSprite;
    // The factory's product popup tells which product is selected: its recipe, or empty
    // when no product button is selected.
    static inline std::vector<int> (*selectedProductRecipe)() = nullptr;
};
