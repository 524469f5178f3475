#pragma once
// The booster shop: seventeen one-mission boosters bought with diamonds, opened from
// the briefing, which it brings back when it closes.
#include <array>
#include <string>

#include "meta/DialogAbs.h"

class ItemShop;

class DialogShop : public DialogAbs {
public:
    static constexpr int BoosterCount = 17;
    // Booster i is BoughtItem[i], i = 0–16; recreated all false whenever the map builds the shop.
    static inline std::array<bool, BoosterCount> BoughtItem{};
    // The selected booster as its index + 1.
    static inline int IdItem = 1;
    static const std::array<int, BoosterCount> prices;

    int price = 0;
    engine::Object* main = nullptr;
    engine::Object* btBuy = nullptr;
    engine::Object* gridView = nullptr;

    DialogShop();

    static void ResetBoughtItem();
    // "boosters.BoughtItem" and "boosters.prices": bought for one mission; "shop.*" the dialog.
    static void DeclareState();
    // Booster i's name and description in the player's language.
    static std::string Name(int booster);
    static std::string Detail(int booster);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void ShowDialog(CallBackShowDialog callback = {}) override;
    void BuyButton();
    // The large picture of the selected booster.
    void AddIconItem();

    ItemShop* Item(int id) const;
    static DialogShop* Current() { return current_; }

protected:
    void OnHidden() override;

private:
    static inline DialogShop* current_ = nullptr;
};
