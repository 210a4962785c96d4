/*
 * Checks how number, time and date settings come from a QLocale, how the [intl] section of a
 * profile overrides them, and how changes to either source are reported. IntlFromLocale supplies a
 * full set and ApplyIntlSection then edits that set in place, so a setting the profile does not
 * name keeps the locale's value. The notifier test works on a real file in a temporary folder and
 * waits for the reports.
 */
#include "platform/intl.h"

#include "platform/profile.h"
#include "wait_for.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Expected values from the locales' own short formats: en_US "M/d/yy" and "h:mm AP", de_DE
// "dd.MM.yy" and "HH:mm", fi_FI "d.M.yyyy" and "H.mm".
TEST(Intl, FollowsTheLocale)
{
    struct Case {
        const char* locale;
        const char* decimal;
        bool twentyFourHour;
        // Independent of twentyFourHour: fi_FI shows 9.05 where de_DE shows 09:05, both on a
        // 24-hour clock.
        bool hourLeadingZero;
        const char* timeSeparator;
        DateOrder order;
        const char* dateSeparator;
        bool fourDigitYears;
        bool dayLeadingZero;
        int measure;
    };
    const Case cases[] = {
        {"en_US", ".", false, false, ":", DateOrder::MonthDayYear, "/", false, false, 1},
        {"de_DE", ",", true, true, ":", DateOrder::DayMonthYear, ".", false, true, 0},
        {"fi_FI", ",", true, false, ".", DateOrder::DayMonthYear, ".", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const SystemIntl intl = IntlFromLocale(QLocale(c.locale));
        const WIntlSettings& s = intl.settings;
        EXPECT_EQ(s.decimal, c.decimal);
        EXPECT_TRUE(s.leadingZero);
        EXPECT_EQ(s.twentyFourHour, c.twentyFourHour);
        EXPECT_EQ(s.hourLeadingZero, c.hourLeadingZero);
        EXPECT_EQ(s.timeSeparator, c.timeSeparator);
        EXPECT_EQ(s.dateOrder, c.order);
        EXPECT_EQ(s.dateSeparator, c.dateSeparator);
        EXPECT_EQ(s.fourDigitYears, c.fourDigitYears);
        EXPECT_EQ(s.dayLeadingZero, c.dayLeadingZero);
        EXPECT_EQ(intl.measure, c.measure);
    }
    const SystemIntl us = IntlFromLocale(QLocale("en_US"));
    EXPECT_EQ(us.settings.amMark, "AM");
    EXPECT_EQ(us.settings.pmMark, "PM");
}

TEST(Intl, SectionOverridesKeyByKey)
{
    SystemIntl intl = IntlFromLocale(QLocale("en_US"));
    const ProfileFile profile =
        ProfileFile::fromText("[Intl]\nsShortDate=dd.MM.yyyy\niTime=1\nitlzero=1\n"
                              "s1159=\ns2359=pm\nsDecimal=\nsTime=.\niDigits=3\niMeasure=0\n"
                              "[other]\niLZero=0\n");
    ApplyIntlSection(profile, intl);
    const WIntlSettings& s = intl.settings;
    // sShortDate alone sets these five values: dd first gives the order, the dot the separator,
    // yyyy the long year, and dd and MM the two leading zeros.
    EXPECT_EQ(s.dateOrder, DateOrder::DayMonthYear);
    EXPECT_EQ(s.dateSeparator, ".");
    EXPECT_TRUE(s.fourDigitYears);
    EXPECT_TRUE(s.dayLeadingZero && s.monthLeadingZero);
    EXPECT_TRUE(s.twentyFourHour);
    EXPECT_TRUE(s.hourLeadingZero);
    EXPECT_EQ(s.amMark, ""); // an empty mark is a valid setting
    EXPECT_EQ(s.pmMark, "pm");
    EXPECT_EQ(s.decimal, "."); // an empty separator is none: the locale's stays
    EXPECT_EQ(s.timeSeparator, ".");
    EXPECT_EQ(s.digits, 3);
    EXPECT_TRUE(s.leadingZero); // only [intl] counts
    EXPECT_EQ(intl.measure, 0);

    // -1 and 10 are out of range, so the 2 of en_US stays. "many" holds no digits and reads as 0,
    // which is in range and replaces it.
    for (const char* digits : {"-1", "10", "many"}) {
        SCOPED_TRACE(digits);
        SystemIntl other = IntlFromLocale(QLocale("en_US"));
        ApplyIntlSection(ProfileFile::fromText(std::string("[intl]\niDigits=") + digits + "\n"), other);
        // The std::string makes this a comparison of text; two char pointers would compare
        // addresses.
        EXPECT_EQ(other.settings.digits, digits == std::string("many") ? 0 : 2);
    }
}

TEST(IntlNotifier, ReportsWritesAndReplacementsOfTheProfile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ORVANELL.INI");
    // Created while the path names no file yet.
    IntlNotifier notifier(path);
    int changes = 0;
    QObject::connect(&notifier, &IntlNotifier::changed, [&] { ++changes; });

    ASSERT_TRUE(WriteProfileString(path, "intl", "iTime", "1")); // the file appears
    // One write may be reported more than once, hence "at least" and not an exact count.
    EXPECT_TRUE(WaitFor([&] { return changes >= 1; }));
    const int seen = changes;
    ASSERT_TRUE(WriteProfileString(path, "intl", "iTime", "0")); // replaced by a new file
    // A watch tied to the first file would fall silent once another file takes its name.
    EXPECT_TRUE(WaitFor([&] { return changes > seen; }));

    const int before = changes;
    QEvent localeChange(QEvent::LocaleChange);
    // sendEvent delivers before it returns, so exactly one more report is expected without
    // waiting.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &localeChange);
    EXPECT_EQ(changes, before + 1);
}
