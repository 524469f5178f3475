#pragma once
// The calendar the gifts go by: the device's local date, or a date a test puts in its place.
#include <functional>
#include <string>

class GiftClock {
public:
    struct Date {
        int year = 1970;
        int month = 1;  // 1-12
        int day = 1;    // 1-31
    };

    // Replaces the device's date while set (tests, fixtures).
    static inline std::function<Date()> today;
    // "" for the device's date, else the date given as "year-month-day".
    static inline std::string fixedToday;

    static Date Today();
    // Days since 1970-01-01.
    static long long DayNumber(const Date& date);
    static Date FromDayNumber(long long days);
    // 1-366.
    static int DayOfYear(const Date& date);
    // 0 Sunday ... 6 Saturday.
    static int Weekday(const Date& date);
    // "2015-2-9", also "2015-02-09"; false for anything else.
    static bool Parse(const std::string& text, char separator, bool dayFirst, Date& out);
};
