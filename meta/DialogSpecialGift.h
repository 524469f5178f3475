#pragma once
// The weekend gift: diamonds to claim once each weekend, and on weekdays, now and then,
// its announcement without the claim.
#include <string>

#include "meta/DialogAbs.h"
#include "meta/GiftClock.h"

class DialogSpecialGift : public DialogAbs {
public:
    static inline const std::string key = "SpecicalGift_Weeken";
    static inline const std::string defaultDate = "2-2-2015";
    // No more showing by itself in this run.
    static inline bool showGift = false;

    GiftClock::Date timer;
    GiftClock::Date oldtimer;
    GiftClock::Date timer82{2015, 2, 9};
    bool isAvailable = false;

    DialogSpecialGift();

    void Awake() override;
    void OnDestroy() override;
    void ShowDialog(CallBackShowDialog callback = {}) override;
    void getGift();
    // The diamonds the claim gives today.
    int Reward() const;
    // The Monday after the weekend of date, as stored: "1-2-2016".
    static std::string NextMonday(const GiftClock::Date& date);

    static DialogSpecialGift* Current() { return current_; }
    static void DeclareState();

protected:
    void OnHidden() override;

private:
    static inline DialogSpecialGift* current_ = nullptr;
};
