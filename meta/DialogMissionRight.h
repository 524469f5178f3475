#pragma once
// The briefing's power-up panel: six one-mission power-ups bought with diamonds.
#include <array>
#include <functional>

#include "engine/Component.h"

class ItemPowerUp;

class DialogMissionRight : public engine::Component {
public:
    static constexpr int PowerUpCount = 6;
    // Power-up n at position n - 1.
    static constexpr std::array<int, PowerUpCount> prices{7, 5, 7, 5, 7, 7};
    // The selected power-up 1-6, 0 for none.
    static inline int IdItem = 0;

    int price = 0;
    bool Show = false;
    engine::Object* tableItem = nullptr;
    engine::Object* btBuy = nullptr;

    void Awake() override;
    void Update() override;
    void ShowDialog(std::function<void()> callback);
    void HideDialog(std::function<void()> callback = {});
    void BuyButton();

    ItemPowerUp* Item(int id) const;
};
