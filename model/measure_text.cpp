/*
 * Converts lengths to display text and back, and moves a typed length to a neighbouring multiple
 * of a step. All reading goes through ReadMeasureText, which gathers the digits into a
 * whole-number fraction and leaves the conversion and the range check to setFraction; ParseText
 * and StepText only build on its result. FormatText goes the other way in integer arithmetic,
 * using the unit's ratio t1 / t2. StepText joins both: read, step, format again. Nothing is kept
 * between calls.
 */
#include "model/measure_text.h"

#include "model/intl_settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t MAX_READ_LENGTH = 31;

char DecimalSeparator(const WIntlSettings& intl)
{
    return intl.decimal.empty() ? '.' : intl.decimal.front();
}

// Bytes outside A..Z pass unchanged, so accented Windows-1252 letters are not folded and the
// locale plays no part.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The unit a word after the number names; nullopt for anything else.
std::optional<unsigned> UnitNamed(std::string_view word)
{
    struct Word {
        const char* text;
        unsigned unit;
    };
    static constexpr std::array<Word, 6> s_words{{
        {"\"", UNIT_INCH},
        {"in", UNIT_INCH},
        {"cm", UNIT_CM},
        {"mm", UNIT_MM},
        {"pt", UNIT_POINT},
        {"pi", UNIT_PICA},
    }};
    // Only the typed side is folded, so the table's words must stay lower case. Comparing sizes
    // first keeps std::equal within the candidate and stops "i" from passing for "in".
    for (const Word& w : s_words) {
        const std::string_view candidate(w.text);
        if (candidate.size() == word.size() && std::equal(word.begin(), word.end(), candidate.begin(),
                                                          [](char a, char b) { return LowerAscii(a) == b; }))
            return w.unit;
    }
    return std::nullopt;
}

// d × 10 + digit, or false when it no longer fits 32 bits unsigned.
bool AppendDigit(std::uint32_t& number, std::uint32_t digit)
{
    // Tested before multiplying, since afterwards the wrap could not be seen: 429496729 still
    // takes a 5 (4294967295, the maximum) but not a 6.
    if (number > (std::numeric_limits<std::uint32_t>::max() - digit) / 10)
        return false;
    number = number * 10 + digit;
    return true;
}

} // namespace

std::uint16_t StepSize(StepKind kind, unsigned unit)
{
    // An inch is 2540 hundredths of a millimetre, so the inch steps are whole numbers and do not
    // drift: 20 fine steps from 0 land exactly on 2540.
    const bool inch = unit == UNIT_INCH;
    switch (kind) {
    case StepKind::Fine:
        return inch ? 127 : 50;
    case StepKind::Coarse:
        return inch ? 254 : 100;
    }
    return 0;
}

std::string FormatText(WMeasurement value, unsigned unit, const WIntlSettings& intl)
{
    const MeasureUnitInfo& u = measureUnit(unit);
    const int digits = std::clamp(intl.digits, 0, 4);
    std::uint32_t scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    // Half of the last decimal shown, as a length; 5 / (10 × scale) of a unit always converts.
    WMeasurement half;
    (void)half.setFraction(5, scale * 10, unit);
    // Rounding never shows more than the largest length: with one decimal, 55880 in centimetres
    // would read "55.9 cm", a text that is itself refused. Exact in 64 bits: the largest product,
    // f × t1 × 10^4, needs 36 bits.
    std::uint64_t f = std::uint64_t{value.value()} + half.value();
    if (value.value() <= WMeasurement::MEASURE_MAX)
        f = std::min<std::uint64_t>(f, WMeasurement::MEASURE_MAX);
    // Example with two decimals: 1050 in centimetres gets half = 5, so f = 1055; whole is 1, rest
    // 55 and fraction 55 × 100 / 1000 = 5, which the padding below turns into "05".
    const std::uint64_t whole = f * u.t1 / u.t2;
    const std::uint64_t rest = f - whole * u.t2 / u.t1;
    const std::uint64_t fraction = rest * u.t1 * scale / u.t2;

    std::string text;
    if (whole != 0 || intl.leadingZero)
        text = std::to_string(whole);
    if (fraction != 0 && intl.digits != 0) {
        std::string decimals = std::to_string(fraction);
        // Without the leading zeros, 1.05 would read as 1.5.
        decimals.insert(0, static_cast<std::size_t>(std::max(0, digits - int(decimals.size()))), '0');
        // The fraction is not 0 here, so a digit other than '0' is found and at least that one
        // stays: "50" becomes "5".
        decimals.erase(decimals.find_last_not_of('0') + 1);
        text += DecimalSeparator(intl);
        text += decimals;
    }
    return text + u.suffix;
}

std::optional<MeasureReading> ReadMeasureText(std::string_view text, unsigned defaultUnit,
                                              const WIntlSettings& intl)
{
    std::string compact;
    for (char c : text) {
        if (c != ' ')
            compact += c;
    }
    // Counted after the spaces are gone, so padding does not use up the limit.
    if (compact.size() > MAX_READ_LENGTH)
        return std::nullopt;

    const char separator = DecimalSeparator(intl);
    // The number is kept as numerator / denominator, without floating point: "2.75" gives 275 /
    // 100.
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 1;
    bool separatorSeen = false;
    std::size_t at = 0;
    for (; at < compact.size(); ++at) {
        const char c = compact[at];
        if (c >= '0' && c <= '9') {
            // Each decimal also multiplies the denominator by 10, so a tenth decimal is refused
            // even when all digits are 0: 10^10 does not fit 32 bits.
            if (!AppendDigit(numerator, std::uint32_t(c - '0')) ||
                (separatorSeen && !AppendDigit(denominator, 0)))
                return std::nullopt;
        } else if (c == separator && !separatorSeen) {
            separatorSeen = true;
        } else {
            // A second separator or a sign also ends the number here and is then refused as a
            // unit: "1.2.3" leaves ".3", and "-5" leaves all of itself.
            break;
        }
    }

    MeasureReading reading;
    reading.unit = defaultUnit;
    if (at < compact.size()) {
        const std::optional<unsigned> named = UnitNamed(std::string_view(compact).substr(at));
        if (!named)
            return std::nullopt;
        reading.unit = *named;
    }
    if (!reading.value.setFraction(numerator, denominator, reading.unit))
        return std::nullopt;
    return reading;
}

bool ParseText(std::string_view text, unsigned defaultUnit, const WIntlSettings& intl, WMeasurement& value)
{
    const std::optional<MeasureReading> reading = ReadMeasureText(text, defaultUnit, intl);
    if (!reading)
        return false;
    value = reading->value;
    return true;
}

std::optional<std::string> StepText(std::string_view text, WMeasurement& value, StepDirection direction,
                                    StepKind kind, unsigned formUnit, const WIntlSettings& intl)
{
    const std::optional<MeasureReading> reading = ReadMeasureText(text, formUnit, intl);
    if (!reading)
        return std::nullopt;
    value = reading->value;
    // Typing "10 mm" in an inch form therefore steps in inches: 1000 goes up by a fine step to
    // 1016, shown as 0.4 inch.
    const unsigned unit = reading->unit == UNIT_INCH || reading->unit == UNIT_CM ? reading->unit : formUnit;
    const std::uint32_t step = StepSize(kind, unit);
    const std::uint32_t v = value.value();
    std::uint32_t next = 0;
    switch (direction) {
    case StepDirection::Up:
        // Adding a whole step before the division moves a value already on a multiple too: with
        // step 100, 1050 goes to 1100 and 1100 to 1200.
        next = (v + step) / step * step;
        break;
    case StepDirection::Down:
        // This also keeps v - 1 below from wrapping round when v is 0.
        if (v < step)
            return std::nullopt;
        // The - 1 makes a value on a multiple go down a full step: with step 100, 1100 goes to
        // 1000, as does 1050, and 100 goes to 0.
        next = (v - 1) / step * step;
        break;
    }
    if (!value.setValue(next))
        return std::nullopt;
    return FormatText(value, unit, intl);
}
