/*
 * Moves texts between the form and the table control by messages alone. Filling configures the
 * table first, then limits its cell editor, adds one record per row and places the cursor; reading
 * later fetches the cells one by one in the same row order. The columns describe BoxTextRecord
 * byte by byte, so record, columns and configuration have to change together.
 */
#include "dialogs/box_text_table.h"

#include "model/strings.h"

#include "table/kstable.h"

#include <QLineEdit>

#include <cstddef>
#include <cstring>

namespace {
// These numbers are positions in the array BoxTextColumns returns, so reordering that array means
// changing them.
constexpr std::int16_t FIELD_COLUMN = 0;
constexpr std::int16_t TEXT_COLUMN = 1;

TABLECOLUMN Column(std::uint16_t kind, std::uint16_t width, std::size_t offset, std::size_t size, int title)
{
    TABLECOLUMN column{};
    column.type = TCT_TEXT;
    column.alignment = 0;
    column.kind = kind;
    column.width = width;
    column.visible = 1;
    column.offset = static_cast<std::uint16_t>(offset);
    column.size = static_cast<std::uint16_t>(size);
    // One byte less than the title's size is copied. The descriptor started zeroed, so a long
    // title is cut and still ends in a zero.
    std::strncpy(column.title, LoadString(title), sizeof column.title - 1);
    return column;
}
} // namespace

std::array<TABLECOLUMN, 2> BoxTextColumns()
{
    // The name fills bytes 0 to 19 and the text bytes 20 to 276, together the 277 bytes of a
    // record.
    return {
        Column(TCK_DISPLAY, 10, offsetof(BoxTextRecord, name), BoxTextRecord::NAME_SIZE, str::FIELD_TITLE),
        Column(TCK_EDIT, 30, offsetof(BoxTextRecord, text), BoxTextRecord::TEXT_SIZE, str::TEXT_TITLE)};
}

TABLECONFIG BoxTextConfig(const QFont& font, std::int32_t rows, const TABLECOLUMN* columns)
{
    TABLECONFIG config{};
    config.flags =
        TCF_EDITABLE | TCF_CURSORFOLLOWSSCROLL | TCF_CELLCURSOR | TCF_LIMITTRACKSIZE | TCF_NOCOLRESIZE;
    config.flags2 = 0;
    config.font = &font;
    // Room for all records at once: 8 rows take 8 * 277 = 2216 bytes. Even 32767 rows give
    // 9076459, which fits the 32-bit field.
    config.dataSize = rows * static_cast<std::int32_t>(sizeof(BoxTextRecord));
    config.callback = BoxTextNotify;
    config.firstRow = 0;
    config.maxRows = rows;
    config.initialRows = rows;
    config.recordSize = sizeof(BoxTextRecord);
    config.columnCount = 2;
    config.columns = columns;
    return config;
}

std::uint32_t BoxTextNotify(HWND, std::uint16_t code, std::uintptr_t, std::uintptr_t b, std::uintptr_t)
{
    constexpr std::uint32_t REFUSE = 3;
    // b is read as a cell address only for this code, and only when it is not zero. Other
    // notifications never reach the cast.
    if (code == TN_CELLCHANGING && b != 0 && reinterpret_cast<const TABLECELL*>(b)->column == FIELD_COLUMN)
        return REFUSE;
    return 0;
}

bool FillBoxTextTable(TableWindow& table, const BoxTextForm& form, const QFont& font)
{
    // A chart has at most 32767 fields; the table takes at most 13106 rows and refuses more.
    const auto rows = static_cast<std::int32_t>(form.rowCount());
    const std::array<TABLECOLUMN, 2> columns = BoxTextColumns();
    const TABLECONFIG config = BoxTextConfig(font, rows, columns.data());
    // This has to come first: the cell editor and the rows exist only in a configured table.
    if (table.send(TM_CONFIGURE, 0, LPARAM(&config)) != TR_DONE)
        return false;
    // The cast gives null for a missing editor or another kind of widget, and the limit is then
    // skipped. With 256 characters typed, the terminating zero still fits the cell.
    if (auto* edit = qobject_cast<QLineEdit*>(BoxTextEditor(table)))
        edit->setMaxLength(static_cast<int>(BoxTextRecord::TEXT_LIMIT));
    for (std::size_t row = 0; row < form.rowCount(); ++row) {
        BoxTextRecord record = form.record(row);
        TABLEPARAM p{0, 0, 0, &record};
        table.send(TM_ADDREC, 0, LPARAM(&p));
    }
    // The result is ignored, so a form without rows, which has no row 0 to select, still counts as
    // filled.
    SetBoxTextCell(table, 0);
    return true;
}

HWND BoxTextEditor(TableWindow& table)
{
    // Starts as null, so the caller gets null if the message supplies no editor.
    HWND editor = nullptr;
    table.send(TM_GETCELLEDIT, TEXT_COLUMN, LPARAM(&editor));
    return editor;
}

BoxTextForm::Cells ReadBoxTextTable(TableWindow& table, std::size_t rows)
{
    BoxTextForm::Cells cells;
    cells.reserve(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        // A fresh zeroed buffer for each row keeps one row's text from showing up in the next.
        char text[BoxTextRecord::TEXT_SIZE] = {};
        TABLEPARAM p{TEXT_COLUMN, static_cast<std::int32_t>(row), 0, text};
        // A failed read still adds an entry, so cell n always belongs to row n. strnlen stops at
        // the buffer's end even if no zero was written.
        if (table.send(TM_READCELL, 0, LPARAM(&p)) == TR_DONE)
            cells.emplace_back(std::string(text, strnlen(text, sizeof text)));
        else
            cells.emplace_back(std::nullopt);
    }
    return cells;
}

bool SetBoxTextCell(TableWindow& table, std::size_t row)
{
    TABLEPARAM p{TEXT_COLUMN, static_cast<std::int32_t>(row), 0, nullptr};
    return table.send(TM_SETCURCELL, 0, LPARAM(&p)) == TR_DONE;
}
