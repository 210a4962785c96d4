#pragma once
#include "model/intl_settings.h"
#include "model/measure_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What every measurement form decides, without widgets: the working values, the text and modified
// mark of each edit, which edits are enabled, the display unit, spin presses, the unit change and
// the validation on OK. The form works on copies; its owner stores values() into its target only
// after validateAll() passed.
//
// An edit's text always shows its working value (FormatText) except after typing: setText sets the
// modified mark, and only validation reads the typed text into the value.
class MeasureForm {
public:
    // values: 1..16 lengths loaded from the target; unit UNIT_INCH or UNIT_CM.
    MeasureForm(std::vector<WMeasurement> values, StepKind kind, unsigned unit, const WIntlSettings& intl);

    std::size_t count() const { return m_fields.size(); }
    unsigned unit() const { return m_unit; }
    StepKind stepKind() const { return m_kind; }
    WMeasurement value(std::size_t i) const { return m_fields.at(i).value; }
    std::vector<WMeasurement> values() const;
    const std::string& text(std::size_t i) const { return m_fields.at(i).text; }
    bool isModified(std::size_t i) const { return m_fields.at(i).modified; }
    bool isEnabled(std::size_t i) const { return m_fields.at(i).enabled; }

    // The user typed: the edit holds `text` (Windows-1252) and carries the modified mark.
    void setText(std::size_t i, std::string text);
    void setEnabled(std::size_t i, bool enabled) { m_fields.at(i).enabled = enabled; }

    enum class Spin { Ignored, Stepped, Refused };
    // A spin press on edit i: Ignored on a disabled edit; Refused (the caller beeps, the text stays)
    // when the text does not read or the step leaves 0..MEASURE_MAX; the value may still have taken
    // what the text read. Stepped: value and text moved, the modified mark cleared.
    Spin spin(std::size_t i, StepDirection direction);

    // Validates edits 0..count-1 in order; the index of the first that fails, or nullopt when all
    // pass. An unmodified edit passes. A modified one reads its text (an empty text reads as 0) and
    // passes, unmarked, when the text is not empty and read; otherwise a disabled edit passes with
    // whatever the reading stored and an enabled one fails.
    std::optional<std::size_t> validateAll();

    // Switches the display unit after validating every edit: nullopt and every text rewritten in the
    // new unit (values untouched, marks cleared), or the failing edit and nothing changed.
    std::optional<std::size_t> setUnit(unsigned unit);

    // Message 356 with the bounds 0 and MEASURE_MAX in the form's unit.
    std::string invalidMessage() const;

private:
    struct Field {
        WMeasurement value;
        std::string text;
        bool modified = false;
        bool enabled = true;
    };
    bool validate(Field& field) const;
    void showValues();

    std::vector<Field> m_fields;
    StepKind m_kind;
    unsigned m_unit;
    WIntlSettings m_intl;
};
