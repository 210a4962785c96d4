/*
 * Checks the arithmetic of a measurement held in hundredths of a millimetre: setting it from a
 * fraction of a unit, setting it directly, and converting it to logical units at a given
 * resolution. Both setters report success and leave the old value alone when they refuse. The
 * tables concentrate on rounding boundaries and on products too large for 32 bits.
 */
#include "model/wmeasurement.h"

#include <gtest/gtest.h>

// Rows worked out by hand from (num × t2 + (den × t1) / 2) / (den × t1), truncating.
TEST(MeasurementFraction, RoundsToHundredthsOfAMillimetre)
{
    struct Case {
        const char* name;
        std::uint32_t num, den;
        unsigned unit;
        std::uint16_t expected;
    };
    // A third of an inch is (2540 + 1) / 3 = 847, because half the divisor, 3 / 2, is itself cut
    // to 1. Twelve points are (12 × 2540 + 36) / 72, cut to 423.
    const Case cases[] = {
        {"fifthOfAnInch", 2, 10, UNIT_INCH, 508}, {"oneCentimetre", 1, 1, UNIT_CM, 1000},
        {"twelvePoints", 12, 1, UNIT_POINT, 423}, {"onePica", 1, 1, UNIT_PICA, 423},
        {"oneMillimetre", 1, 1, UNIT_MM, 100},    {"twentyTwoInches", 22, 1, UNIT_INCH, 55880},
        {"thirdOfAnInch", 1, 3, UNIT_INCH, 847},  {"zero", 0, 7, UNIT_CM, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WMeasurement m;
        EXPECT_TRUE(m.setFraction(c.num, c.den, c.unit));
        EXPECT_EQ(m.value(), c.expected);
    }
}

TEST(MeasurementFraction, RefusesAndKeepsTheOldValue)
{
    struct Case {
        const char* name;
        std::uint32_t num, den;
        unsigned unit;
    };
    // In the last row 4294967 × 1000 = 4294967000 still fits in 32 bits, but adding 2147483647 for
    // rounding does not. 2201/100 inch comes to 55905, above the limit of 55880.
    const Case cases[] = {
        {"justOverTwentyTwoInches", 2201, 100, UNIT_INCH},
        {"zeroDenominator", 1, 0, UNIT_INCH},
        {"unknownUnit", 1, 1, UNIT_COUNT},
        // 2^31 × 2540 would wrap to a small in-range value in 32 bits.
        {"numeratorProductOverflows", 0x80000000u, 1, UNIT_INCH},
        {"denominatorProductOverflows", 1, 0x80000000u, UNIT_POINT},
        // num × t2 fits but adding half the divisor does not.
        {"roundingSumOverflows", 4294967u, 0xFFFFFFFFu, UNIT_CM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WMeasurement m(1234);
        EXPECT_FALSE(m.setFraction(c.num, c.den, c.unit));
        EXPECT_EQ(m.value(), 1234);
    }
}

TEST(MeasurementValue, AcceptsUpToTwentyTwoInches)
{
    WMeasurement m(7);
    EXPECT_TRUE(m.setValue(WMeasurement::MEASURE_MAX));
    EXPECT_FALSE(m.setValue(WMeasurement::MEASURE_MAX + 1u));
    EXPECT_FALSE(m.setValue(0x10000u + 5)); // would wrap to 5 in 16 bits
    // The two refused calls must leave the last accepted value, not the initial 7.
    EXPECT_EQ(m.value(), WMeasurement::MEASURE_MAX);
}

// Rows worked out by hand from (v × LPI + 1270) / 2540, truncating.
TEST(MeasurementToLogical, RoundsAtHalfAUnitAndTruncates)
{
    struct Case {
        const char* name;
        std::uint16_t hundredthsMm;
        unsigned lpi;
        int expected;
    };
    // At 96 per inch, 13 gives (1248 + 1270) / 2540, cut to 0, and 14 gives (1344 + 1270) / 2540,
    // cut to 1. The last row's product, 55880 × 100000, exceeds 32 bits, so the intermediate must
    // be wider than that.
    const Case cases[] = {
        {"zero", 0, 96, 0},
        {"justUnderHalf", 13, 96, 0},
        {"justOverHalf", 14, 96, 1},
        {"oneInch", 2540, 96, 96},
        {"oneInchAt120", 2540, 120, 120},
        {"largestValid", 55880, 96, 2112},
        {"largestAtHugeLpi", 55880, 100000, 2200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WMeasurement(c.hundredthsMm).toLogical(c.lpi), c.expected);
    }
}
