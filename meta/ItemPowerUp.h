#pragma once
// One power-up of the briefing ("Item1" to "Item6"): select it, and once bought its tick.
#include "engine/Component.h"

class DialogMissionRight;

class ItemPowerUp : public engine::Component {
public:
    int Id = 0;
    int Price = 0;
    bool isBought = false;
    engine::Object* select = nullptr;

    void Awake() override;
    void Update() override;
    void ButtonSelect();
    // Bought: the tick, the flag, the floating "-Price".
    void SetBuy();
    // Shows the tick of a power-up bought earlier.
    void CheckItemBuy();

    // The flag of power-up id (1-6) of MissionPowerUp; null out of range.
    static bool* Flag(int id);

private:
    DialogMissionRight* Panel() const;
};
