/*
 * Turns an element's texts into editable rows and the edited cells back into stored texts. The
 * constructor captures what each row shows and whether it holds a date; those captured texts later
 * tell a touched cell from an untouched one. On OK the caller asks refusedRow first and calls
 * store only when no row is refused. Both steps prepare a cell in the same way, so they judge the
 * same text.
 */
#include "dialogs/box_text_form.h"

#include "model/date_text.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wtextlayout.h"

#include <algorithm>
#include <cstring>

namespace {
// The date style a date/time field is edited in: numeric date and time, which reads back.
constexpr int EDIT_DATE_STYLE = 2;

// An empty text counts as blank. Tabs do not, so callers replace them with spaces first.
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// What a cell can hold of a text: the bytes before the first zero, at most 256 of them.
std::string CellText(const std::string& text)
{
    // find gives the largest possible value when there is no zero, so min then picks another
    // limit. A text of 300 bytes is cut at 256; "ab", a zero and "cd" is cut at 2.
    const std::size_t end = std::min({text.find('\0'), text.size(), BoxTextRecord::TEXT_LIMIT});
    return text.substr(0, end);
}
} // namespace

BoxTextForm::BoxTextForm(const WDiagElement& element, const std::vector<std::string>& fieldNames,
                         DateRules dates)
    : m_names(fieldNames), m_dates(dates)
{
    // An element without a layout has no date rows: each field is treated as plain text.
    const WLayout* layout = element.layout();
    m_shown.reserve(fieldNames.size());
    m_isDate.reserve(fieldNames.size());
    for (std::size_t row = 0; row < fieldNames.size(); ++row) {
        const WTextLayout* field = layout ? layout->fieldLayout(static_cast<int>(row)) : nullptr;
        const bool date = field && field->m_fieldKind == FK_DATE;
        const std::string& stored = element.text(row);
        m_isDate.push_back(date);
        m_shown.push_back(CellText(date && !stored.empty()
                                       ? FormatDateText(stored, EDIT_DATE_STYLE, dates.intl, EDIT_DATE_STYLE)
                                       : stored));
    }
}

bool BoxTextForm::isDateRow(std::size_t row) const
{
    return m_isDate[row];
}

BoxTextRecord BoxTextForm::record(std::size_t row) const
{
    // Both arrays start zeroed. At most 256 of the 257 text bytes are copied, so the text stays
    // terminated.
    BoxTextRecord record{};
    const std::string& name = m_names[row];
    std::memcpy(record.name, name.data(), std::min(name.size(), BoxTextRecord::NAME_SIZE));
    std::memcpy(record.text, m_shown[row].data(), m_shown[row].size());
    return record;
}

bool BoxTextForm::isChanged(std::size_t row, const std::optional<std::string>& cell) const
{
    // Compares with the shown text, not the stored one. An unread cell counts as unchanged.
    return cell && *cell != m_shown[row];
}

std::optional<std::string> BoxTextForm::dateOf(const std::string& text) const
{
    return ParseDateText(text, m_dates.intl, m_dates.defaultHours, m_dates.defaultMinutes);
}

std::optional<std::size_t> BoxTextForm::refusedRow(const Cells& cells) const
{
    for (std::size_t row = 0; row < rowCount() && row < cells.size(); ++row) {
        // An untouched date row is never refused, so an old text that does not read as a date
        // cannot block OK.
        if (!m_isDate[row] || !isChanged(row, cells[row]))
            continue;
        std::string text = *cells[row];
        std::replace(text.begin(), text.end(), '\t', ' ');
        if (!IsBlank(text) && !dateOf(text))
            return row;
    }
    return std::nullopt;
}

void BoxTextForm::store(WDiagElement& element, const Cells& cells) const
{
    for (std::size_t row = 0; row < rowCount(); ++row) {
        std::string stored = element.text(row);
        const std::optional<std::string> cell = row < cells.size() ? cells[row] : std::nullopt;
        // Take a stored text of 300 characters, shown as 256. If the cell still holds those 256,
        // all 300 are written back; if one character was edited, the cell replaces the whole text
        // and the hidden 44 are gone.
        if (!cell || (!isChanged(row, cell) && m_shown[row] != stored)) {
            element.setText(row, std::move(stored));
            continue;
        }
        std::string text = *cell;
        std::replace(text.begin(), text.end(), '\t', ' ');
        if (!m_isDate[row]) {
            element.setText(row, std::move(text));
        } else if (IsBlank(text)) {
            element.setText(row, {});
        } else {
            // A text that does not read as a date falls back to the stored one, even if refusedRow
            // was not asked.
            element.setText(row, dateOf(text).value_or(std::move(stored)));
        }
    }
}
