#pragma once
// One day of the gift calendar ("1" to "12"): its reward and, once unlocked, its claim.
#include <array>
#include <string>

#include "engine/Component.h"

class ItemDailyGift : public engine::Component {
public:
    // What each day shows as "x" + count.
    static constexpr std::array<int, 12> rewards{1, 1, 1, 2, 1, 1, 1, 4, 1, 1, 1, 8};
    int id = 0;
    bool unlocked = false;
    bool claimed = false;

    // "Day 3", "Ngày 3", "第3天": the label of a day in the player's language.
    static std::string DayLabel(int day);

    void Awake() override;
    void SetData(bool isFinish);
    void ButtonGet();
};
