#pragma once
// One booster of the shop ("1" to "17"), or the large picture of the selected one.
#include <string>

#include "engine/Component.h"

class DialogShop;

class ItemShop : public engine::Component {
public:
    static inline const std::string templatePath = "Meta/ItemShop";
    bool isIcon = false;
    int Id = 0;
    int Price = 0;
    bool isBought = false;
    engine::Object* select = nullptr;

    // Called once made: the booster it shows, and whether it is the picture only.
    void Setup(int id, bool icon);
    void Update() override;
    void ButtonSelect();
    void SetBuy();
    void AddItemInfo();
    // "Mission/item shop/item01" for booster index 0.
    static std::string Picture(int id);

private:
    DialogShop* Shop() const;
};
