#pragma once
#include <string>
#include <string_view>

// How the date order setting arranges the numbers of a numeric date.
enum class DateOrder { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };

// The international settings that date, time and measurement texts follow. A plain record: the
// platform layer fills it from the system locale and the [intl] overrides; the model only reads it.
// The defaults are those of a US-English system (short date "M/d/yy", twelve-hour clock).
struct WIntlSettings {
    // Measurement display.
    int digits = 2;            // iDigits: decimals shown
    bool leadingZero = false;  // iLZero: a zero integer part is written
    std::string decimal = "."; // sDecimal: its first byte is the decimal separator

    // Dates, derived from the short date pattern (ApplyShortDatePattern).
    DateOrder dateOrder = DateOrder::MonthDayYear;
    std::string dateSeparator = "/";
    bool fourDigitYears = false;
    bool dayLeadingZero = false;
    bool monthLeadingZero = false;

    // Times.
    bool twentyFourHour = false;  // iTime 1
    bool hourLeadingZero = false; // iTLZero
    std::string timeSeparator = ":";
    std::string amMark = "AM"; // s1159: before noon; may be empty
    std::string pmMark = "PM"; // s2359: after noon; may be empty
};

// Sets the five date fields from a short date pattern such as "M/d/yy" or "dd.MM.yyyy". Letters are
// case-sensitive (M month, d day, y year). The order is that of the first of them to occur (month
// first when none does); the separator is the first byte that is none of them ("/" when there is
// none); years have four digits when the pattern holds exactly four y; days and months get a
// leading zero unless their letter occurs exactly once.
void ApplyShortDatePattern(std::string_view pattern, WIntlSettings& intl);
