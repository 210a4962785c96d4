#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class WDiagElement;
struct WIntlSettings;

// One row of the Edit Text Fields table as the table control stores it: the field name (at most 20
// bytes, zero-padded; a name of 20 or more bytes fills the field without a terminating zero) and
// the text (at most 256 bytes and at least one terminating zero). Windows-1252, like model strings.
struct BoxTextRecord {
    static constexpr std::size_t NAME_SIZE = 20;
    static constexpr std::size_t TEXT_SIZE = 257;
    static constexpr std::size_t TEXT_LIMIT = TEXT_SIZE - 1; // characters a cell holds and takes typed

    char name[NAME_SIZE];
    char text[TEXT_SIZE];
};
static_assert(sizeof(BoxTextRecord) == 277, "the table's record size is fixed");

// How date/time fields are read and shown: the run's international settings and the time given to a
// date typed without one (the DefaultHours and DefaultMinutes preferences).
struct DateRules {
    const WIntlSettings& intl;
    int defaultHours;
    int defaultMinutes;
};

// Everything the Edit Text Fields form decides, without widgets: one row per field of the list (the
// chart's box fields or the border's fields; automatic fields have no row, hidden fields have one),
// the text each row shows, and what OK stores into the element.
//
// A row shows the element's text of its field in editing form: a date/time field (FK_DATE in the
// element's layout) shows a valid stored date in date style 2, any text is cut to 256 characters.
// OK stores every row, tabs replaced by spaces (they separate columns in the text formats), and the
// element's text list grows to one text per field, with these exceptions:
// - a row whose cell could not be read keeps the element's text;
// - a row whose cell still holds exactly what it showed, where that differs from the stored text (a
//   cut text, a date in its display style), keeps the stored text, so OK never loses the tail of a
//   long text or rewrites a date nobody touched;
// - a date/time row is stored in the stored date form when its text reads as a date; an emptied one
//   clears the field; any other text is refused (see refusedRow) and never stored.
class BoxTextForm {
public:
    // Takes the rows from the element; borrows the names and the rules for the form's life.
    BoxTextForm(const WDiagElement& element, const std::vector<std::string>& fieldNames, DateRules dates);

    std::size_t rowCount() const { return m_shown.size(); }
    const std::string& fieldName(std::size_t row) const { return m_names[row]; }
    bool isDateRow(std::size_t row) const;
    // The text row `row` starts with (what TM_ADDREC puts into its cell).
    const std::string& shownText(std::size_t row) const { return m_shown[row]; }
    // The row's record: the name by the 20-byte rule, the shown text.
    BoxTextRecord record(std::size_t row) const;

    // The texts OK read, one per row: nullopt for a row whose cell could not be read. Rows beyond
    // cells.size() count as unread.
    using Cells = std::vector<std::optional<std::string>>;
    // The first row that OK must not accept: a date/time row the user changed to a text that is not
    // a date. nullopt when OK may store.
    std::optional<std::size_t> refusedRow(const Cells& cells) const;
    // OK: stores the rows into the element the form was made from, by the rules above. A refused
    // date row keeps its text.
    void store(WDiagElement& element, const Cells& cells) const;

private:
    bool isChanged(std::size_t row, const std::optional<std::string>& cell) const;
    std::optional<std::string> dateOf(const std::string& text) const;

    const std::vector<std::string>& m_names;
    DateRules m_dates;
    std::vector<std::string> m_shown;
    std::vector<bool> m_isDate;
};
