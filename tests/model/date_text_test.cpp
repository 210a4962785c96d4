/*
 * Tests the conversions between dates as typed, stored and shown. The stored form is twelve
 * digits, year, month, day, hour and minute, so 199401312345 is 31 January 1994, 23:45.
 * ParseDateText turns typed text into it, FormatDateText writes it in a numbered style, and
 * DateStampText makes it from a time in seconds. A WIntlSettings, filled from a date pattern by
 * ApplyShortDatePattern, steers both reading and writing, and a round trip test ties the two
 * together.
 */
#include "model/date_text.h"

#include "model/intl_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

constexpr int DEFAULT_HOURS = 8;
constexpr int DEFAULT_MINUTES = 0;

WIntlSettings WithPattern(const char* pattern)
{
    // Each call starts from default settings, so the clock and the marks are for the caller to
    // change afterwards.
    WIntlSettings intl;
    ApplyShortDatePattern(pattern, intl);
    return intl;
}

std::optional<std::string> Parse(std::string_view typed, const WIntlSettings& intl = {})
{
    // The default time of 8:00 is used where the text has no time of its own, which is why so many
    // expected values end in 0800.
    return ParseDateText(typed, intl, DEFAULT_HOURS, DEFAULT_MINUTES);
}

struct ParseCase {
    const char* name;
    // A std::string, so that rows can hold bytes outside ASCII as well as plain text.
    std::string typed;
    std::optional<std::string> stored; // nullopt: not a date
};

void ExpectParses(const ParseCase* begin, const ParseCase* end, const WIntlSettings& intl)
{
    for (const ParseCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        EXPECT_EQ(Parse(c->typed, intl), c->stored);
    }
}

} // namespace

// Rows in the US-English settings (month-day-year, marks AM/PM) with the default time 8:00.
TEST(ParseDateText, ReadsTheAcceptedFormsInMonthDayYearOrder)
{
    // An afternoon mark adds 12 only to hours below 12: 9 pm is 21, while 12:30 pm and 13:00 pm
    // keep their hour; 12 with a morning mark becomes 0. Month words are matched as beginnings of
    // the English names, first match in calendar order, so "ma" is March and not May. Twelve
    // digits on their own pass through unchecked, even 999999999999. The literal with \xA0 is
    // split because the digits 94 would otherwise be read as part of the hex escape.
    const ParseCase cases[] = {
        {"dayMonthWordYear", "31 jan 94", "199401310800"},
        {"monthWordFirstWithTime", "Jan 31, 1994 9:05 pm", "199401312105"},
        {"numeric", "1/31/94", "199401310800"},
        {"numericTwentyFourHour", "1/31/94 23:45", "199401312345"},
        {"afterNoonMark", "1/31/94 11:45 PM", "199401312345"},
        {"markWithoutSpace", "1/31/94 11:45pm", "199401312345"},
        {"markInMixedCase", "1/31/94 11:45 pM", "199401312345"},
        {"hourOnly", "1/31/94 9", "199401310900"},
        {"hourOnlyAfterNoon", "1/31/94 9 pm", "199401312100"},
        {"noonAfterNoonMark", "1/31/94 12:30 pm", "199401311230"},
        {"noonBeforeNoonMarkIsMidnight", "1/31/94 12:30 am", "199401310030"},
        {"zeroBeforeNoonMark", "1/31/94 0:30 am", "199401310030"},
        {"afterNoonMarkOnLateHour", "1/31/94 13:00 pm", "199401311300"},
        {"monthWordLast", "1994 5 jan", "199401050800"},
        {"monthWordShortestPrefix", "ma 3 94", "199403030800"},
        {"juIsJune", "ju 1 94", "199406010800"},
        {"fullMonthName", "September 9, 1999", "199909090800"},
        {"foreignSpellingStillAPrefix", "31. Januar 1994", "199401310800"},
        {"trailingAndLeadingSpaces", "   1/31/94   ", "199401310800"},
        {"otherSeparators", "1.31-94", "199401310800"},
        {"nonAsciiSeparates",
         "31\xE9jan\xA0"
         "94",
         "199401310800"},
        {"leapDay", "2/29/96", "199602290800"},
        {"leapDayOfCentury400", "2/29/2000", "200002290800"},
        {"twelveDigitsTakenAsStored", "199401312345", "199401312345"},
        {"twelveNinesTakenUnchecked", "999999999999", "999999999999"},
        {"twelveDigitsBetweenSeparators", " (199401312345) ", "199401312345"},
        {"weekdayWord", "Mon 1/31/94", std::nullopt},
        {"markWithoutTime", "1/31/94 PM", std::nullopt},
        {"timeWithoutDate", "11:45", std::nullopt},
        {"yearMonthDayInWrongOrder", "1994-01-31", std::nullopt},
        {"thirtiethFebruary", "2/30/94", std::nullopt},
        {"thirtyFirstApril", "4/31/94", std::nullopt},
        {"leapDayOfOrdinaryYear", "2/29/94", std::nullopt},
        {"leapDayOfCentury", "2/29/2100", std::nullopt},
        {"dayZero", "1/0/94", std::nullopt},
        {"monthThirteen", "13/1/94", std::nullopt},
        {"hour24", "1/31/94 24:00", std::nullopt},
        {"minute60", "1/31/94 23:60", std::nullopt},
        {"sixTokens", "1/31/94 1 2 3", std::nullopt},
        {"fiveDigitNumber", "1/31/01994", std::nullopt},
        {"unknownWord", "1/31/94 noon", std::nullopt},
        {"elevenDigits", "19940131234", std::nullopt},
        {"twelveLetters", "abcdefghijkl", std::nullopt},
        {"empty", "", std::nullopt},
        {"spacesOnly", "     ", std::nullopt},
        {"markOnly", "pm", std::nullopt},
        {"nonAsciiOnly", "\xFF\xFE\x80", std::nullopt},
    };
    // The order is not guessed from the values: with month-day-year settings 13/1/94 fails as
    // month 13 and is not tried again as 13 January.
    ExpectParses(std::begin(cases), std::end(cases), WIntlSettings{});
}

// Two-digit years are 1900 plus the number; years run from 1970 to 9999.
TEST(ParseDateText, YearLimitsAndTwoDigitYears)
{
    // The 1900 is added to three-digit years too, so 100 is 2000 and 999 is 2899, while 1000 is
    // taken as written and refused as too early. The year 05 means 1905 and is refused as well;
    // 2005 needs all four digits.
    const ParseCase cases[] = {
        {"twoDigitYear", "1/1/94", "199401010800"},
        {"twoDigitYearBefore1970", "1/1/05", std::nullopt},
        {"fourDigitYear2005", "1/1/2005", "200501010800"},
        {"threeDigitYear100Is2000", "1/1/100", "200001010800"},
        {"threeDigitYear999Is2899", "1/1/999", "289901010800"},
        {"firstYear", "1/1/1970 0:00", "197001010000"},
        {"lastDayBeforeFirstYear", "12/31/1969 23:59", std::nullopt},
        {"past2038", "1/19/2038 3:15", "203801190315"},
        {"lastMinute", "12/31/9999 23:59", "999912312359"},
        {"yearOneThousand", "1/1/1000", std::nullopt},
    };
    ExpectParses(std::begin(cases), std::end(cases), WIntlSettings{});
}

TEST(ParseDateText, NumericDatesFollowTheDateOrder)
{
    // The typed separators need not be those of the pattern: slashes are accepted although the
    // settings use dots. A month word settles which part is the month, so "jan 31 94" is read even
    // where the day is expected first.
    const ParseCase dayMonthYear[] = {
        {"numeric", "31/1/94", "199401310800"},
        {"monthFirstRefused", "1/31/94", std::nullopt},
        {"monthWordSecond", "31 jan 94", "199401310800"},
        {"monthWordFirst", "jan 31 94", "199401310800"},
    };
    ExpectParses(std::begin(dayMonthYear), std::end(dayMonthYear), WithPattern("dd.MM.yyyy"));

    // With the year first, 1/31/94 would mean month 31 of 1901 and is refused. Where the month is
    // a word, the two numbers here are year and then day, whether the word stands between them or
    // after them.
    const ParseCase yearMonthDay[] = {
        {"numeric", "1994-01-31", "199401310800"},          {"twoDigitYear", "94/1/31", "199401310800"},
        {"monthWordSecond", "1994 jan 31", "199401310800"}, {"monthWordLast", "1994 31 jan", "199401310800"},
        {"monthDayYearRefused", "1/31/94", std::nullopt},
    };
    ExpectParses(std::begin(yearMonthDay), std::end(yearMonthDay), WithPattern("yyyy-MM-dd"));
}

TEST(ParseDateText, TimeMarksAndDefaultTimeComeFromTheSettings)
{
    WIntlSettings intl;
    intl.amMark = "vorm";
    intl.pmMark = "nachm";
    EXPECT_EQ(Parse("1/31/94 9:05 nachm", intl), "199401312105");
    EXPECT_EQ(Parse("1/31/94 9:05 vorm", intl), "199401310905");
    EXPECT_EQ(Parse("1/31/94 9:05 pm", intl), std::nullopt) << "pm is no mark here, only an unknown word";

    // Without marks a time is still read, by the 24-hour clock. The word "nachm" has now become an
    // unknown word, and one such word makes the whole text invalid.
    intl.amMark.clear();
    intl.pmMark.clear();
    EXPECT_EQ(Parse("1/31/94 9:05", intl), "199401310905") << "empty marks are never matched";
    EXPECT_EQ(Parse("1/31/94 9:05 nachm", intl), std::nullopt);

    EXPECT_EQ(ParseDateText("31 jan 94", WIntlSettings{}, 17, 30), "199401311730");
    // The default time has to pass the same range check as a typed one. In the next line the typed
    // 10:15 takes precedence over the default 17:30.
    EXPECT_EQ(ParseDateText("31 jan 94", WIntlSettings{}, 24, 0), std::nullopt) << "a default out of range";
    EXPECT_EQ(ParseDateText("31 jan 94 10:15", WIntlSettings{}, 17, 30), "199401311015");
}

TEST(ParseDateText, VeryLongTextIsRefusedOrReadWithoutCrashing)
{
    // A single long word, number or run of separators must not overflow anything. Separators
    // before and after a date are skipped however many there are, so those two texts are still
    // read as dates.
    EXPECT_EQ(Parse(std::string(100000, 'a')), std::nullopt);
    EXPECT_EQ(Parse(std::string(100000, '9')), std::nullopt);
    EXPECT_EQ(Parse(std::string(100000, '\x80')), std::nullopt);
    EXPECT_EQ(Parse("1/31/94" + std::string(100000, ' ')), "199401310800");
    EXPECT_EQ(Parse(std::string(100000, '/') + "1/31/94"), "199401310800");
    // Ten thousand separate numbers, far more than a date and a time can have, must be refused
    // without being stored beyond the space for them.
    std::string manyTokens;
    for (int i = 0; i < 10000; ++i)
        manyTokens += "1 ";
    EXPECT_EQ(Parse(manyTokens), std::nullopt);
}

// The sample moment of the style lists in the US-English settings; rows 1-3, 5, 7-9, 11, 13, 14 and
// 17-26 are the worked examples, the others follow from their composition.
TEST(FormatDateText, WritesTheSampleMomentInEveryStyle)
{
    // The index is the style number, so slot 0 is only a filler. A new style needs a row here: the
    // array grows with DATE_STYLE_COUNT, and a slot left out would be a null pointer, which must
    // not be compared with a string.
    const char* const expected[DATE_STYLE_COUNT + 1] = {
        nullptr,
        "1/31/94",
        "1/31/94 11:45 PM",
        "January 31, 1994",
        "January 31, 1994 11:45 PM",
        "Jan 31",
        "Jan 31 11:45 PM",
        "Jan 31 '94",
        "January 31",
        "31-Jan-94",
        "31-Jan-94 11:45 PM",
        "Mon 1/31/94",
        "Mon 1/31/94 11:45 PM",
        "Mon Jan 31 '94",
        "Mon Jan 31",
        "Mon 31-Jan-94",
        "Mon 31-Jan-94 11:45 PM",
        "Mon 1/31",
        "Mon 31",
        "Mon 11:45 PM",
        "Jan '94",
        "1/94",
        "1/31",
        "31",
        "11:45 PM",
        "January",
        "Jan",
    };
    for (int style = 1; style <= DATE_STYLE_COUNT; ++style) {
        SCOPED_TRACE(style);
        EXPECT_EQ(FormatDateText(DATE_SAMPLE_TEXT, style, WIntlSettings{}, 1), expected[style]);
    }
}

// 7 March 2005 09:05, a Monday, with leading zeros, four-digit years and the 24-hour clock.
TEST(FormatDateText, FollowsTheDateOrderAndSeparator)
{
    struct Case {
        int style;
        const char* dayMonthYear; // "dd.MM.yyyy"
        const char* yearMonthDay; // "yyyy-MM-dd"
    };
    // With the year first, the month also comes before the day in styles without a year: style 5
    // gives "Mar 07". Style 9 keeps its hyphens even where the date separator is a dot, whereas
    // styles 17, 21 and 22 use the separator of the settings.
    const Case cases[] = {
        {1, "07.03.2005", "2005-03-07"},
        {2, "07.03.2005 09:05", "2005-03-07 09:05"},
        {3, "07 March 2005", "2005 March 07"},
        {5, "07 Mar", "Mar 07"},
        {7, "07 Mar 2005", "2005 Mar 07"},
        {8, "07 March", "March 07"},
        {9, "07-Mar-2005", "2005-Mar-07"},
        {13, "Mon 07 Mar 2005", "Mon 2005 Mar 07"},
        {17, "Mon 07.03", "Mon 03-07"},
        {20, "Mar 2005", "2005 Mar"},
        {21, "03.2005", "2005-03"},
        {22, "07.03", "03-07"},
        {23, "07", "07"},
    };
    WIntlSettings dmy = WithPattern("dd.MM.yyyy");
    WIntlSettings ymd = WithPattern("yyyy-MM-dd");
    for (WIntlSettings* intl : {&dmy, &ymd}) {
        // Set after the pattern has been applied. The leading zero is what makes the hour in style
        // 2 "09:05" instead of " 9:05".
        intl->twentyFourHour = true;
        intl->hourLeadingZero = true;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(FormatDateText("200503070905", c.style, dmy, 1), c.dayMonthYear);
        EXPECT_EQ(FormatDateText("200503070905", c.style, ymd, 1), c.yearMonthDay);
    }
}

TEST(FormatDateText, TimeTextFollowsClockLeadingZeroAndMarks)
{
    struct Case {
        const char* name;
        const char* stored;
        bool twentyFourHour;
        bool hourLeadingZero;
        const char* amMark;
        const char* expected;
    };
    // On the 12-hour clock midnight is written as 0 and not 12, noon stays 12, and 13 becomes 1.
    // Without a leading zero a one-digit hour is padded with a space, so the hour keeps two
    // places. The 24-hour clock writes no mark, and an empty mark also drops the space before it.
    const Case cases[] = {
        {"midnightTwelveHour", "199401310005", false, false, "AM", " 0:05 AM"},
        {"morningPadsWithSpace", "199401310905", false, false, "AM", " 9:05 AM"},
        {"morningLeadingZero", "199401310905", false, true, "AM", "09:05 AM"},
        {"lastBeforeNoon", "199401311159", false, false, "AM", "11:59 AM"},
        {"noonKeepsTwelve", "199401311205", false, false, "AM", "12:05 PM"},
        {"oneAfterNoon", "199401311305", false, false, "AM", " 1:05 PM"},
        {"emptyMarkWritesNothing", "199401310905", false, false, "", " 9:05"},
        {"midnightTwentyFour", "199401310005", true, false, "AM", " 0:05"},
        {"afternoonTwentyFour", "199401311305", true, true, "AM", "13:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WIntlSettings intl;
        intl.twentyFourHour = c.twentyFourHour;
        intl.hourLeadingZero = c.hourLeadingZero;
        intl.amMark = c.amMark;
        // Style 24 is the time alone, so the date settings play no part here.
        EXPECT_EQ(FormatDateText(c.stored, 24, intl, 1), c.expected);
    }
    WIntlSettings dotted;
    dotted.timeSeparator = ".";
    EXPECT_EQ(FormatDateText("199401312345", 24, dotted, 1), "11.45 PM");
}

TEST(FormatDateText, StyleZeroTakesThePreferenceAndOthersOutOfRangeAreStyle11)
{
    struct Case {
        int style;
        int dateFormat;
        const char* expected;
    };
    // A preference outside 1 to 26 is no more usable than such a style: 0 with preference 0 or 27
    // also ends at style 11, which writes "Mon 1/31/94". A valid style ignores the preference, as
    // 5 with 26 shows.
    const Case cases[] = {
        {0, 5, "Jan 31"},       {0, 26, "Jan"},         {5, 26, "Jan 31"},      {0, 0, "Mon 1/31/94"},
        {0, 27, "Mon 1/31/94"}, {27, 1, "Mon 1/31/94"}, {-1, 1, "Mon 1/31/94"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " with preference " << c.dateFormat);
        EXPECT_EQ(FormatDateText(DATE_SAMPLE_TEXT, c.style, WIntlSettings{}, c.dateFormat), c.expected);
    }
}

TEST(FormatDateText, InvalidStoredTextIsShownUnchanged)
{
    // Twelve characters are not enough: each must be a digit and the whole a real date and time
    // from 1970 on. The rows with a plus sign or a space matter because the usual number
    // conversions accept both. 2100 is no leap year, so its 29 February is refused.
    const char* const invalid[] = {
        "",
        "31 jan 94",
        "99401312345",   // eleven digits
        "1994013123450", // thirteen
        "999999999999",
        "196912312359",
        "199400310000",
        "199413010000",
        "199401000000",
        "199402300000",
        "199404310000",
        "210002290000",
        "199401312400",
        "199401312360",
        "+99401312345",
        " 99401312345",
        "1994013123 5",
        "19940131234\xFF",
    };
    for (const char* stored : invalid) {
        SCOPED_TRACE(stored);
        EXPECT_FALSE(IsValidDateText(stored));
        EXPECT_EQ(FormatDateText(stored, 12, WIntlSettings{}, 1), stored);
    }
    // Valid texts at the limits: the first minute of 1970, the leap day of 2000, a year divisible
    // by 400, and the last minute of 9999, whose year is cut to '99.
    EXPECT_EQ(FormatDateText("197001010000", 12, WIntlSettings{}, 1), "Thu 1/1/70  0:00 AM");
    EXPECT_EQ(FormatDateText("200002291200", 12, WIntlSettings{}, 1), "Tue 2/29/00 12:00 PM");
    EXPECT_EQ(FormatDateText("999912312359", 13, WIntlSettings{}, 1), "Fri Dec 31 '99");
}

// The editing form is style 2: what it shows must read back as the same moment. With two-digit
// years only 1970..1999 survive the trip (a two-digit year is 1900 plus the number).
TEST(DateTextRoundTrip, EditingFormReadsBackToTheSameStoredText)
{
    struct Settings {
        const char* name;
        const char* pattern;
        bool twentyFourHour;
        // The last year whose shown form still reads back as itself. With two digits 2000 would
        // show as 00 and be read as 1900, which is refused, and 9999 would come back as 1999.
        int lastYear;
    };
    const Settings settings[] = {
        {"usEnglish", "M/d/yy", false, 1999},
        {"dayFirstFourDigits", "dd.MM.yyyy", true, 9999},
        {"yearFirstFourDigits", "yyyy-MM-dd", false, 9999},
        {"dayFirstTwoDigits", "d/M/yy", false, 1999},
    };
    // Several of these are the turning points of the 12-hour clock. Noon, for instance, is shown
    // as 12:00 PM and must not have 12 added again when read back.
    const char* const moments[] = {"197001010000", "199401312345", "199612311200", "199902281159",
                                   "200002290030", "203801190314", "999912312359"};
    for (const Settings& s : settings) {
        WIntlSettings intl = WithPattern(s.pattern);
        intl.twentyFourHour = s.twentyFourHour;
        for (const char* stored : moments) {
            // The first four characters are the year. Moments beyond the limit of these settings
            // are skipped, since they cannot survive the trip.
            if (std::stoi(std::string(stored, 4)) > s.lastYear)
                continue;
            const std::string shown = FormatDateText(stored, 2, intl, 1);
            SCOPED_TRACE(testing::Message() << s.name << ": " << shown);
            EXPECT_EQ(Parse(shown, intl), stored);
        }
    }
}

TEST(ApplyShortDatePattern, DerivesOrderSeparatorYearsAndLeadingZeros)
{
    struct Case {
        const char* pattern;
        DateOrder order;
        const char* separator;
        bool fourDigitYears;
        bool dayLeadingZero;
        bool monthLeadingZero;
    };
    // The letter that comes first decides the order. Three y are not enough for four-digit years,
    // and a single d or M turns its leading zero off. An empty pattern is not the same as M/d/yy:
    // it gives the same order and separator but leaves both leading zeros on.
    const Case cases[] = {
        {"M/d/yy", DateOrder::MonthDayYear, "/", false, false, false},
        {"MM/dd/yyyy", DateOrder::MonthDayYear, "/", true, true, true},
        {"dd.MM.yyyy", DateOrder::DayMonthYear, ".", true, true, true},
        {"d-M-yy", DateOrder::DayMonthYear, "-", false, false, false},
        {"yyyy-MM-dd", DateOrder::YearMonthDay, "-", true, true, true},
        {"yyy.M.d", DateOrder::YearMonthDay, ".", false, false, false},
        {"", DateOrder::MonthDayYear, "/", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        WIntlSettings intl = WithPattern(c.pattern);
        EXPECT_EQ(intl.dateOrder, c.order);
        EXPECT_EQ(intl.dateSeparator, c.separator);
        EXPECT_EQ(intl.fourDigitYears, c.fourDigitYears);
        EXPECT_EQ(intl.dayLeadingZero, c.dayLeadingZero);
        EXPECT_EQ(intl.monthLeadingZero, c.monthLeadingZero);
    }
}

TEST(DateStampText, WritesTheLocalWallClock)
{
    const char* oldTz = std::getenv("TZ");
    // Copied at once, because setenv may overwrite or free the string that getenv returned.
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC0", 1);
    // Makes the C library take up the changed TZ; setting the variable alone need not affect local
    // time conversions.
    tzset();
    EXPECT_EQ(DateStampText(760059900), "199401312345");
    EXPECT_EQ(DateStampText(253402300740), "999912312359");
    EXPECT_EQ(DateStampText(-1), "") << "before 1970 there is no stored form";
    setenv("TZ", "EST5", 1);
    tzset();
    // EST5 is five hours behind UTC, so the same moment as above, 23:45, is stored as 18:45.
    EXPECT_EQ(DateStampText(760059900), "199401311845");
    // The zone applies to the whole process, so later tests would see it too. A variable that was
    // not set is removed and not set to an empty text, which could select a different zone. The
    // checks above are EXPECT and not ASSERT, so that this is reached even after one of them
    // fails.
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
