#pragma once
#include <optional>
#include <string>
#include <string_view>

// The calendar arithmetic shared by reading and writing date texts (internal to model/). Dates are
// proleptic Gregorian; no time zone takes part, so a wall-clock time that a daylight-saving change
// skips is still a time of that day.

struct WDateFields {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
};

inline constexpr int DATE_FIRST_YEAR = 1970;
inline constexpr int DATE_LAST_YEAR = 9999;

// True when the fields name an existing day of the years DATE_FIRST_YEAR..DATE_LAST_YEAR and a
// time 00:00..23:59.
bool IsRealDate(const WDateFields& date);
// 0 Sunday .. 6 Saturday; `date` must be real.
int Weekday(const WDateFields& date);
// The stored form; `date` must be real.
std::string StoredDateText(const WDateFields& date);
// The fields of a valid stored text, else nullopt.
std::optional<WDateFields> ReadStoredDate(std::string_view stored);
