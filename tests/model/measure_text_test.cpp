/*
 * Checks the text side of measurements: writing a value, reading one back and stepping it up or
 * down. Values are whole hundredths of a millimetre, from 0 to 55880 (22 inches). Stepping joins
 * the other two, since it reads the text, moves the value to a multiple of the step and writes the
 * new text. Tables drive most of the tests, and SCOPED_TRACE puts the failing row's name or text
 * in the message.
 */
#include "model/measure_text.h"

#include "model/intl_settings.h"

#include <gtest/gtest.h>

namespace {
// iDigits 2, iLZero 0, separator "." unless a row says otherwise.
WIntlSettings Intl(int digits = 2, bool leadingZero = false, const char* decimal = ".")
{
    WIntlSettings intl;
    intl.digits = digits;
    intl.leadingZero = leadingZero;
    intl.decimal = decimal;
    return intl;
}
} // namespace

// Rows worked out by hand: f = v + (5 / 10^(n+1) of a unit, rounded to 1/100 mm), integer part
// floor(f / per unit), decimals from the rest, trailing zeros dropped.
TEST(MeasureFormatText, WritesInchesAndCentimetresRoundedAtTheLastDecimal)
{
    struct Case {
        const char* name;
        std::uint16_t value;
        unsigned unit;
        WIntlSettings intl;
        const char* expected;
    };
    // With two decimals a centimetre text adds 5 before cutting, so 1016 becomes 1021 and prints
    // as 1.02. With no decimals an inch text adds 1270: 3810 becomes 5080, exactly 2 inches, while
    // 3809 becomes 5079 and is cut to 1. A point is about 35.28 units, so 423 prints as 11.99 and
    // not 12.
    const Case cases[] = {
        {"fineInchStep", 127, UNIT_INCH, Intl(), ".05\""},
        {"oneInch", 2540, UNIT_INCH, Intl(), "1\""},
        {"largestInInches", 55880, UNIT_INCH, Intl(), "22\""},
        {"largestInCentimetres", 55880, UNIT_CM, Intl(), "55.88 cm"},
        {"centimetresAndAHalfStep", 1050, UNIT_CM, Intl(), "1.05 cm"},
        {"zeroIsTheSuffixAlone", 0, UNIT_INCH, Intl(), "\""},
        {"zeroCentimetres", 0, UNIT_CM, Intl(), " cm"},
        {"zeroWithLeadingZero", 0, UNIT_INCH, Intl(2, true), "0\""},
        {"leadingZeroBeforeDecimals", 127, UNIT_INCH, Intl(2, true), "0.05\""},
        {"trailingZeroDropped", 1016, UNIT_INCH, Intl(), ".4\""},
        {"roundedUpInCentimetres", 1016, UNIT_CM, Intl(), "1.02 cm"},
        // 0.005 in is 12.7, rounded to 13: 1257 + 13 = 1270 is exactly half an inch.
        {"halfStepRoundsUp", 1257, UNIT_INCH, Intl(), ".5\""},
        {"justBelowHalfStep", 1256, UNIT_INCH, Intl(), ".49\""},
        // Rounding up would show 55.9 cm, more than the largest length: rounded down instead.
        {"largestWithOneDecimal", 55880, UNIT_CM, Intl(1), "55.8 cm"},
        {"nearLargestWithOneDecimal", 55850, UNIT_CM, Intl(1), "55.8 cm"},
        {"halfStepBelowTheCapRoundsUp", 55750, UNIT_CM, Intl(1), "55.8 cm"},
        {"noDecimals", 3810, UNIT_INCH, Intl(0), "2\""},
        {"noDecimalsRoundsDown", 3809, UNIT_INCH, Intl(0), "1\""},
        {"fourDecimalsAtMost", 1, UNIT_CM, Intl(9), ".001 cm"},
        {"commaSeparator", 2500, UNIT_CM, Intl(2, false, ","), "2,5 cm"},
        {"points", 423, UNIT_POINT, Intl(), "11.99 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatText(WMeasurement(c.value), c.unit, c.intl), c.expected);
    }
}

TEST(MeasureParseText, ReadsNumbersWithTheirUnitWords)
{
    struct Case {
        const char* name;
        const char* text;
        unsigned defaultUnit;
        std::uint16_t expected;
        unsigned unit;
    };
    // A unit word in the text wins over the default unit, and the reading reports whichever was
    // used. Text without digits reads as zero, which lets the bare suffix that FormatText writes
    // for zero be read back. Spaces drop out even inside a number, so "1 2 . 5 c m" is 12.5 cm.
    // 0.0049 cm is 4.9 units and rounds to 5.
    const Case cases[] = {
        {"centimetres", "2.5cm", UNIT_INCH, 2500, UNIT_CM},
        {"upperCaseWithSpace", "2.5 CM", UNIT_INCH, 2500, UNIT_CM},
        {"millimetres", "25 mm", UNIT_INCH, 2500, UNIT_MM},
        {"inWord", "1in", UNIT_CM, 2540, UNIT_INCH},
        {"inchMark", "1\"", UNIT_CM, 2540, UNIT_INCH},
        {"defaultUnit", "1.05", UNIT_CM, 1050, UNIT_CM},
        {"empty", "", UNIT_INCH, 0, UNIT_INCH},
        {"unitWordAlone", "cm", UNIT_INCH, 0, UNIT_CM},
        {"separatorAlone", ".", UNIT_INCH, 0, UNIT_INCH},
        {"spacesAnywhere", "1 2 . 5 c m", UNIT_INCH, 12500, UNIT_CM},
        {"points", "12pt", UNIT_INCH, 423, UNIT_POINT},
        {"picas", "1 Pi", UNIT_INCH, 423, UNIT_PICA},
        {"largest", "22\"", UNIT_CM, 55880, UNIT_INCH},
        {"thirtyOneCharacters", "00000000000000000000000000001cm", UNIT_INCH, 1000, UNIT_CM},
        {"roundedToHundredthsOfAMm", "0.0049 cm", UNIT_INCH, 5, UNIT_CM},
    };
    const WIntlSettings intl = Intl();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MeasureReading> reading = ReadMeasureText(c.text, c.defaultUnit, intl);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->value.value(), c.expected);
        EXPECT_EQ(reading->unit, c.unit);
    }
}

TEST(MeasureParseText, RefusesAndKeepsTheValue)
{
    // The range is checked in hundredths of a millimetre: 22.01 inches comes to 55905 and 55.881
    // cm to 55881, both above 55880. The overflow rows use 2^32 as the numerator and 10^10 as the
    // denominator.
    const char* const cases[] = {
        "abc",                              // no number, no unit word
        "1 inch",                           // not a unit word
        "1.2.3",                            // a second separator ends the number
        "1,5",                              // not this system's separator
        "-1",                               // no sign
        "22.01\"",                          // above 22 inches
        "55.881 cm",                        //
        "4294967296",                       // the numerator overflows 32 bits
        "0.0000000001",                     // the denominator overflows 32 bits
        "000000000000000000000000000001cm", // 32 characters
        "1.000000000000000000000000000000", // a number with many decimals, 32 characters
        "cmcm",                             //
    };
    const WIntlSettings intl = Intl();
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // 777 is an arbitrary start value that none of the texts stands for, so a refused text
        // that still wrote a result would show.
        WMeasurement value(777);
        EXPECT_FALSE(ParseText(text, UNIT_INCH, intl, value));
        EXPECT_EQ(value.value(), 777);
    }
}

TEST(MeasureParseText, ReadsBackWhatItWrites)
{
    // Every value, in both units with two decimals, reads back within the rounding of the text.
    const WIntlSettings intl = Intl();
    for (unsigned unit : {UNIT_INCH, UNIT_CM}) {
        // Half of .01 inch is 12.7 units, rounded up to 13; half of .01 cm is 5.
        const unsigned tolerance = unit == UNIT_INCH ? 13 : 5; // half the last decimal
        // Steps of 7 try 7983 values per unit, from 0 to 55874.
        for (std::uint32_t v = 0; v <= WMeasurement::MEASURE_MAX; v += 7) {
            WMeasurement read;
            // An assertion stops the test here, because a refused text would leave nothing
            // meaningful in read to compare.
            ASSERT_TRUE(ParseText(FormatText(WMeasurement(std::uint16_t(v)), unit, intl), unit, intl, read))
                << v;
            // Both sides become signed first: v is unsigned, and a reading just below it would
            // otherwise give a huge difference instead of a small negative one.
            ASSERT_LE(std::abs(int(read.value()) - int(v)), int(tolerance)) << v << " unit " << unit;
        }
    }
}

TEST(MeasureStepText, StepsToTheNextMultipleInTheTextsUnit)
{
    struct Case {
        const char* name;
        const char* text;
        StepDirection direction;
        StepKind kind;
        unsigned formUnit;
        const char* expectedText;
        std::uint16_t expectedValue;
    };
    // A fine step is 127 units (.05 inch) or 50 (.05 cm), a coarse one 254 or 100. The result
    // lands on a multiple of the step, so 1.03 cm goes down to 1000 or up to 1050 rather than
    // moving by 50. "10 mm" is 1000, between 7 × 127 = 889 and 8 × 127 = 1016, so it steps up to
    // 1016, written as .4 inch. 21.95 inches is 55753, or 439 steps, and one more gives exactly
    // 55880.
    const Case cases[] = {
        // 10 mm steps in the form's inch unit: the next multiple of 127 above 1000.
        {"millimetresFallBackToFormUnit", "10 mm", StepDirection::Up, StepKind::Fine, UNIT_INCH, ".4\"",
         1016},
        {"textUnitServes", "1 cm", StepDirection::Up, StepKind::Fine, UNIT_INCH, "1.05 cm", 1050},
        {"fineInchUp", ".05\"", StepDirection::Up, StepKind::Fine, UNIT_INCH, ".1\"", 254},
        {"fineInchDownToZero", ".05\"", StepDirection::Down, StepKind::Fine, UNIT_INCH, "\"", 0},
        {"offGridDownGoesToMultipleBelow", "1.03 cm", StepDirection::Down, StepKind::Fine, UNIT_CM, "1 cm",
         1000},
        {"offGridUp", "1.03 cm", StepDirection::Up, StepKind::Fine, UNIT_CM, "1.05 cm", 1050},
        {"coarseInch", "1", StepDirection::Up, StepKind::Coarse, UNIT_INCH, "1.1\"", 2794},
        {"coarseCentimetre", "1", StepDirection::Down, StepKind::Coarse, UNIT_CM, ".9 cm", 900},
        {"emptyReadsAsZero", "", StepDirection::Up, StepKind::Coarse, UNIT_CM, ".1 cm", 100},
        {"upToTheLargest", "21.95\"", StepDirection::Up, StepKind::Fine, UNIT_INCH, "22\"", 55880},
    };
    const WIntlSettings intl = Intl();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text decides the starting point, so this unrelated 4321 must be overwritten and must
        // not influence the step.
        WMeasurement value(4321);
        const std::optional<std::string> text =
            StepText(c.text, value, c.direction, c.kind, c.formUnit, intl);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, c.expectedText);
        EXPECT_EQ(value.value(), c.expectedValue);
    }
}

TEST(MeasureStepText, RefusesAtTheEndsAndOnUnreadableText)
{
    struct Case {
        const char* name;
        const char* text;
        StepDirection direction;
        std::uint16_t valueAfter; // what the reading left in the working value
    };
    // A refused step returns no text, yet the value read beforehand stays in the caller's
    // variable. So .04 inch (101.6, rounded to 102) leaves 102: it is less than one step above
    // zero, and the step down is refused rather than cut short at 0. Text that can't be read
    // leaves the 4321 in place.
    const Case cases[] = {
        {"upAtTheLargest", "22\"", StepDirection::Up, 55880},
        {"downAtZero", "\"", StepDirection::Down, 0},
        {"downBelowOneStep", ".04\"", StepDirection::Down, 102},
        {"unreadable", "x", StepDirection::Up, 4321},
    };
    const WIntlSettings intl = Intl();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WMeasurement value(4321);
        EXPECT_FALSE(StepText(c.text, value, c.direction, StepKind::Fine, UNIT_INCH, intl));
        EXPECT_EQ(value.value(), c.valueAfter);
    }
}
