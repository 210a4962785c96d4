#pragma once
#include "model/wmeasurement.h"

#include <optional>
#include <string>
#include <string_view>

struct WIntlSettings;

// The text form of a measurement, how typed measurement text is read, and the step of a spin press.
// Texts are Windows-1252 bytes; the international settings give the decimals shown (iDigits, at
// most 4 are used), the leading zero (iLZero) and the decimal separator (the first byte of sDecimal,
// "." when that is empty).

// How far one spin press moves a measurement form's values.
enum class StepKind { Fine, Coarse };
enum class StepDirection { Up, Down };

// The step in hundredths of a millimetre: fine 0.05 in or 0.5 mm, coarse 0.1 in or 1 mm. `unit` is
// UNIT_INCH or UNIT_CM; any other unit steps as centimetres.
std::uint16_t StepSize(StepKind kind, unsigned unit);

// `value` written in `unit` (UNIT_*), rounded half up at the last decimal shown, but never above
// MEASURE_MAX (which then rounds down, so that every text shown reads back): integer part (left
// out when it is 0 and iLZero is off), the separator and the decimals with trailing zeros removed
// (nothing when they are all 0), then the unit's suffix. With two decimals: 127 in inches is
// ".05\"", 1050 in centimetres "1.05 cm", 0 in centimetres " cm".
std::string FormatText(WMeasurement value, unsigned unit, const WIntlSettings& intl);

// A measurement read from text, with the unit it was written in.
struct MeasureReading {
    WMeasurement value;
    unsigned unit = UNIT_INCH;
};

// Reads typed text: spaces anywhere are ignored; then digits with at most one decimal separator,
// then nothing (the unit `defaultUnit`) or a unit word, ASCII case ignored: "\"" or "in", "cm",
// "mm", "pt", "pi". An empty text and a unit word alone read as 0. nullopt when more than 31
// characters remain, the number or the unit is malformed, the digits overflow 32 bits, or the value
// lies above MEASURE_MAX; nothing is ever wrapped into range.
std::optional<MeasureReading> ReadMeasureText(std::string_view text, unsigned defaultUnit,
                                              const WIntlSettings& intl);

// ReadMeasureText into `value`: true and the value read, or false and `value` unchanged.
bool ParseText(std::string_view text, unsigned defaultUnit, const WIntlSettings& intl, WMeasurement& value);

// One spin press on the text of a measurement edit. The text is read with the form's unit as
// default; when it reads, `value` takes it, even if the step then fails. The step unit is the
// text's own when that is inch or centimetre, else the form's; up goes to the next multiple of the
// step above the value, down to the next multiple below it (refused below one step), and a result
// above MEASURE_MAX is refused. Returns the new text (in the step unit) with `value` set to the new
// value, or nullopt when the text did not read or the step was refused.
std::optional<std::string> StepText(std::string_view text, WMeasurement& value, StepDirection direction,
                                    StepKind kind, unsigned formUnit, const WIntlSettings& intl);
