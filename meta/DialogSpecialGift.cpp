/*
 * Awake decides whether the gift opens by itself: at a weekend when today is later than the stored
 * date, with the claim button, and on other days by a random draw, without it. A claim stores the
 * coming Monday, which keeps the offer closed for the rest of that weekend. The static showGift
 * ends the weekday announcements for this run but does not hold back a weekend offer.
 */
#include "meta/DialogSpecialGift.h"

#include "core/DString.h"
#include "core/Lifecycle.h"
#include "core/VariableSystem.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/StateTable.h"
#include "meta/MetaUi.h"
#include "presentation/AudioControl.h"

DialogSpecialGift::DialogSpecialGift()
{
    look.background = "Black";
    look.panel = "Main";
}

std::string DialogSpecialGift::NextMonday(const GiftClock::Date& date)
{
    const int weekday = GiftClock::Weekday(date);
    // Sunday is 0 and Saturday 6, so Saturday gives 2 days and Sunday 1. Monday gives 0, which
    // becomes 7, so the result is always later than date.
    const int ahead = (8 - weekday) % 7 == 0 ? 7 : (8 - weekday) % 7;
    const GiftClock::Date monday = GiftClock::FromDayNumber(GiftClock::DayNumber(date) + ahead);
    return std::to_string(monday.day) + "-" + std::to_string(monday.month) + "-" + std::to_string(monday.year);
}

// Whole days are compared: up to 8 February 2015 the reward is 50, from timer82 on it is 10.
int DialogSpecialGift::Reward() const { return GiftClock::DayNumber(timer) < GiftClock::DayNumber(timer82) ? 50 : 10; }

void DialogSpecialGift::Awake()
{
    current_ = this;
    AddHandler("getGift", [this] { getGift(); });
    AddHandler("HideDialog", [this] { HideDialog(); });
    DialogAbs::Awake();

    // Dates are stored day first, as NextMonday writes them. Text that does not parse leaves
    // oldtimer alone, and the default date is then used.
    if (!GiftClock::Parse(engine::PlayerPrefs::GetString(key, defaultDate), '-', true, oldtimer))
        GiftClock::Parse(defaultDate, '-', true, oldtimer);
    timer = GiftClock::Today();
    const int weekday = GiftClock::Weekday(timer);
    if (weekday == 0 || weekday == 6) {
        // A claim on Saturday 30 January 2016 stores 1-2-2016, so Sunday the 31st stops here and
        // Saturday 6 February gets a new offer.
        if (GiftClock::DayNumber(timer) <= GiftClock::DayNumber(oldtimer)) return;
        isAvailable = true;
        ShowDialog();
        return;
    }
    if (showGift) return;
    const int r = engine::Random::Range(0, 1250);
    // Remainders 0 to 29 lead to the announcement; 30 to 99 set showGift, so one failed draw
    // settles the matter for the whole run.
    if (r % 100 >= 30) {
        showGift = true;
        return;
    }
    isAvailable = false;
    ShowDialog();
}

void DialogSpecialGift::OnDestroy()
{
    if (current_ == this) current_ = nullptr;
}

void DialogSpecialGift::ShowDialog(CallBackShowDialog callback)
{
    if (Show) return;
    engine::Object* main = Child("Main");
    if (engine::Object* bg = MetaUi::Child(main, "Bg1"))
        if (auto* image = bg->GetComponent<engine::Image>())
            image->SetSprite(std::string("Mission/SpecialGiftWeeken/event-") +
                             (VariableSystem::language == "Vietnamese" ? "vie" : "eng"));
    MetaUi::SetText(main, "Diamond", Reward() == 50 ? "50" : "10");
    MetaUi::SetActive(main, "ButtonGet", isAvailable);
    MetaUi::SetText(main, "ButtonGet/Label", DString::ForLanguage("Get", "Nhận", "领取"));
    MetaUi::SetText(main, "Info",
                    DString::ForLanguage("*Event duration: Until Feb.8  *Each user can only get  one reward",
                                         "*Thời gian sự kiện: Hết 8/2/2015  *Mỗi tài khoản chỉ nhận quà một lần",
                                         "*活动时间：至2月8日  *每位用户只能领取一次奖励"));
    if (engine::Object* diamond = MetaUi::Child(main, "Diamond"))
        diamond->transform.localPosition.x = VariableSystem::language == "Vietnamese" ? 30.f : 0.f;
    DialogAbs::ShowDialog(std::move(callback));
}

void DialogSpecialGift::getGift()
{
    // Once per weekend: the claim itself ends the offer, so a second tap gives nothing.
    if (!Show || !isAvailable) return;
    isAvailable = false;
    VariableSystem::AddDiamond(Reward());
    AudioControl::DPlaySound("Kim cuong roi xuong");
    engine::PlayerPrefs::SetString(key, NextMonday(timer));
    showGift = true;
    HideDialog();
}

void DialogSpecialGift::OnHidden()
{
    // A closed announcement is not repeated in this run. A weekend offer closed without a claim
    // still has isAvailable set, so it leaves showGift alone.
    if (!isAvailable) showGift = true;
}

void DialogSpecialGift::DeclareState()
{
    engine::StateTable t("gift.special");
    t.Bool("showGift", showGift).ResetOn(Lifecycle::ProcessStart, false);
    auto gift = t.Instances<DialogSpecialGift>(&DialogSpecialGift::Current, "no weekend gift on the screen");
    gift.Bool("isAvailable", &DialogSpecialGift::isAvailable);
    gift.Field<bool>("Show", &DialogSpecialGift::Show, {}, false);
}
