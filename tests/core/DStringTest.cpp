/*
 * Pins down money grouping, the minute and second display, and the unit of the clock, using fixed
 * examples and a time check bracketed by two readings.
 */
#include "core/DString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>

namespace {

TEST(DStringTest, MoneyGetsACommaEveryThreeDigits)
{
    struct Case {
        std::int64_t number;
        const char* text;
    };
    // The minus sign takes no part in the grouping: -123 stays without a comma, while -1234
    // becomes -1,234.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-123, "-123"},
        {-1234, "-1,234"},
        {-1000000, "-1,000,000"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
    };
    for (const Case& c : cases) EXPECT_EQ(DString::ConvertString(c.number), c.text) << c.number;

    EXPECT_EQ(DString::ConvertToMoneyString("1000000"), "1,000,000");
    EXPECT_EQ(DString::ConvertToMoneyString("12"), "12");
    EXPECT_EQ(DString::ConvertToMoneyString(""), "");
}

TEST(DStringTest, SecondsShowAsMinutesAndSeconds)
{
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut, not rounded (59.99 gives 00:59), minutes run on past 59 without an hour
    // part, and negative times show as zero.
    const Case cases[] = {
        {75, "01:15"}, {3600, "60:00"}, {9.7f, "00:09"}, {0, "00:00"}, {59.99f, "00:59"},
        {600, "10:00"}, {6000, "100:00"}, {-3, "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(DString::ConvertSecondsToMinute(c.seconds), c.text) << c.seconds;
}

TEST(DStringTest, TimeNowIsUnixSeconds)
{
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = DString::GetTimeNow();
    const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_GE(now, before);
    // One second of slack is allowed above the later reading, but none below the earlier one.
    EXPECT_LE(now, after + 1);
}

} // namespace
