/*
 * Converts fractions of a unit into whole hundredths of a millimetre, refusing input that would
 * overflow instead of wrapping. setFraction scales by the unit table and ends in setValue, which
 * holds the upper limit for both.
 */
#include "wmeasurement.h"

#include <cassert>
#include <limits>

namespace {

constexpr MeasureUnitInfo s_units[UNIT_COUNT] = {
    {2540, 1, "\""}, {1000, 1, " cm"}, {100, 1, " mm"}, {3528, 100, " pt"}, {4233, 10, " pi"},
};

// a × b, or false when the product does not fit 32 bits.
bool multiply(std::uint32_t a, std::uint32_t b, std::uint32_t& out)
{
    const std::uint64_t p = std::uint64_t{a} * b;
    if (p > std::numeric_limits<std::uint32_t>::max())
        return false;
    out = static_cast<std::uint32_t>(p);
    return true;
}

} // namespace

const MeasureUnitInfo& measureUnit(unsigned index)
{
    assert(index < UNIT_COUNT && "unit index out of range");
    return s_units[index];
}

bool WMeasurement::setValue(std::uint32_t value)
{
    if (value > MEASURE_MAX)
        return false;
    m_value = static_cast<std::uint16_t>(value);
    return true;
}

bool WMeasurement::setFraction(std::uint32_t numerator, std::uint32_t denominator, unsigned unit)
{
    if (unit >= UNIT_COUNT || denominator == 0)
        return false;
    // For 12 points scaled is 42336 and divisor 100, so the result is (42336 + 50) / 100 = 423.
    const MeasureUnitInfo& u = s_units[unit];
    std::uint32_t scaled = 0;
    std::uint32_t divisor = 0;
    if (!multiply(numerator, u.t2, scaled) || !multiply(denominator, u.t1, divisor))
        return false;
    const std::uint32_t half = divisor / 2;
    // Subtracting half from the maximum keeps this test itself from wrapping.
    if (scaled > std::numeric_limits<std::uint32_t>::max() - half)
        return false;
    return setValue((scaled + half) / divisor);
}
