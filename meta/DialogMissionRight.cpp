/*
 * Sells power-ups for the coming mission from a polled selection. IdItem is static and shared;
 * while Show is on, Update turns it into a description, a price and the Buy button, and BuyButton
 * charges for it and sets it back to 0. The bool behind ItemPowerUp::Flag says whether the
 * power-up is already bought, and a null pointer is treated as nothing selected.
 */
#include "meta/DialogMissionRight.h"

#include "ads/Analytics.h"
#include "core/VariableSystem.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "meta/ItemPowerUp.h"
#include "meta/MetaUi.h"

void DialogMissionRight::Awake()
{
    btBuy = MetaUi::Child(&gameObject(), "Buy");
    tableItem = MetaUi::Child(&gameObject(), "Table");
    MetaUi::SetText(&gameObject(), "Description", MetaUi::Text("Description"));
    AddHandler("BuyButton", [this] { BuyButton(); });
}

ItemPowerUp* DialogMissionRight::Item(int id) const
{
    engine::Object* item = MetaUi::Child(tableItem, "Item" + std::to_string(id));
    return item ? item->GetComponent<ItemPowerUp>() : nullptr;
}

void DialogMissionRight::ShowDialog(std::function<void()> callback)
{
    MetaUi::SetText(&gameObject(), "Logo/name", MetaUi::Text("POWER_UP"));
    Show = true;
    gameObject().SetActive(true);
    transform().localScale = {0, 0, 1};
    // Full size is reached after 0.5 seconds, 0.3 of delay and 0.2 of scaling, and only then does
    // the callback run.
    engine::Tween::ScaleTo(&gameObject(), 1, 0.2f).Ease(engine::Ease::OutBack).Delay(0.3f).Unscaled().OnComplete(
        [callback = std::move(callback)] {
            if (callback) callback();
        });
    for (int id = 1; id <= PowerUpCount; id++)
        if (ItemPowerUp* item = Item(id)) item->CheckItemBuy();
}

void DialogMissionRight::HideDialog(std::function<void()> callback)
{
    // Cleared before the tween so that Update stops rewriting the texts while the panel shrinks.
    Show = false;
    engine::Tween::ScaleTo(&gameObject(), 0, 0.1f).Ease(engine::Ease::InBack).Unscaled().OnComplete(
        [callback = std::move(callback)] {
            if (callback) callback();
        });
}

void DialogMissionRight::Update()
{
    if (!Show) return;
    const bool* flag = ItemPowerUp::Flag(IdItem);
    if (flag) {
        MetaUi::SetText(&gameObject(), "Description", MetaUi::Text("Description_item_powerup_" + std::to_string(IdItem)));
        price = prices[static_cast<size_t>(IdItem - 1)];
        if (btBuy && !*flag) btBuy->SetActive(true);
    } else {
        price = 0;
        if (btBuy) btBuy->SetActive(false);
        MetaUi::SetText(&gameObject(), "Description", MetaUi::Text("Description"));
    }
    MetaUi::SetText(&gameObject(), "Buy/Price", std::to_string(price));
}

void DialogMissionRight::BuyButton()
{
    bool* flag = ItemPowerUp::Flag(IdItem);
    // Taken from the table again because price holds whatever the last Update left. For IdItem 2
    // this is prices[1], 5 diamonds.
    if (flag) price = prices[static_cast<size_t>(IdItem - 1)];
    // A power-up is bought once per mission, and never on credit.
    if (!flag || *flag || price == 0 || price > VariableSystem::diamond) return;
    // Payment comes first: if it is refused, no power-up is granted.
    if (!VariableSystem::AddDiamond(-price)) return;
    Analytics::LogScreen("Buy PowerUpItem: " + std::to_string(IdItem));
    // Without an item object the flag is set directly, so the diamonds already spent still buy the
    // power-up.
    if (ItemPowerUp* item = Item(IdItem)) {
        item->Price = price;
        item->SetBuy();
    } else {
        *flag = true;
    }
    IdItem = 0;
}
