#pragma once
// The booster shop. For now only its process-wide booster flags.
#include <array>

class DialogShop {
public:
    static constexpr int BoosterCount = 17;
    // Booster i is BoughtItem[i], i = 0–16; recreated all false whenever the map builds the shop.
    static inline std::array<bool, BoosterCount> BoughtItem{};

    static void ResetBoughtItem();
    // "boosters.BoughtItem": bought for one mission.
    static void DeclareState();
};
