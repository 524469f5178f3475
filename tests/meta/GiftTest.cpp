/*
 * Checks the twelve-day gift calendar and the weekend gift against a date that tests choose
 * through GiftClock::fixedToday. The calendar counts from the first run, kept in PlayerPrefs as a
 * day of the year and a year, while the weekend gift keeps the date from which it may be claimed
 * again. Building the map opens whichever dialog is due, so the date, the stored keys and the
 * static show flags must be set before BuildMap. Clearing the world and building the map again
 * plays a return to the map within the same run, because static flags survive it.
 */
#include "tests/meta/MetaFixture.h"

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "meta/ItemDailyGift.h"

namespace {

using engine::PlayerPrefs;

class GiftTest : public MetaFixture {
protected:
    // The game first ran on that date.
    static void FirstRun(const std::string& date)
    {
        // The false makes Parse read year, month, day; the weekend gift's dates are read with
        // true, as day, month, year.
        GiftClock::Date d;
        // A failed assert leaves this helper only, so the calling test would go on with whatever
        // start day was stored before.
        ASSERT_TRUE(GiftClock::Parse(date, '-', false, d));
        PlayerPrefs::SetInt(DialogDailyGift::key_start_day, GiftClock::DayOfYear(d));
        PlayerPrefs::SetInt(DialogDailyGift::key_start_year, d.year);
    }
    // With a child the path goes on below the day, so DayPath(8, "Reward/Label") ends in
    // "Grid/8/Reward/Label". Without one it names the day's own row.
    std::string DayPath(int day, const std::string& child = "") const
    {
        return "DialogDailyGift/Main/Scroll View/Grid/" + std::to_string(day) + (child.empty() ? "" : "/" + child);
    }
    // Needs a built map: the row is looked up by path and used without a null check.
    ItemDailyGift* Day(int day) const { return At(DayPath(day))->GetComponent<ItemDailyGift>(); }
};

TEST_F(GiftTest, DaysUnlockByWholeWallClockDaysFromTheFirstRun)
{
    struct Case {
        const char* firstRun;
        const char* today;
        int unlocked;
    };
    // The first day counts as one: 1 to 12 March is 11 days later, which unlocks 12. From 30
    // December 2024 to 2 January 2025 it is 3 days later, so 4, and there the 366 days of the leap
    // year matter. Longer spans stop at the twelve days of the calendar.
    const Case cases[] = {
        {"2026-12-24", "2026-12-24", 1},
        {"2026-12-24", "2026-12-25", 2},
        {"2026-03-01", "2026-03-12", 12},
        {"2026-03-01", "2026-06-01", 12},
        // Across the turn of the year: one more day, not the whole calendar.
        {"2026-12-31", "2027-01-01", 2},
        {"2024-12-30", "2025-01-02", 4},
        {"2023-05-05", "2026-01-01", 12},
        // A clock put back gives nothing.
        {"2026-12-24", "2026-12-23", 0},
        {"2026-12-24", "2025-12-24", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firstRun) + " -> " + c.today);
        // Each row overwrites the stored first run, so the rows do not depend on one another. No
        // map is needed, since UnlockedDays is static.
        FirstRun(c.firstRun);
        GiftClock::fixedToday = c.today;
        EXPECT_EQ(DialogDailyGift::UnlockedDays(), c.unlocked);
    }
}

TEST_F(GiftTest, TheFirstRunUnlocksDayOneAndTheCalendarShowsItselfOncePerRun)
{
    LoadingStartMenu::showGift = true;
    BuildMap();
    // Nothing was stored before, so building the map records today's date as the first run.
    EXPECT_EQ(PlayerPrefs::GetInt(DialogDailyGift::key_start_day), GiftClock::DayOfYear({2026, 12, 24}));
    EXPECT_EQ(PlayerPrefs::GetInt(DialogDailyGift::key_start_year), 2026);
    EXPECT_TRUE(DialogDailyGift::hasGift);
    EXPECT_TRUE(DialogDailyGift::Current()->Show);
    // The request is used up when the calendar opens, which is why the second map below does not
    // show it again.
    EXPECT_FALSE(LoadingStartMenu::showGift);
    EXPECT_TRUE(Active(DayPath(1, "ButtonGet")));
    EXPECT_TRUE(Active(DayPath(1, "Glow")));
    EXPECT_FALSE(Active(DayPath(2, "ButtonGet"))) << "a locked day keeps its look";
    EXPECT_TRUE(Active(DayPath(2, "Lock")));
    EXPECT_EQ(Text(DayPath(8, "Reward/Label")), "x4");
    Seconds(0.6f);
    EXPECT_EQ(Text(DayPath(3, "Day")), "Day 3");

    // Only the scene goes; the static flags stay as they are in a running game.
    engine::World::Get().Clear();
    BuildMap();
    EXPECT_FALSE(DialogDailyGift::Current()->Show) << "once per run";

    engine::World::Get().Clear();
    GiftClock::fixedToday = "2026-12-25";
    // The rows are brought up to date with the new day although the calendar does not open by
    // itself this time.
    BuildMap();
    EXPECT_TRUE(Day(1)->unlocked);
    EXPECT_TRUE(Day(2)->unlocked);
    EXPECT_FALSE(Day(3)->unlocked);
    // Looks at the button's own flag, because the calendar around it is closed.
    EXPECT_TRUE(At(DayPath(2, "ButtonGet"))->activeSelf());
}

// The calendar's day names and buttons speak the player's language once the rows are on screen
// (the rows wake after the dialog has set its texts).
TEST_F(GiftTest, TheCalendarSpeaksThePlayersLanguage)
{
    struct Case {
        const char* language;
        const char* day3;
        const char* day12;
        const char* get;
    };
    const Case cases[] = {
        {"English", "Day 3", "Day 12", "Get"},
        {"Vietnamese", "Ngày 3", "Ngày 12", "Nhận"},
        {"Chinese", "第3天", "第12天", "领取"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        VariableSystem::language = c.language;
        // The table has to be loaded after the language name changes and before the map is built,
        // because the texts are taken from it.
        MissionControl::LoadLanguage();
        engine::World::Get().Clear();
        LoadingStartMenu::showGift = true;
        BuildMap();
        ASSERT_TRUE(DialogDailyGift::Current()->Show);
        Seconds(0.6f);
        EXPECT_EQ(Text(DayPath(3, "Day")), c.day3);
        EXPECT_EQ(Text(DayPath(12, "Day")), c.day12);
        EXPECT_EQ(Text(DayPath(1, "ButtonGet/Label")), c.get);
    }
    // The language is static, so it is put back for the tests that run later in this process.
    VariableSystem::language = "English";
    MissionControl::LoadLanguage();
}

TEST_F(GiftTest, EachDayGivesItsGiftOnceAlsoWhenTappedAgainWhileTheCalendarCloses)
{
    // 1 to 24 December spans more than twelve days, so day 12 is open.
    FirstRun("2026-12-01");
    BuildMap();
    DialogDailyGift::Current()->ShowDialog();
    Seconds(0.6f);
    Tap(DayPath(12, "ButtonGet"));
    // The 8 diamonds at hand plus the 8 of day 12.
    EXPECT_EQ(VariableSystem::diamond, 16);
    EXPECT_TRUE(Active(DayPath(12, "Finish")));
    EXPECT_FALSE(Active(DayPath(12, "ButtonGet")));
    // The claimed list counts from 0, so day 12 is at index 11.
    EXPECT_EQ(DialogDailyGift::Claimed()[11], true);

    DialogDailyGift::Current()->HideDialog();
    Frame();
    // Called directly because the button is hidden by now; a tap still on its way while the dialog
    // closes would arrive like this.
    Day(12)->ButtonGet();
    Day(12)->ButtonGet();
    EXPECT_EQ(VariableSystem::diamond, 16);

    // The claim is in the store with its frame, so a kill right after keeps it.
    PlayerPrefs::Flush();
    // After the restart the claim is read from the store, so a flag that lived only in memory
    // would fail the check.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetBoolArray(DialogDailyGift::key_data_daily_gift)[11], true);
}

TEST_F(GiftTest, ALockedDayGivesNothing)
{
    BuildMap();
    // On the first run only day 1 is open. Day 5 would give the booster at index 4, so both the
    // claim and the booster must stay false.
    Day(5)->ButtonGet();
    EXPECT_FALSE(DialogDailyGift::Claimed()[4]);
    EXPECT_FALSE(DialogShop::BoughtItem[4]);
}

TEST_F(GiftTest, EveryDayGivesWhatTheCalendarShows)
{
    struct Case {
        int day;
        int diamonds;
        int booster;       // -1: none
        bool* powerUp;     // null: none
    };
    const Case cases[] = {
        {1, 1, -1, nullptr}, {2, 0, 0, nullptr}, {3, 0, 2, nullptr}, {4, 2, -1, nullptr},
        {5, 0, 4, nullptr}, {6, 0, 5, nullptr}, {7, 0, 3, nullptr}, {8, 4, -1, nullptr},
        {9, 0, -1, &MissionPowerUp::FillRateMeter}, {10, 0, -1, &MissionPowerUp::PriceDrop},
        {11, 0, -1, &MissionPowerUp::MoreTime}, {12, 8, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        // The end of a mission takes back boosters and power-ups, so each row starts without the
        // gift of the row before.
        Lifecycle::Raise(Lifecycle::MissionEnded);
        VariableSystem::diamond = 0;
        DialogDailyGift::Grant(c.day);
        EXPECT_EQ(VariableSystem::diamond, c.diamonds);
        // Checks all the boosters, not just the one expected. With -1 no index matches, so they
        // must all be false.
        for (int b = 0; b < DialogShop::BoosterCount; b++) EXPECT_EQ(DialogShop::BoughtItem[static_cast<size_t>(b)], b == c.booster) << b;
        // Compares addresses: the flag the row names must be set and the others clear, and a null
        // row expects them all clear.
        for (bool* flag : {&MissionPowerUp::FillRateMeter, &MissionPowerUp::PriceDrop, &MissionPowerUp::MoreTime})
            EXPECT_EQ(*flag, flag == c.powerUp);
    }
}

TEST_F(GiftTest, TheWeekendGiftIsClaimedOnceAndComesBackTheWeekendAfter)
{
    struct Case {
        const char* today;
        int diamonds;
        const char* stored;
    };
    // 30 January 2027 is a Saturday, 31 a Sunday; 7 February 2015 a Saturday before the event's end.
    for (const Case& c : {Case{"2027-01-30", 10, "1-2-2027"}, Case{"2027-01-31", 10, "1-2-2027"}, Case{"2015-02-07", 50, "9-2-2015"}}) {
        SCOPED_TRACE(c.today);
        engine::World::Get().Clear();
        // The row before stored its Monday; left in place, it would block the claim on the Sunday
        // of the same weekend.
        PlayerPrefs::DeleteKey(DialogSpecialGift::key);
        GiftClock::fixedToday = c.today;
        VariableSystem::diamond = 0;
        BuildMap();
        DialogSpecialGift* gift = DialogSpecialGift::Current();
        ASSERT_NE(gift, nullptr);
        EXPECT_TRUE(gift->isAvailable);
        EXPECT_TRUE(gift->Show);
        Seconds(0.6f);
        EXPECT_EQ(Text("DialogSpecialGift/Main/Diamond"), std::to_string(c.diamonds));
        Tap("DialogSpecialGift/Main/ButtonGet");
        // A second call after the tap must not pay again.
        gift->getGift();
        EXPECT_EQ(VariableSystem::diamond, c.diamonds);
        EXPECT_EQ(PlayerPrefs::GetString(DialogSpecialGift::key), c.stored);
        Seconds(0.6f);
        EXPECT_FALSE(gift->Show);
    }
    // The same weekend again: nothing.
    engine::World::Get().Clear();
    // The Sunday after the claim of 7 February is still before the stored 9-2-2015.
    GiftClock::fixedToday = "2015-02-08";
    BuildMap();
    EXPECT_FALSE(DialogSpecialGift::Current()->Show);
}

TEST_F(GiftTest, OnAWeekdayTheAnnouncementHasNoClaimAndComesOncePerRun)
{
    GiftClock::fixedToday = "2026-12-24";
    // Find a draw that announces (three in ten do).
    bool announced = false;
    // The draw happens while the map is built, so the seed is set just before. Fixed seeds make
    // the search end the same way on each run.
    for (unsigned seed = 1; seed < 60 && !announced; seed++) {
        engine::World::Get().Clear();
        // A draw that failed has used up the run's chance, so the flag is taken back before the
        // next seed is tried.
        DialogSpecialGift::showGift = false;
        engine::Random::Seed(seed);
        BuildMap();
        announced = DialogSpecialGift::Current()->Show;
        if (!announced) {
            EXPECT_TRUE(DialogSpecialGift::showGift) << "a draw that does not announce ends the run's chances";
        }
    }
    ASSERT_TRUE(announced);
    EXPECT_FALSE(DialogSpecialGift::Current()->isAvailable);
    Seconds(0.6f);
    EXPECT_FALSE(Active("DialogSpecialGift/Main/ButtonGet"));
    // On a weekday the gift is not available, so even a direct call leaves the 8 diamonds as they
    // were.
    DialogSpecialGift::Current()->getGift();
    EXPECT_EQ(VariableSystem::diamond, 8);
    Tap("DialogSpecialGift/Main/Close");
    Seconds(0.6f);
    EXPECT_TRUE(DialogSpecialGift::showGift);
    engine::World::Get().Clear();
    BuildMap();
    EXPECT_FALSE(DialogSpecialGift::Current()->Show);
}

TEST_F(GiftTest, DatesAreReadStrictly)
{
    GiftClock::Date d;
    EXPECT_TRUE(GiftClock::Parse("2-2-2015", '-', true, d));
    EXPECT_EQ(d.year, 2015);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 2);
    // In turn: empty, a day April does not have, a thirteenth month, a letter, a missing part, and
    // 29 February in a year that is not a leap year. 2028 is one, so there the same day is
    // accepted.
    for (const char* bad : {"", "31-4-2027", "1-13-2027", "a-2-2015", "1--2015", "29-2-2027"})
        EXPECT_FALSE(GiftClock::Parse(bad, '-', true, d)) << bad;
    EXPECT_TRUE(GiftClock::Parse("29-2-2028", '-', true, d));
    // Saturday is 6 in this numbering.
    EXPECT_EQ(GiftClock::Weekday({2027, 1, 30}), 6);
    // From a Sunday the next Monday is one day on, from a Saturday two, so both days give the same
    // date.
    EXPECT_EQ(DialogSpecialGift::NextMonday({2026, 12, 27}), "28-12-2026");
    EXPECT_EQ(DialogSpecialGift::NextMonday({2026, 12, 26}), "28-12-2026");
}

TEST_F(GiftTest, AStoredWeekendDateThatCannotBeReadCountsAsTheDefault)
{
    // Text that is no date must not lock the gift for good: on a Saturday it is still available.
    PlayerPrefs::SetString(DialogSpecialGift::key, "next week");
    GiftClock::fixedToday = "2027-01-30";
    BuildMap();
    EXPECT_TRUE(DialogSpecialGift::Current()->isAvailable);
}


} // namespace
