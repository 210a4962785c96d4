/*
 * Turns typed date text into the stored twelve-digit form, or nullopt when it is no date.
 * ParseDateText strips trailing spaces and a noon mark, cuts the rest into runs with splitTokens,
 * and turns the runs into numbers through monthOfWord or smallNumber. The count of runs decides
 * whether there is a time; the place of a month name, or else the settings' date order, decides
 * which number is day, month and year. The mark has to go first, since its letters would otherwise
 * become a token.
 */
#include "date_text.h"

#include "date_calendar.h"
#include "intl_settings.h"

#include <array>

namespace {

// More tokens than the longest date ("31 jan 1994 9 05") never read as a date; splitting stops here.
constexpr std::size_t MAX_TOKENS = 10;

constexpr std::array<std::string_view, 12> s_monthNames = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december",
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() &&
           equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

// Maximal runs of ASCII letters or of digits; every other byte, non-ASCII ones included, separates.
std::size_t splitTokens(std::string_view text, std::array<std::string_view, MAX_TOKENS>& tokens)
{
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size() && count < MAX_TOKENS) {
        // The first character fixes the kind of the run, so a change of kind ends it even without
        // a separator: "31jan94" gives "31", "jan" and "94".
        const bool letters = isLetter(text[i]);
        if (!letters && !isDigit(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && (letters ? isLetter(text[i]) : isDigit(text[i])))
            ++i;
        tokens[count++] = text.substr(start, i - start);
    }
    return count;
}

// 1..12 when `word` begins a month name (tried in calendar order, so "ma" is March), else 0.
int monthOfWord(std::string_view word)
{
    for (std::size_t m = 0; m < s_monthNames.size(); ++m) {
        if (word.size() <= s_monthNames[m].size() &&
            equalsIgnoringCase(s_monthNames[m].substr(0, word.size()), word))
            return static_cast<int>(m) + 1;
    }
    return 0;
}

// The value of a run of at most four digits, else -1.
int smallNumber(std::string_view token)
{
    // A run is never empty and holds one kind of character, so its first character speaks for the
    // rest. Four digits keep the value within 9999.
    if (token.size() > 4 || !isDigit(token[0]))
        return -1;
    int value = 0;
    for (char c : token)
        value = value * 10 + (c - '0');
    return value;
}

enum class TimeMark { None, BeforeNoon, AfterNoon };

} // namespace

std::optional<std::string> ParseDateText(std::string_view typed, const WIntlSettings& intl, int defaultHours,
                                         int defaultMinutes)
{
    std::string_view text = typed;
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);

    TimeMark mark = TimeMark::None;
    // An empty mark is skipped because any text ends with it, which would put the time after noon.
    if (!intl.pmMark.empty() && endsWithIgnoringCase(text, intl.pmMark)) {
        mark = TimeMark::AfterNoon;
        text.remove_suffix(intl.pmMark.size());
    } else if (!intl.amMark.empty() && endsWithIgnoringCase(text, intl.amMark)) {
        mark = TimeMark::BeforeNoon;
        text.remove_suffix(intl.amMark.size());
    }

    std::array<std::string_view, MAX_TOKENS> tokens;
    const std::size_t n = splitTokens(text, tokens);
    if (n == 0)
        return std::nullopt;
    // Tested before the loop below, where smallNumber refuses a run of more than four digits.
    if (n == 1 && tokens[0].size() == 12 && isDigit(tokens[0][0]))
        return std::string(tokens[0]);

    std::array<int, MAX_TOKENS> numbers{};
    std::size_t monthAt = MAX_TOKENS; // none
    for (std::size_t i = 0; i < n; ++i) {
        // Only one of the first three tokens may be a month name. Any other word goes to
        // smallNumber and so refuses the whole text, as "mon" does in "mon 31 jan 94".
        if (i < 3 && monthAt == MAX_TOKENS && isLetter(tokens[i][0])) {
            if (const int month = monthOfWord(tokens[i]); month != 0) {
                numbers[i] = month;
                monthAt = i;
                continue;
            }
        }
        numbers[i] = smallNumber(tokens[i]);
        if (numbers[i] < 0)
            return std::nullopt;
    }

    WDateFields date;
    switch (n) {
    case 3:
        if (mark != TimeMark::None)
            return std::nullopt;
        date.hour = defaultHours;
        date.minute = defaultMinutes;
        break;
    case 4:
    case 5:
        date.hour = numbers[3];
        date.minute = n == 5 ? numbers[4] : 0;
        // Hour 12 is already noon and later hours are already on the 24-hour clock, so "9:05 pm"
        // becomes 21:05 while "12:30 pm" stays 12:30.
        if (mark == TimeMark::AfterNoon && date.hour < 12)
            date.hour += 12;
        // 12:30 AM is half past midnight, written back as " 0:30 AM".
        if (mark == TimeMark::BeforeNoon && date.hour == 12)
            date.hour = 0;
        break;
    default:
        return std::nullopt;
    }

    const int p1 = numbers[0], p2 = numbers[1], p3 = numbers[2];
    if (monthAt == 0) {
        date.month = p1, date.day = p2, date.year = p3;
    } else if (monthAt == 2) {
        date.year = p1, date.day = p2, date.month = p3;
    } else if (monthAt == 1) {
        // With the name in the middle, day and year stand on either side of it and only the date
        // order tells them apart: "31 jan 94" is read day first unless the order is year first.
        if (intl.dateOrder == DateOrder::YearMonthDay)
            date.year = p1, date.month = p2, date.day = p3;
        else
            date.day = p1, date.month = p2, date.year = p3;
    } else {
        switch (intl.dateOrder) {
        case DateOrder::MonthDayYear:
            date.month = p1, date.day = p2, date.year = p3;
            break;
        case DateOrder::DayMonthYear:
            date.day = p1, date.month = p2, date.year = p3;
            break;
        case DateOrder::YearMonthDay:
            date.year = p1, date.month = p2, date.day = p3;
            break;
        }
    }
    if (date.year < 1000)
        date.year += 1900;

    // Values such as month 13 or hour 99 can still get this far, and StoredDateText asserts a real
    // date.
    if (!IsRealDate(date))
        return std::nullopt;
    return StoredDateText(date);
}
