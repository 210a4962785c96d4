/*
 * Splits a staff list into trimmed cells, one character at a time. ReadStaffTable first takes the
 * header line raw from the reader to choose the separator, then splits that line from memory with
 * the same CellReader class that handles the data lines. The data reader carries on where the raw
 * read stopped, so the header must be consumed first, and both add to the table's one count of cut
 * cells.
 */
#include "staff_table.h"

#include "archive_bytes.h"
#include "text_fields.h"
#include "text_stream.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int QUOTE = '"';

// Removes spaces only, not tabs. In "  Ann Lee " the first kept position is 2 and the last 8, so 7
// characters are taken; text of nothing but spaces gives an empty string.
std::string trimmed(std::string text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Reads lines of cells, keeping at most MAX_FIELD_BYTES of each.
class CellReader {
public:
    // Keeps references to the reader and the counter, so both must outlive this object.
    CellReader(TextReader& reader, std::size_t& cutCells, std::uint32_t firstLine)
        : m_reader(reader), m_cutCells(cutCells), m_line(firstLine)
    {
    }

    // The cells of the next line; false at the end of the data. `line` is the line it starts on.
    bool readLine(std::vector<std::string>& cells, char separator, std::uint32_t& line)
    {
        cells.clear();
        line = m_line;
        // Only an end before any character means no more lines. A final line end therefore adds no
        // extra line, while an empty line in the middle is one empty cell.
        int c = m_reader.get();
        if (c == TextReader::END)
            return false;
        std::string cell;
        bool cut = false;
        bool inQuotes = false;
        // Past the limit characters are dropped but parsing goes on, so the quotes and separators
        // that follow still count.
        const auto keep = [&](int ch) {
            if (cell.size() < MAX_FIELD_BYTES)
                cell += static_cast<char>(ch);
            else
                cut = true;
        };
        // The cell is cleared because a moved-from string has no guaranteed content. A cut cell
        // counts once, however much was dropped.
        const auto endCell = [&] {
            cells.push_back(trimmed(std::move(cell)));
            cell.clear();
            m_cutCells += cut ? 1 : 0;
            cut = false;
        };
        for (; c != TextReader::END; c = m_reader.get()) {
            if (inQuotes) {
                if (c == QUOTE) {
                    // One character of lookahead tells a doubled quote from a closing one: "5""
                    // pipe" in quotes reads as 5" pipe. After a closing quote the character
                    // already read goes on to the tests below, so a separator there ends the cell.
                    const int after = m_reader.get();
                    if (after == QUOTE) {
                        keep(QUOTE);
                        continue;
                    }
                    inQuotes = false;
                    if (after == TextReader::END)
                        break;
                    c = after; // the character after the closing quote counts as usual
                } else {
                    // A line end inside quotes still advances the count, so later rows keep their
                    // true file line.
                    if (c == '\n')
                        ++m_line;
                    keep(c == '\n' ? ' ' : c);
                    continue;
                }
            }
            if (c == '\n') {
                ++m_line;
                break;
            }
            if (c == separator) {
                endCell();
                continue;
            }
            // A quote opens quotes only at the start of a cell (after any spaces).
            if (c == QUOTE && cell.find_first_not_of(' ') == std::string::npos) {
                // Drops the spaces before the opening quote. A quote after other text, as in 6"
                // pipe, is kept as a character.
                cell.clear();
                inQuotes = true;
                continue;
            }
            keep(c);
        }
        // The last cell has no separator behind it and is closed here, so "a," gives two cells,
        // the second empty.
        endCell();
        return true;
    }

private:
    TextReader& m_reader;
    std::size_t& m_cutCells;
    std::uint32_t m_line;
};

// "Name;Title, Role;Id" has two semicolons against one comma and splits at semicolons. A tie, or
// neither sign, gives a comma.
char separatorOf(const std::string& headerLine)
{
    if (headerLine.find('\t') != std::string::npos)
        return '\t';
    const auto count = [&](char c) { return std::count(headerLine.begin(), headerLine.end(), c); };
    return count(';') > count(',') ? ';' : ',';
}

bool isBlank(const std::vector<std::string>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return cell.empty(); });
}

} // namespace

StaffTable ReadStaffTable(TextReader& reader)
{
    StaffTable table;
    // The header line is read raw first, to choose the separator, then split like any line (its
    // characters are Windows-1252 by now).
    std::string headerLine;
    for (int c = reader.get(); c != TextReader::END && c != '\n'; c = reader.get())
        headerLine += static_cast<char>(c);
    table.separator = separatorOf(headerLine);
    std::uint32_t line = 0;
    {
        MemorySource source({reinterpret_cast<const std::uint8_t*>(headerLine.data()), headerLine.size()});
        TextReader headerReader(source, TextEncoding::Windows1252);
        CellReader header(headerReader, table.cutCells, 1);
        // An empty header line gives a table without columns or rows; the data lines are not read.
        if (!header.readLine(table.columns, table.separator, line))
            return table;
    }
    CellReader cells(reader, table.cutCells, 2);
    StaffRow row;
    while (cells.readLine(row.cells, table.separator, row.line)) {
        if (isBlank(row.cells))
            continue;
        // Short rows are padded; longer ones keep their extra cells.
        if (row.cells.size() < table.columns.size())
            row.cells.resize(table.columns.size());
        table.rows.push_back(std::move(row));
        row = StaffRow{};
    }
    return table;
}
