#pragma once
// The twelve-day gift calendar of the map. Day 1 is the day the game first ran; each
// later wall-clock day unlocks one more, and every day is claimed once.
#include <string>
#include <vector>

#include "meta/DialogAbs.h"

class ItemDailyGift;

class DialogDailyGift : public DialogAbs {
public:
    static constexpr int DayCount = 12;
    // An unlocked day waits to be claimed.
    static inline bool hasGift = false;
    static inline const std::string key_data_daily_gift = "daily_gift_data";
    static inline const std::string key_start_day = "current_day";
    static inline const std::string key_start_year = "current_year";

    DialogDailyGift();

    // Stores the first run's date when there is none yet; then the days unlocked today, 0-12.
    static int UnlockedDays();
    // The claimed flags, DayCount of them.
    static std::vector<bool> Claimed();
    // Marks day (1-12) claimed in the store; false when it was claimed already.
    static bool MarkClaimed(int day);
    // What day (1-12) gives, in the player's language ("x2 diamonds" and so on is the item's).
    static void Grant(int day);
    // "gift.*": the calendar and the weekend gift.
    static void DeclareState();

    void Awake() override;
    void OnDestroy() override;
    void ShowDialog(CallBackShowDialog callback = {}) override;
    // Reads the calendar again: the items of the unlocked days, hasGift.
    void Refresh();

    ItemDailyGift* Item(int day) const;
    static DialogDailyGift* Current() { return current_; }

private:
    static inline DialogDailyGift* current_ = nullptr;
};
