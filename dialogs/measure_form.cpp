/*
 * Keeps a value and a text for each edit and moves between them at fixed moments. Typing changes
 * only the text and marks it, validate() reads a marked text into the value, and showValues()
 * rewrites every text from its value. Because values() ignores text that is still unread,
 * validateAll() has to pass before the owner takes them.
 */
#include "dialogs/measure_form.h"

#include "model/strings.h"

#include <cassert>

MeasureForm::MeasureForm(std::vector<WMeasurement> values, StepKind kind, unsigned unit,
                         const WIntlSettings& intl)
    : m_kind(kind), m_unit(unit), m_intl(intl)
{
    assert(!values.empty() && values.size() <= 16 && "a measurement form edits 1 to 16 values");
    m_fields.reserve(values.size());
    // Texts start empty, and showValues() fills them once every field exists.
    for (WMeasurement value : values)
        m_fields.push_back({value, {}, false, true});
    showValues();
}

std::vector<WMeasurement> MeasureForm::values() const
{
    std::vector<WMeasurement> values;
    values.reserve(m_fields.size());
    for (const Field& field : m_fields)
        values.push_back(field.value);
    return values;
}

void MeasureForm::setText(std::size_t i, std::string text)
{
    Field& field = m_fields.at(i);
    field.text = std::move(text);
    field.modified = true;
}

MeasureForm::Spin MeasureForm::spin(std::size_t i, StepDirection direction)
{
    Field& field = m_fields.at(i);
    if (!field.enabled)
        return Spin::Ignored;
    // A refused step returns before text and mark are touched, so typed text stays marked for
    // validation.
    std::optional<std::string> stepped = StepText(field.text, field.value, direction, m_kind, m_unit, m_intl);
    if (!stepped)
        return Spin::Refused;
    field.text = std::move(*stepped);
    field.modified = false;
    return Spin::Stepped;
}

bool MeasureForm::validate(Field& field) const
{
    if (!field.modified)
        return true;
    // ParseText runs before the empty test, so an empty text still stores its 0 although the edit
    // does not pass by it.
    if (ParseText(field.text, m_unit, m_intl, field.value) && !field.text.empty()) {
        field.modified = false;
        return true;
    }
    // The mark stays on a disabled edit, so its text is read again at the next validation, by
    // which time the edit may be enabled.
    return !field.enabled;
}

std::optional<std::size_t> MeasureForm::validateAll()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!validate(m_fields[i]))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> MeasureForm::setUnit(unsigned unit)
{
    // Typed text has to be read in the old unit, and before showValues() overwrites it.
    if (const std::optional<std::size_t> failing = validateAll())
        return failing;
    m_unit = unit;
    showValues();
    return std::nullopt;
}

void MeasureForm::showValues()
{
    for (Field& field : m_fields) {
        field.text = FormatText(field.value, m_unit, m_intl);
        field.modified = false;
    }
}

std::string MeasureForm::invalidMessage() const
{
    const std::string low = FormatText(WMeasurement(0), m_unit, m_intl);
    const std::string high = FormatText(WMeasurement(WMeasurement::MEASURE_MAX), m_unit, m_intl);
    return FormatString(str::INVALID_MEASUREMENT, low.c_str(), high.c_str());
}
