// Typed measurement text: ReadMeasureText and StepText on any bytes. The first byte picks the
// decimals, leading zero, separator and the default unit. What reads lies in 0..MEASURE_MAX, and
// its text form in inches or centimetres reads back within half of the last decimal shown (a
// whole one next to the largest length, where the text rounds down).
#include "model/intl_settings.h"
#include "model/measure_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr const char* s_separators[] = {".", ",", "", "x"};
    WIntlSettings intl;
    intl.digits = data[0] & 0x07;
    intl.leadingZero = (data[0] & 0x08) != 0;
    intl.decimal = s_separators[(data[0] >> 4) & 0x03];
    const unsigned unit = (data[0] & 0x40) != 0 ? UNIT_CM : UNIT_INCH;
    const std::string_view typed(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::optional<MeasureReading> reading = ReadMeasureText(typed, unit, intl);
    for (StepDirection direction : {StepDirection::Up, StepDirection::Down}) {
        WMeasurement value(1);
        if (StepText(typed, value, direction, StepKind::Fine, unit, intl) &&
            value.value() > WMeasurement::MEASURE_MAX)
            std::abort();
    }
    if (!reading)
        return 0;
    if (reading->value.value() > WMeasurement::MEASURE_MAX)
        std::abort();
    if (intl.digits == 0 || intl.decimal == "x")
        return 0; // whole units only, or a separator the number text cannot tell from a unit
    WMeasurement back;
    if (!ParseText(FormatText(reading->value, unit, intl), unit, intl, back))
        std::abort();
    // Half the last decimal shown (at most four are), and the rounding of reading and of writing.
    int grid = unit == UNIT_INCH ? 2540 : 1000;
    for (int i = 0; i < intl.digits && i < 4; ++i)
        grid /= 10;
    // Next to the largest length the text rounds down rather than past it: up to a whole decimal.
    const bool capped = reading->value.value() + grid / 2 > WMeasurement::MEASURE_MAX;
    const int tolerance = capped ? grid + 2 : grid / 2 + 2;
    if (std::abs(int(back.value()) - int(reading->value.value())) > tolerance)
        std::abort();
    return 0;
}
