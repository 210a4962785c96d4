/*
 * Checks calendar dates and converts them to and from the stored twelve-digit text. IsRealDate is
 * the gate: ReadStoredDate and DateStampText call it before handing a date on, while Weekday and
 * StoredDateText merely assert it, so their callers must have checked. The calendar arithmetic
 * relies on the ranges this gate sets.
 */
#include "date_text.h"

#include "date_calendar.h"

#include <cassert>
#include <cstdio>

namespace {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int s_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The index needs a month in 1..12, which IsRealDate tests before it calls here.
    return month == 2 && isLeapYear(year) ? 29 : s_days[month - 1];
}

// Days since 1 January 1970 (Hinnant's days_from_civil, shifted so March starts the year).
long daysSinceEpoch(int year, int month, int day)
{
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400; // y >= 1969, so no negative division
    const int yearOfEra = y - era * 400;
    // With March as month 0, the division gives the days before a month: (153 + 2) / 5 = 31 for
    // April, (306 + 2) / 5 = 61 for May. A leap day then falls at the very end of the year.
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1 January 1970 the era is 4 and dayOfEra is 135080, so 584388 + 135080 - 719468 = 0.
    return static_cast<long>(era) * 146097 + dayOfEra - 719468;
}

// The value of `count` ASCII digits at `text`, or -1 when one of them is no digit.
int readDigits(std::string_view text, std::size_t pos, std::size_t count)
{
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

bool IsRealDate(const WDateFields& date)
{
    if (date.year < DATE_FIRST_YEAR || date.year > DATE_LAST_YEAR || date.month < 1 || date.month > 12)
        return false;
    if (date.day < 1 || date.day > daysInMonth(date.year, date.month))
        return false;
    return date.hour >= 0 && date.hour <= 23 && date.minute >= 0 && date.minute <= 59;
}

// Sunday is 0. For 31 January 1994 the day number is 8796, and (8796 + 4) % 7 = 1, a Monday.
int Weekday(const WDateFields& date)
{
    assert(IsRealDate(date) && "weekday of an impossible date");
    // 1 January 1970 was a Thursday.
    return static_cast<int>((daysSinceEpoch(date.year, date.month, date.day) + 4) % 7);
}

std::string StoredDateText(const WDateFields& date)
{
    assert(IsRealDate(date) && "only real dates have a stored form");
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", date.year, date.month, date.day, date.hour,
                  date.minute);
    return text;
}

std::optional<WDateFields> ReadStoredDate(std::string_view stored)
{
    if (stored.size() != 12)
        return std::nullopt;
    // A -1 from readDigits lies below the lower limit of each field, so the check that follows
    // refuses it.
    const WDateFields date{readDigits(stored, 0, 4), readDigits(stored, 4, 2), readDigits(stored, 6, 2),
                           readDigits(stored, 8, 2), readDigits(stored, 10, 2)};
    if (!IsRealDate(date))
        return std::nullopt;
    return date;
}

bool IsValidDateText(std::string_view stored)
{
    return ReadStoredDate(stored).has_value();
}

std::string DateStampText(std::time_t moment)
{
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
        return {};
    const WDateFields date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min};
    // A clock outside 1970..9999 has no stored form; the border then shows no date.
    if (!IsRealDate(date))
        return {};
    return StoredDateText(date);
}
