#pragma once
#include <cstdint>

// Length units known to the program, by their stored index.
inline constexpr unsigned UNIT_INCH = 0;
inline constexpr unsigned UNIT_CM = 1;
inline constexpr unsigned UNIT_MM = 2;
inline constexpr unsigned UNIT_POINT = 3;
inline constexpr unsigned UNIT_PICA = 4;
inline constexpr unsigned UNIT_COUNT = 5;

// One unit of a kind as the fraction t2 / t1 of hundredths of a millimetre, with its display suffix.
struct MeasureUnitInfo {
    std::uint32_t t2;
    std::uint32_t t1;
    const char* suffix;
};
// Indexed by UNIT_*; index must be below UNIT_COUNT.
const MeasureUnitInfo& measureUnit(unsigned index);

// A length in hundredths of a millimetre (2540 per inch), stored as 16 bits. Valid lengths are
// 0..MEASURE_MAX (22 inches); the setters refuse anything else and keep the old value.
class WMeasurement {
public:
    static constexpr std::uint16_t MEASURE_MAX = 55880;
    static constexpr std::uint16_t PER_INCH = 2540;

    constexpr WMeasurement() = default;
    // Takes the raw value as stored; a value read from a file may exceed MEASURE_MAX and is
    // checked by its reader, not here.
    constexpr explicit WMeasurement(std::uint16_t value) : m_value(value) {}

    constexpr std::uint16_t value() const { return m_value; }
    // Refuses (false, unchanged) values above MEASURE_MAX.
    bool setValue(std::uint32_t value);

    // Sets numerator / denominator of unit `unit`, rounded to the nearest hundredth of a mm:
    // (num × t2 + (den × t1) / 2) / (den × t1), truncating, in unsigned 32-bit arithmetic. Refuses
    // (false, unchanged) an unknown unit, a zero denominator, a product or sum that does not fit
    // 32 bits (never wrapped into range) and a result above MEASURE_MAX.
    bool setFraction(std::uint32_t numerator, std::uint32_t denominator, unsigned unit);

    // Logical units on a surface with `lpi` units per inch: (value × lpi + 1270) / 2540, truncating.
    // Rounds half a unit up; computed in 64 bits so that no surface resolution can wrap the product
    // (for every product that fits 32 bits the result is the same). Inline: placement converts
    // measures for every box and connection.
    constexpr int toLogical(unsigned lpi) const
    {
        return static_cast<int>((std::uint64_t{m_value} * lpi + 1270u) / 2540u);
    }

    friend constexpr bool operator==(WMeasurement, WMeasurement) = default;

private:
    std::uint16_t m_value = 0;
};
