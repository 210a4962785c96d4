/*
 * Derives the date order, separator, year length and leading zeros from a short date pattern by
 * finding and counting its M, d and y letters.
 */
#include "intl_settings.h"

#include <algorithm>

void ApplyShortDatePattern(std::string_view pattern, WIntlSettings& intl)
{
    const auto isDateLetter = [](char c) { return c == 'M' || c == 'd' || c == 'y'; };

    const auto first = std::find_if(pattern.begin(), pattern.end(), isDateLetter);
    intl.dateOrder = DateOrder::MonthDayYear;
    if (first != pattern.end() && *first == 'd')
        intl.dateOrder = DateOrder::DayMonthYear;
    else if (first != pattern.end() && *first == 'y')
        intl.dateOrder = DateOrder::YearMonthDay;

    const auto separator = std::find_if_not(pattern.begin(), pattern.end(), isDateLetter);
    // Only one byte is kept, so "d. M. yyyy" gives "." without the space.
    intl.dateSeparator = separator == pattern.end() ? std::string("/") : std::string(1, *separator);

    intl.fourDigitYears = std::count(pattern.begin(), pattern.end(), 'y') == 4;
    // A count of 0 also turns the leading zero on.
    intl.dayLeadingZero = std::count(pattern.begin(), pattern.end(), 'd') != 1;
    intl.monthLeadingZero = std::count(pattern.begin(), pattern.end(), 'M') != 1;
}
