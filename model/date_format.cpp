/*
 * Writes a stored date as display text in one of 26 numbered styles. FormatDateText reads the
 * stored form into fields and wraps them with the international settings in DatePieces, whose
 * small methods each give one piece, such as the day or the clock time. styleText joins these
 * pieces, choosing by the date order of the settings, and builds the compound styles by calling
 * itself for simpler ones.
 */
#include "date_text.h"

#include "date_calendar.h"
#include "intl_settings.h"

#include <array>

namespace {

// The English names of the C library's time formatting, whatever the locale.
constexpr std::array<const char*, 7> s_weekdayAbbrevs = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> s_monthAbbrevs = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> s_monthNames = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};

// Pads to two characters at most: 5 becomes "05", while 12 stays as it is.
std::string number(int value, bool twoDigits)
{
    std::string text = std::to_string(value);
    if (twoDigits && text.size() < 2)
        text.insert(0, 1, '0');
    return text;
}

// The pieces the styles are built from, for one moment and one set of settings.
class DatePieces {
public:
    // Keeps references only, so the date and the settings must outlive the object.
    DatePieces(const WDateFields& date, const WIntlSettings& intl) : m_date(date), m_intl(intl) {}

    std::string d() const { return number(m_date.day, m_intl.dayLeadingZero); }
    std::string m() const { return number(m_date.month, m_intl.monthLeadingZero); }
    std::string y4() const { return std::to_string(m_date.year); }
    // Always two digits, whatever the leading-zero settings: 2005 gives "05".
    std::string y2() const { return number(m_date.year % 100, true); }
    std::string yn() const { return m_intl.fourDigitYears ? y4() : y2(); }
    // The short year after a month name carries an apostrophe, so 2024 becomes '24, and cannot be
    // taken for a day.
    std::string yw() const { return m_intl.fourDigitYears ? y4() : y2().insert(0, 1, '\''); }
    // The month indexes the table directly, so it must be 1 to 12, as ReadStoredDate delivers for
    // a valid text.
    std::string b() const { return s_monthAbbrevs[m_date.month - 1]; }
    std::string bigB() const { return s_monthNames[m_date.month - 1]; }
    // Ends in a space, so the styles that start with a weekday append the rest directly.
    std::string w() const { return std::string(s_weekdayAbbrevs[Weekday(m_date)]) + ' '; }
    const std::string& sep() const { return m_intl.dateSeparator; }

    // Twelve-hour clocks write 13..23 less 12 but keep 0 and 12; the hour always takes two
    // characters, a leading zero or a space.
    std::string t() const
    {
        // With a twelve-hour clock, no leading zero and ":" as separator, 13:05 becomes " 1:05"
        // and five past midnight " 0:05", each followed by its mark if there is one.
        const bool twelve = !m_intl.twentyFourHour;
        const int hour = twelve && m_date.hour > 12 ? m_date.hour - 12 : m_date.hour;
        std::string text = number(hour, m_intl.hourLeadingZero);
        if (text.size() < 2)
            text.insert(0, 1, ' ');
        text += m_intl.timeSeparator + number(m_date.minute, true);
        // Chosen by the stored hour, not the reduced one, so 12:00 takes the pm mark; a 24-hour
        // clock shows neither mark.
        const std::string& mark = m_date.hour < 12 ? m_intl.amMark : m_intl.pmMark;
        if (twelve && !mark.empty())
            text += ' ' + mark;
        return text;
    }

    // The three orders of one style; the year-month-day form is the last argument.
    std::string byOrder(std::string mdy, std::string dmy, std::string ymd) const
    {
        // All three texts have been built by the time this picks one; a value outside the enum
        // falls through to month-day-year.
        switch (m_intl.dateOrder) {
        case DateOrder::MonthDayYear:
            return mdy;
        case DateOrder::DayMonthYear:
            return dmy;
        case DateOrder::YearMonthDay:
            return ymd;
        }
        return mdy;
    }

private:
    const WDateFields& m_date;
    const WIntlSettings& m_intl;
};

// Nested calls use fixed style numbers and end at a style that calls no other, at most three deep:
// 16 uses 10, which uses 9.
std::string styleText(const DatePieces& p, int style)
{
    const std::string& s = p.sep();
    switch (style) {
    case 1:
        return p.byOrder(p.m() + s + p.d() + s + p.yn(), p.d() + s + p.m() + s + p.yn(),
                         p.yn() + s + p.m() + s + p.d());
    case 2:
        // The time may begin with a padding space, so two spaces can meet here, as in "3/4/2024
        // 1:05 PM".
        return styleText(p, 1) + ' ' + p.t();
    case 3:
        return p.byOrder(p.bigB() + ' ' + p.d() + ", " + p.y4(), p.d() + ' ' + p.bigB() + ' ' + p.y4(),
                         p.y4() + ' ' + p.bigB() + ' ' + p.d());
    case 4:
        return styleText(p, 3) + ' ' + p.t();
    case 5:
        // Without a year, the year-month-day order reads as month then day; styles 8 and 22 do the
        // same.
        return p.byOrder(p.b() + ' ' + p.d(), p.d() + ' ' + p.b(), p.b() + ' ' + p.d());
    case 6:
        return styleText(p, 5) + ' ' + p.t();
    case 7:
        return p.byOrder(p.b() + ' ' + p.d() + ' ' + p.yw(), p.d() + ' ' + p.b() + ' ' + p.yw(),
                         p.yw() + ' ' + p.b() + ' ' + p.d());
    case 8:
        return p.byOrder(p.bigB() + ' ' + p.d(), p.d() + ' ' + p.bigB(), p.bigB() + ' ' + p.d());
    case 9:
        // The day comes first for month-day-year settings too; only the year-first order differs.
        return p.byOrder(p.d() + '-' + p.b() + '-' + p.yn(), p.d() + '-' + p.b() + '-' + p.yn(),
                         p.yn() + '-' + p.b() + '-' + p.d());
    case 10:
        return styleText(p, 9) + ' ' + p.t();
    case 11:
        return p.w() + styleText(p, 1);
    case 12:
        return p.w() + styleText(p, 2);
    case 13:
        return p.w() + styleText(p, 7);
    case 14:
        return p.w() + styleText(p, 5);
    case 15:
        return p.w() + styleText(p, 9);
    case 16:
        return p.w() + styleText(p, 10);
    case 17:
        return p.w() + styleText(p, 22);
    case 18:
        return p.w() + p.d();
    case 19:
        return p.w() + p.t();
    case 20:
        // With the day left out, the first two orders coincide.
        return p.byOrder(p.b() + ' ' + p.yw(), p.b() + ' ' + p.yw(), p.yw() + ' ' + p.b());
    case 21:
        return p.byOrder(p.m() + s + p.yn(), p.m() + s + p.yn(), p.yn() + s + p.m());
    case 22:
        return p.byOrder(p.m() + s + p.d(), p.d() + s + p.m(), p.m() + s + p.d());
    case 23:
        return p.d();
    case 24:
        return p.t();
    case 25:
        return p.bigB();
    case 26:
        return p.b();
    default:
        // Any other number, including a 0 that came in as dateFormat, shows the weekday and the
        // numeric date.
        return styleText(p, 11);
    }
}

} // namespace

std::string FormatDateText(std::string_view stored, int style, const WIntlSettings& intl, int dateFormat)
{
    // Text that is not a valid stored date, an empty one included, is returned unchanged.
    const std::optional<WDateFields> date = ReadStoredDate(stored);
    if (!date)
        return std::string(stored);
    // Style 0 stands for the caller's dateFormat. The DatePieces temporary lasts until styleText
    // returns, and the date it refers to is a local that outlives it.
    return styleText(DatePieces(*date, intl), style == 0 ? dateFormat : style);
}
