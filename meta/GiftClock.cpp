/*
 * Turns dates into day counts and back, so they can be compared, shifted and given a weekday with
 * integer arithmetic. Today prefers fixedToday if it parses, then the today function, then the
 * system's local time.
 */
#include "meta/GiftClock.h"

#include <ctime>
#include <vector>

GiftClock::Date GiftClock::Today()
{
    Date fixed;
    if (!fixedToday.empty() && Parse(fixedToday, '-', false, fixed)) return fixed;
    if (today) return today();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Civil-calendar arithmetic on the proleptic Gregorian calendar (H. Hinnant's algorithms).
long long GiftClock::DayNumber(const Date& date)
{
    // Years start in March here, which puts the leap day last; January and February count to the
    // year before.
    const long long y = date.year - (date.month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (date.month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + date.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes 1970-01-01 day 0.
    return era * 146097 + doe - 719468;
}

GiftClock::Date GiftClock::FromDayNumber(long long days)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return Date{year, month, day};
}

int GiftClock::DayOfYear(const Date& date)
{
    return static_cast<int>(DayNumber(date) - DayNumber(Date{date.year, 1, 1})) + 1;
}

int GiftClock::Weekday(const Date& date)
{
    // 1970-01-01 was a Thursday.
    const long long d = DayNumber(date);
    // The remainder is negative for days before 1970, so 7 is added first; day 0 gives 4,
    // Thursday.
    return static_cast<int>(((d % 7) + 7 + 4) % 7);
}

bool GiftClock::Parse(const std::string& text, char separator, bool dayFirst, Date& out)
{
    std::vector<int> parts;
    std::string current;
    // The extra separator closes the last number in the same branch as the others.
    for (char c : text + separator) {
        if (c == separator) {
            // Five digits at most keep std::stoi within int; an empty part, as in "1--2016", is
            // refused.
            if (current.empty() || current.size() > 5) return false;
            parts.push_back(std::stoi(current));
            current.clear();
        } else if (c >= '0' && c <= '9') {
            current += c;
        } else {
            return false;
        }
    }
    if (parts.size() != 3) return false;
    Date d = dayFirst ? Date{parts[2], parts[1], parts[0]} : Date{parts[0], parts[1], parts[2]};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.year < 1) return false;
    // A day the month lacks (31 April) is not a date.
    const Date back = FromDayNumber(DayNumber(d));
    // 31 April comes back as 1 May and is refused; out is written only on success.
    if (back.day != d.day || back.month != d.month) return false;
    out = d;
    return true;
}
