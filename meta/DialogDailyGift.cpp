/*
 * Works out which days of a gift calendar are unlocked, records the claims and hands out the
 * gifts. The first run's date and the claim flags live in PlayerPrefs, where UnlockedDays and
 * Claimed create them on first use. Refresh combines the two into hasGift and the state of the
 * items, and Awake opens the dialog by itself when a gift waits and LoadingStartMenu::showGift is
 * set. Days count from 1, the flags from index 0.
 */
#include "meta/DialogDailyGift.h"

#include <algorithm>

#include "core/Lifecycle.h"
#include "core/LoadingStartMenu.h"
#include "core/MissionPowerUp.h"
#include "core/VariableSystem.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/StateTable.h"
#include "meta/DialogShop.h"
#include "meta/DialogSpecialGift.h"
#include "meta/GiftClock.h"
#include "meta/ItemDailyGift.h"
#include "meta/MetaUi.h"

using engine::PlayerPrefs;

DialogDailyGift::DialogDailyGift()
{
    look.background = "Black";
    look.panel = "Main";
}

int DialogDailyGift::UnlockedDays()
{
    const GiftClock::Date today = GiftClock::Today();
    // Testing the day key is enough, because both keys are written together. If the year alone is
    // missing, the read below falls back to the current year.
    if (!PlayerPrefs::HasKey(key_start_day)) {
        PlayerPrefs::SetInt(key_start_day, GiftClock::DayOfYear(today));
        PlayerPrefs::SetInt(key_start_year, today.year);
    }
    const int startDay = PlayerPrefs::GetInt(key_start_day, GiftClock::DayOfYear(today));
    const int startYear = PlayerPrefs::GetInt(key_start_year, today.year);
    // Stored values that cannot be a date leave only day 1 open. The limit is 366 because of leap
    // years.
    if (startDay < 1 || startDay > 366 || startYear < 1) return 1;
    // Whole days from the first run, across the turn of a year: a first run on
    // 31 December unlocks day 2 on 1 January, not the whole calendar. A clock put back
    // before the first run unlocks nothing.
    const long long first = GiftClock::DayNumber(GiftClock::Date{startYear, 1, 1}) + startDay - 1;
    const long long n = GiftClock::DayNumber(today) - first + 1;
    // A first run on day 60 of 2024, 29 February, gives n = 6 on 5 March, so days 1 to 6 are open.
    // From the twelfth day on the result stays 12, and a date before the first run gives 0.
    return static_cast<int>(std::clamp<long long>(n, 0, DayCount));
}

std::vector<bool> DialogDailyGift::Claimed()
{
    if (!PlayerPrefs::HasKey(key_data_daily_gift)) PlayerPrefs::SetBoolArray(key_data_daily_gift, std::vector<bool>(DayCount, false));
    std::vector<bool> claimed = PlayerPrefs::GetBoolArray(key_data_daily_gift);
    // The stored array may have another length: it is cut or padded with false, so callers can
    // index every day up to DayCount.
    claimed.resize(DayCount, false);
    return claimed;
}

bool DialogDailyGift::MarkClaimed(int day)
{
    std::vector<bool> claimed = Claimed();
    // The range tests come first, because day - 1 is a valid index only for days 1 to 12.
    if (day < 1 || day > DayCount || claimed[static_cast<size_t>(day - 1)]) return false;
    claimed[static_cast<size_t>(day - 1)] = true;
    PlayerPrefs::SetBoolArray(key_data_daily_gift, claimed);
    return true;
}

void DialogDailyGift::Grant(int day)
{
    // Neither checks nor records the claim, so a second call for a diamond day adds the diamonds
    // again. Callers should grant only after MarkClaimed has returned true. The other days set a
    // flag, which changes nothing if it is already set, and a day outside 1 to 12 gives nothing.
    switch (day) {
    case 1: VariableSystem::AddDiamond(1); break;
    case 2: DialogShop::BoughtItem[0] = true; break;
    case 3: DialogShop::BoughtItem[2] = true; break;
    case 4: VariableSystem::AddDiamond(2); break;
    case 5: DialogShop::BoughtItem[4] = true; break;
    case 6: DialogShop::BoughtItem[5] = true; break;
    case 7: DialogShop::BoughtItem[3] = true; break;
    case 8: VariableSystem::AddDiamond(4); break;
    case 9: MissionPowerUp::FillRateMeter = true; break;
    case 10: MissionPowerUp::PriceDrop = true; break;
    case 11: MissionPowerUp::MoreTime = true; break;
    case 12: VariableSystem::AddDiamond(8); break;
    default: break;
    }
}

void DialogDailyGift::Awake()
{
    current_ = this;
    AddHandler("ShowDialog", [this] { ShowDialog(); });
    AddHandler("HideDialog", [this] { HideDialog(); });
    DialogAbs::Awake();
    // Must run before the test below, which reads the hasGift worked out here.
    Refresh();
    if (hasGift && LoadingStartMenu::showGift) {
        // Cleared so that a later Awake does not open the dialog by itself until the flag is set
        // again.
        LoadingStartMenu::showGift = false;
        ShowDialog();
    }
}

void DialogDailyGift::OnDestroy()
{
    if (current_ == this) current_ = nullptr;
}

ItemDailyGift* DialogDailyGift::Item(int day) const
{
    engine::Object* item = Child("Main/Scroll View/Grid/" + std::to_string(day));
    return item ? item->GetComponent<ItemDailyGift>() : nullptr;
}

void DialogDailyGift::Refresh()
{
    hasGift = false;
    // With 3 days unlocked and days 1 and 2 claimed, day 3 sets hasGift; with all three claimed it
    // stays false. Items of days still locked are left untouched.
    const int unlocked = UnlockedDays();
    const std::vector<bool> claimed = Claimed();
    for (int day = 1; day <= std::min(unlocked, DayCount); day++) {
        const bool done = claimed[static_cast<size_t>(day - 1)];
        if (ItemDailyGift* item = Item(day)) item->SetData(done);
        if (!done) hasGift = true;
    }
}

void DialogDailyGift::ShowDialog(CallBackShowDialog callback)
{
    if (Show) return;
    MetaUi::SetText(&gameObject(), "Main/Logo/Title", MetaUi::Text("DAILY_GIFT"));
    for (int day = 1; day <= DayCount; day++) {
        ItemDailyGift* item = Item(day);
        // Locked days get their labels too; only a day without an item is passed over.
        if (!item) continue;
        MetaUi::SetText(&item->gameObject(), "Day", ItemDailyGift::DayLabel(day));
        MetaUi::SetText(&item->gameObject(), "ButtonGet/Label", MetaUi::Text("Get"));
    }
    DialogAbs::ShowDialog(std::move(callback));
}

void DialogDailyGift::DeclareState()
{
    using Json = nlohmann::json;
    engine::StateTable t("gift");
    t.String("today", GiftClock::fixedToday).ResetOn(Lifecycle::ProcessStart, "").Accept([](const std::string& v, std::string& e) {
        GiftClock::Date d;
        if (v.empty() || GiftClock::Parse(v, '-', false, d)) return true;
        e = "expected \"\" or a date year-month-day";
        return false;
    });
    t.Bool("hasGift", hasGift).ResetOn(Lifecycle::ProcessStart, false);
    // Reading never writes the store: a fresh profile shows null until the map is built.
    t.Custom("calendar.claimed", [] { return PlayerPrefs::HasKey(key_data_daily_gift) ? Json(Claimed()) : Json(); },
             [](const std::string& sub, const Json& value, std::string& e) {
                 // Starts from the stored flags, so a write to a single index keeps the others;
                 // index 0 is day 1. The new flags are saved only after every given value has been
                 // read, so one bad element in an array changes no claim.
                 std::vector<bool> claimed = Claimed();
                 if (sub.empty()) {
                     if (!value.is_array() || value.size() != DayCount) {
                         e = "expected an array of 12 values";
                         return false;
                     }
                     for (size_t i = 0; i < DayCount; i++) {
                         bool v = false;
                         if (!engine::StateValue::ReadBool(value[i], v, e)) return false;
                         claimed[i] = v;
                     }
                 } else {
                     int index = 0;
                     std::string rest;
                     if (!engine::StateValue::SplitIndex(sub, DayCount, index, rest, e)) return false;
                     bool v = false;
                     if (!rest.empty() || !engine::StateValue::ReadBool(value, v, e)) return false;
                     claimed[static_cast<size_t>(index)] = v;
                 }
                 PlayerPrefs::SetBoolArray(key_data_daily_gift, claimed);
                 // Brings hasGift and the items in line with the new flags. Without a calendar on
                 // the screen hasGift keeps its old value.
                 if (DialogDailyGift* dialog = Current()) dialog->Refresh();
                 return true;
             });
    // UnlockedDays would store today as the first run if the key were missing, so the key is
    // tested before it is called.
    t.Custom("calendar.day", [] { return PlayerPrefs::HasKey(key_start_day) ? Json(UnlockedDays()) : Json(); });
    auto calendar = t.Instances<DialogDailyGift>(&DialogDailyGift::Current, "no gift calendar on the screen");
    calendar.Field<bool>("calendar.Show", &DialogDailyGift::Show, {}, false);
    DialogSpecialGift::DeclareState();
}
