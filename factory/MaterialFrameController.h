#pragma once
// The recipe frame shown while a product button is held ("Factory/Material/Material0" + n):
// the product's name and, per material, its icon, the quantity needed and the stock
// (red when short).
#include <string>
#include <vector>

#include "engine/Component.h"

class New1FontRead;
class New3FontRead;

class MaterialFrameController : public engine::Component {
public:
    std::vector<engine::Object*> MaterialIcon;
    // Per material: the quantity label ("q/") and the stock label.
    std::vector<New3FontRead*> laBelMaterial;
    static inline std::vector<std::string> ListMaterialSprite;
    std::vector<int> listIDMaterialTemp;
    std::string nameProduct;
    int countProduct01 = 0;
    int countProduct02 = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Fill();
    // What each label last asked for (text and tint), so an unchanged frame is not rebuilt.
    std::vector<std::string> shown_;
};
