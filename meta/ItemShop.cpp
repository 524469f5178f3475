/*
 * Shows one shop booster, either as a selectable row or as a plain picture. Rows share the
 * selection in DialogShop::IdItem and the purchases in DialogShop::BoughtItem, and reach the
 * dialog by walking up their parents.
 */
#include "meta/ItemShop.h"

#include <cstdio>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "meta/DialogShop.h"
#include "meta/MetaUi.h"

std::string ItemShop::Picture(int id)
{
    char name[8];
    // Padded to two digits: id 1 gives "item01" and 17 gives "item17".
    std::snprintf(name, sizeof name, "%02d", id);
    return std::string("Mission/item shop/item") + name;
}

// Meant to run once per object, as a row registers its click handler here.
void ItemShop::Setup(int id, bool icon)
{
    Id = id;
    isIcon = icon;
    select = MetaUi::Child(&gameObject(), "Select");
    if (select) select->SetActive(false);
    if (engine::Object* picture = MetaUi::Child(&gameObject(), "Icon"))
        if (auto* image = picture->GetComponent<engine::Image>()) image->SetSprite(Picture(id));
    MetaUi::SetActive(&gameObject(), "Bought", false);
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        if (isIcon) {
            // The picture takes no touches, neither as a button nor as a raycast target.
            button->SetEnabled(false);
            if (auto* image = gameObject().GetComponent<engine::Image>()) image->raycastTarget = false;
        } else {
            button->AddOnClick([this] { ButtonSelect(); });
        }
    }
}

DialogShop* ItemShop::Shop() const
{
    for (engine::Object* o = gameObject().parent(); o; o = o->parent())
        if (auto* shop = o->GetComponent<DialogShop>()) return shop;
    return nullptr;
}

void ItemShop::Update()
{
    if (!isIcon && select) select->SetActive(DialogShop::IdItem == Id);
}

void ItemShop::ButtonSelect()
{
    DialogShop* shop = Shop();
    // Ids count from 1 and BoughtItem from 0, so Id must be a valid booster here.
    if (shop && shop->btBuy) shop->btBuy->SetActive(!DialogShop::BoughtItem[static_cast<size_t>(Id - 1)]);
    // Stored before the shop is asked to show the booster, so both agree.
    DialogShop::IdItem = Id;
    AddItemInfo();
}

void ItemShop::AddItemInfo()
{
    if (DialogShop* shop = Shop()) shop->AddIconItem();
}

void ItemShop::SetBuy()
{
    DialogShop* shop = Shop();
    if (shop && shop->btBuy) shop->btBuy->SetActive(false);
    MetaUi::SetActive(&gameObject(), "Bought", true);
    isBought = true;
    // An id outside the boosters marks only the row.
    if (Id >= 1 && Id <= DialogShop::BoosterCount) DialogShop::BoughtItem[static_cast<size_t>(Id - 1)] = true;
}
