// The calendar clock: fixed for repeatable runs, moving with the frames played, jumping
// for time away; real again after a reset.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Time.h"

using engine::Time;

TEST(TimeTest, AFixedCalendarClockMovesWithTheFramesAndJumpsForTimeAway)
{
    Time::Reset();
    for (int i = 0; i < 30; ++i) Time::Advance(0.1f);  // before the fix: not counted
    Time::FixUnixClock(1'799'064'000);
    EXPECT_EQ(Time::UnixSeconds(), 1'799'064'000);
    for (int i = 0; i < 25; ++i) Time::Advance(0.1f);
    EXPECT_EQ(Time::UnixSeconds(), 1'799'064'002) << "whole seconds played since the fix";
    Time::AdvanceUnixClock(600);
    EXPECT_EQ(Time::UnixSeconds(), 1'799'064'602);

    Time::Reset();
    const auto real = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    EXPECT_NEAR(static_cast<double>(Time::UnixSeconds()), static_cast<double>(real), 2.0);
    Time::AdvanceUnixClock(600);  // a real clock cannot be moved
    EXPECT_NEAR(static_cast<double>(Time::UnixSeconds()), static_cast<double>(real), 2.0);
}
