#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

struct WIntlSettings;

// Date and time texts of date/time fields and of the border's date stamp.
//
// The stored form is twelve ASCII digits YYYYMMDDhhmm of a local wall-clock time: 31 January 1994
// at 23:45 is "199401312345". It names no time zone and is never converted. Reading typed text and
// writing display text follow the international settings and the preferences passed in; nothing
// here reads the system locale, the clock (except DateStampText) or the time zone.

inline constexpr int DATE_STYLE_COUNT = 26; // display styles 1..26; 0 means the DateFormat preference
// The moment every style list shows: Monday 31 January 1994, 23:45.
inline constexpr std::string_view DATE_SAMPLE_TEXT = "199401312345";

// True when `stored` is twelve digits naming a real calendar day of the years 1970..9999 and a time
// 00:00..23:59. Only valid texts are formatted; anything else is shown as it stands.
bool IsValidDateText(std::string_view stored);

// Reads a date typed in any of the accepted forms ("31 jan 94", "Jan 31, 1994 9:05 pm",
// "1/31/94 23:45", numeric dates in the settings' date order) and returns its stored form, or
// nullopt when the text is not a date; the caller then keeps the field's previous text.
// A date without a time takes defaultHours:defaultMinutes. Years below 1000 have 1900 added
// (so "05" is 1905 and refused, "100" is 2000); a before-noon mark turns hour 12 into 0.
// A text that is a single run of twelve digits (with nothing else but separators around it) is
// accepted as those digits without any check, so "999999999999" is stored and shown unchanged.
// Never fails on odd bytes: everything but ASCII letters and digits only separates.
std::optional<std::string> ParseDateText(std::string_view typed, const WIntlSettings& intl, int defaultHours,
                                         int defaultMinutes);

// The display text of a stored date in `style` (1..DATE_STYLE_COUNT; 0 takes `dateFormat`, and a
// style still outside 1..26 is written as style 11). An invalid stored text is returned unchanged.
std::string FormatDateText(std::string_view stored, int style, const WIntlSettings& intl, int dateFormat);

// The stored form of `moment` in the local time zone (the border's date/time text); empty when the
// local time lies outside 1970..9999 or the moment cannot be converted.
std::string DateStampText(std::time_t moment);
