/*
 * Turns window messages into calls on the table's block and its host and answers with a result
 * code. TProcessTableMessage deals with configuration first, then checks the block and passes the
 * message to the switch in tableMessage, whose cases unpack wParam and lParam and call a helper or
 * another part of the table. Values go back through the caller's memory at lParam, apart from the
 * result code. Row reads and writes share t.workBuffer, so its content lasts only until the next
 * of them. Several helpers repaint only while t.redraw is set, and some lower that flag for a
 * while and then restore it.
 */
#include "table/table_messages.h"

#include "table/column_geometry.h"
#include "table/configure.h"
#include "table/cell_cursor.h"
#include "table/cell_editing.h"
#include "table/notification.h"
#include "table/record_list.h"
#include "table/record_window.h"
#include "table/row_clipboard.h"
#include "table/row_operations.h"
#include "table/selection.h"
#include "table/splits.h"
#include "table/table_block.h"
#include "table/table_host.h"

#include <algorithm>
#include <cstring>

namespace kstable {
namespace {

template <class T>
T* pointer(LPARAM lParam)
{
    return reinterpret_cast<T*>(lParam);
}

bool isColumn(const TableBlock& t, int column)
{
    return column >= 0 && column < int(t.columns.size());
}

// A column number passed in wParam is checked at its full width: truncated to int first, 2^32 would
// pass as column 0 and then index far beyond the columns.
bool isColumn(const TableBlock& t, WPARAM column)
{
    return column < t.columns.size();
}

// Row messages start from a clean selection: row numbers would no longer name the same records.
// The rows are repainted by the row operation itself.
void clearSelections(TableBlock& t, TableHost& host)
{
    // The flag is saved and put back rather than simply set to true, so a table whose repainting
    // was switched off with WM_SETREDRAW stays that way.
    const bool redraw = t.redraw;
    t.redraw = false;
    TColSelClearAll(t, host);
    TRowSelClearAll(t, host);
    t.redraw = redraw;
}

// T decides how many bytes are written through lParam: an int16 answer fills 2 bytes, an int32
// answer 4. The caller's variable must have that size, and a null lParam is refused.
template <class T>
LRESULT answer(LPARAM lParam, T value)
{
    T* out = pointer<T>(lParam);
    if (out == nullptr)
        return TR_INVALID;
    *out = value;
    return TR_DONE;
}

enum class RowPart { Record, Cell, Colors };

// Read the row into the work buffer, replace one part, write it back.
LRESULT writeRow(TableBlock& t, TableHost& host, const TABLEPARAM* p, RowPart part)
{
    if (p == nullptr || p->data == nullptr)
        return TR_INVALID;
    if (part == RowPart::Cell && !isColumn(t, p->column))
        return TR_INVALID;
    // The whole row is read first so that the parts not replaced survive the write back. With
    // 100-byte records the buffer holds the record in bytes 0 to 99 and the colours in 100 to 111.
    std::byte* work = t.workBuffer.data();
    if (TReadRec(t, p->row, work) == 0)
        return TR_INVALID;
    switch (part) {
    case RowPart::Record:
        std::memcpy(work, p->data, t.config.recordSize);
        break;
    case RowPart::Cell:
        std::memcpy(work + t.columns[p->column].offset, p->data, t.columns[p->column].size);
        break;
    case RowPart::Colors:
        std::memcpy(work + t.config.recordSize, p->data, kTrailerBytes);
        break;
    }
    if (TWriteRec(t, p->row, work) == 0)
        return TR_INVALID;
    if (p->row == t.currentRow)
        TRecBufToCurSel(t, host);
    // A new whole record replaces any pending change of the current row, so the change flags are
    // dropped. Writing a single cell or the colours leaves them as they are.
    if (part == RowPart::Record && p->row == t.currentRow) {
        t.editChanged = false;
        t.rowChanged = false;
        if (t.isEditable() && t.currentRow == t.rowCount) {
            std::fill(t.appendRowBuffer.begin(), t.appendRowBuffer.end(), std::byte{0});
            t.appendRowChanged = false;
        }
    }
    // With the redraw flag off the row is not even marked, so whoever switched it off has to
    // invalidate the table later.
    if (t.redraw) {
        if (part == RowPart::Cell)
            host.invalidateCell(p->column, p->row);
        else
            host.invalidateRows(p->row, 1);
        host.updateNow();
    }
    return TR_DONE;
}

// Reads a row into the work buffer and copies `bytes` from `offset` of it to the caller.
LRESULT readRow(TableBlock& t, const TABLEPARAM* p, std::size_t offset, std::size_t bytes)
{
    // p->data must have room for the requested bytes: a full record, one column's field or the
    // colour trailer, depending on the message.
    if (p == nullptr || p->data == nullptr)
        return TR_INVALID;
    if (TReadRec(t, p->row, t.workBuffer.data()) == 0)
        return TR_INVALID;
    std::memcpy(p->data, t.workBuffer.data() + offset, bytes);
    return TR_DONE;
}

LRESULT addRecord(TableBlock& t, TableHost& host, const TABLEPARAM* p)
{
    if (p == nullptr || p->data == nullptr)
        return TR_INVALID;
    // With 5 rows, −1 and 5 append, 0 to 4 insert before that row, and −2 or 6 is refused. The
    // refusal comes before the selections are cleared, so a bad row number leaves them alone.
    const bool append = p->row == -1 || p->row == t.rowCount;
    if (!append && (p->row < 0 || p->row > t.rowCount))
        return TR_INVALID;
    clearSelections(t, host);
    // The zero fill also clears the colour trailer, which the caller does not supply; otherwise
    // the new row would take on the colours of the row last held in this buffer.
    std::fill(t.workBuffer.begin(), t.workBuffer.end(), std::byte{0});
    std::memcpy(t.workBuffer.data(), p->data, t.config.recordSize);
    if (append)
        return TAddRec(t, host, t.workBuffer.data(), t.redraw);
    return TInsertRec(t, host, t.workBuffer.data(), p->row, t.redraw);
}

LRESULT setCurrentCell(TableBlock& t, TableHost& host, const TABLEPARAM* p)
{
    if (p == nullptr || !isColumn(t, p->column) || t.columns[p->column].visible == 0)
        return TR_INVALID;
    // In an editable table the row number equal to the row count names the append row, so with 5
    // rows the cursor may go to row 5 there, but only to row 4 in a table that cannot be edited.
    const bool rowOk = (p->row >= 0 && p->row < t.rowCount) || (t.isEditable() && p->row == t.rowCount);
    if (!rowOk)
        return TR_INVALID;
    return TSetCurSel(t, host, p->row, p->column, Scroll::Yes, Notify::Yes) == 0 ? TR_DONE : TR_INVALID;
}

LRESULT rowChanged(const TableBlock& t, LPARAM lParam)
{
    // The append row keeps its own change flag; for other rows either an edit in the cell or an
    // earlier change in the row counts.
    const bool onAppendRow = t.isEditable() && t.currentRow == t.rowCount;
    const bool changed = onAppendRow ? t.appendRowChanged : (t.editChanged || t.rowChanged);
    return answer<std::int16_t>(lParam, changed ? 1 : 0);
}

LRESULT columnColors(TableBlock& t, TableHost& host, TABLEPARAM* p, bool set)
{
    if (p == nullptr || p->data == nullptr || !isColumn(t, p->column))
        return TR_INVALID;
    TABLECOLORS& colors = t.columnBlocks[p->column].colors;
    if (!set) {
        std::memcpy(p->data, &colors, sizeof colors);
        return TR_DONE;
    }
    std::memcpy(&colors, p->data, sizeof colors);
    // Colours of a hidden column are stored all the same, but there is nothing to repaint for
    // them.
    if (t.columns[p->column].visible != 0 && t.redraw) {
        host.invalidateAll();
        host.updateNow();
    }
    return TR_DONE;
}

LRESULT setTableColors(TableBlock& t, TableHost& host, const TABLECOLORS* colors)
{
    if (colors == nullptr)
        return TR_INVALID;
    t.colors = *colors;
    if (t.redraw) {
        host.invalidateAll();
        host.updateNow();
    }
    return TR_DONE;
}

LRESULT setRowHeading(TableBlock& t, TableHost& host, const TABLECOLUMN* heading)
{
    if (heading == nullptr)
        return TR_INVALID;
    // Must be read before the heading is replaced, since the split below moves by the difference
    // between the two widths.
    const int oldWidth = TRowHeadingWidth(t);
    t.rowHeading = *heading;
    // The width is kept in pixels, so TM_GETROWHEADING hands back the converted width and not the
    // one passed in here.
    t.rowHeading.width = TWidthToPixels(heading->width, t.avgCharWidth);
    host.layoutChildren();
    // The split keeps its distance from the cell area's left edge: at x = 200, a heading that
    // grows from 40 to 60 pixels moves it to 220. A split that is no longer valid there is
    // removed. Repainting is held back so that the table is updated once, at the end.
    if (t.columnSplit) {
        const bool redraw = t.redraw;
        t.redraw = false;
        TSplitSetNewSplitPos(t, host, SplitKind::Column, t.columnSplitX + TRowHeadingWidth(t) - oldWidth);
        t.redraw = redraw;
    }
    if (t.redraw) {
        host.invalidateAll();
        host.updateNow();
    }
    return TR_DONE;
}

// A row that does not exist is not refused here; the answer is whatever TRowSelIsSelected says.
// The column variant below does refuse an unknown column.
LRESULT isRowSelected(const TableBlock& t, TABLEPARAM* p)
{
    if (p == nullptr)
        return TR_INVALID;
    p->value = TRowSelIsSelected(t, p->row) ? 1 : 0;
    return TR_DONE;
}

LRESULT isColumnSelected(const TableBlock& t, TABLEPARAM* p)
{
    if (p == nullptr || !isColumn(t, p->column))
        return TR_INVALID;
    p->value = TColSelIsSelected(t, p->column) ? 1 : 0;
    return TR_DONE;
}

// Does the null check for the list messages; the number of entries travels in wParam, and the
// operation supplies the result code.
template <class T, class Operation>
LRESULT withList(LPARAM lParam, Operation operation)
{
    T* list = pointer<T>(lParam);
    if (list == nullptr)
        return TR_INVALID;
    return operation(list);
}

LRESULT setSplit(TableBlock& t, TableHost& host, SplitKind kind, WPARAM at)
{
    // The position is the low 16 bits taken as signed, so 0xFFFB means −5. Such a position, like
    // 0, is not valid and removes the split; the answer is then TR_DONE if there was one and
    // TR_INVALID if not.
    return TSplitSetNewSplitPos(t, host, kind, int(std::int16_t(at & 0xFFFF))) ? TR_DONE : TR_INVALID;
}

// The pane selected by a message's wParam: 0 the left (upper) one, anything else the right (lower).
int horizontalBar(const TableBlock& t, WPARAM pane)
{
    // Without a split a nonzero pane falls back to the one bar there is, so callers need not ask
    // about splits first.
    return pane != 0 && t.columnSplit ? TID_HSCROLLRIGHT : TID_HSCROLL;
}

int verticalBar(const TableBlock& t, WPARAM pane)
{
    return pane != 0 && t.rowSplit ? TID_VSCROLLLOWER : TID_VSCROLL;
}

LRESULT tableMessage(TableWindowState& window, TableBlock& t, TableHost& host, UINT message, WPARAM wParam,
                     LPARAM lParam)
{
    // Only a reinterpretation at this point: for many messages lParam is no TABLEPARAM, so p may
    // be read only in the cases that expect one.
    auto* p = pointer<TABLEPARAM>(lParam);
    switch (message) {
    case WM_SETREDRAW:
        // Setting the flag again does not repaint what changed in the meantime.
        t.redraw = wParam != 0;
        return TR_DONE;
    case TM_GETCONFIG:
        return answer(lParam, t.config);
    case TM_SETCURCELL:
        return setCurrentCell(t, host, p);
    case TM_GETCURCELL:
        if (p == nullptr)
            return TR_INVALID;
        p->column = t.currentColumn;
        p->row = t.currentRow;
        return TR_DONE;
    case TM_ADDREC:
        if (p == nullptr)
            return TR_INVALID;
        // Written into the caller's own structure, which therefore holds row −1 afterwards.
        p->row = -1;
        return addRecord(t, host, p);
    case TM_INSERTREC:
        return addRecord(t, host, p);
    case TM_DELETEREC:
        if (p == nullptr)
            return TR_INVALID;
        // The selections go before TDeleteRec looks at the row, so they are lost whatever it
        // returns.
        clearSelections(t, host);
        return TDeleteRec(t, host, p->row, t.redraw);
    case TM_DELETEALL:
        clearSelections(t, host);
        TEmptyTable(t, host);
        return TR_DONE;
    case TM_MOVEREC:
        if (p == nullptr)
            return TR_INVALID;
        clearSelections(t, host);
        return TMoveRec(t, host, p->row, p->value, t.redraw);
    case TM_SHOWCOL:
        if (!isColumn(t, wParam))
            return TR_INVALID;
        // Only the low 16 bits of lParam count as the show flag: 1 shows the column, 0x10000 hides
        // it.
        return TShowCol(t, host, int(wParam), (lParam & 0xFFFF) != 0);
    case TM_WRITEREC:
        return writeRow(t, host, p, RowPart::Record);
    case TM_WRITECELL:
        return writeRow(t, host, p, RowPart::Cell);
    case TM_SETROWCOLORS:
        return writeRow(t, host, p, RowPart::Colors);
    case TM_READREC:
        return readRow(t, p, 0, t.config.recordSize);
    case TM_READCELL:
        // The column is checked here because its offset and size are looked up before readRow
        // runs.
        if (p == nullptr || !isColumn(t, p->column))
            return TR_INVALID;
        return readRow(t, p, t.columns[p->column].offset, t.columns[p->column].size);
    case TM_GETROWCOLORS:
        return readRow(t, p, t.config.recordSize, kTrailerBytes);
    case TM_GETRECCOUNT:
        return answer<std::int32_t>(lParam, t.rowCount);
    case TM_GETMAXRECS:
        return answer<std::int32_t>(lParam, t.config.maxRows);
    case TM_GETCACHEFIRST:
        return answer<std::int32_t>(lParam, t.firstHeld);
    case TM_GETCACHECOUNT:
        // Together with TM_GETCACHEFIRST this gives the rows held in memory: first 100 and count
        // 50 mean rows 100 to 149.
        return answer<std::int32_t>(lParam, MCGetCurRecCount(t.rowList));
    case TM_GETHSCROLLPOS:
        return answer<std::int32_t>(lParam, host.scrollPos(horizontalBar(t, wParam)));
    case TM_GETVSCROLLPOS:
        return answer<std::int32_t>(lParam, host.scrollPos(verticalBar(t, wParam)));
    case TM_GETCOLDESC:
        if (!isColumn(t, wParam))
            return TR_INVALID;
        return answer(lParam, t.columns[wParam]);
    case TM_GETROWCHANGED:
        return rowChanged(t, lParam);
    case TM_GETCELLEDIT:
        // A column without an editor still answers TR_DONE, with a null window, so callers must
        // test the handle and not just the result.
        return answer<HWND>(lParam, host.childWindow(TID_EDITOR + int(wParam)));
    case TM_GETCELLLIST:
        return answer<HWND>(lParam, host.childWindow(TID_DROPLIST + int(wParam)));
    case TM_SETUSERDATA:
        // User data lives in the window state and not in the block, yet it can be set only once
        // the window has a valid block.
        window.userData = lParam;
        return TR_DONE;
    case TM_GETUSERDATA:
        return answer<LPARAM>(lParam, window.userData);
    case TM_ISROWSELECTED:
        return isRowSelected(t, p);
    case TM_ISCOLSELECTED:
        return isColumnSelected(t, p);
    case TM_GETROWSELCOUNT:
        return answer<std::int32_t>(lParam, TRowSelGetCount(t));
    case TM_GETCOLSELCOUNT:
        return answer<std::int16_t>(lParam, TColSelGetCount(t));
    case TM_CLEARROWSEL:
        TRowSelClearAll(t, host);
        return TR_DONE;
    case TM_CLEARCOLSEL:
        TColSelClearAll(t, host);
        return TR_DONE;
    case TM_GETROWSELLIST:
        return withList<std::int32_t>(lParam, [&](std::int32_t* rows) {
            TRowSelRead(t, rows, wParam);
            return TR_DONE;
        });
    case TM_GETCOLSELLIST:
        return withList<std::int16_t>(lParam, [&](std::int16_t* columns) {
            TColSelRead(t, columns, wParam);
            return TR_DONE;
        });
    case TM_SETROWSELLIST:
        return withList<const std::int32_t>(lParam, [&](const std::int32_t* rows) {
            // Any failure of the row selection store is reported as TR_STOREFAILED, while the
            // column list below has no failure to report.
            return TRowSelReplace(t, host, rows, wParam) == 0 ? TR_DONE : TR_STOREFAILED;
        });
    case TM_SETCOLSELLIST:
        return withList<const std::int16_t>(lParam, [&](const std::int16_t* columns) {
            TColSelReplace(t, host, columns, wParam);
            return TR_DONE;
        });
    case TM_SETROWSEL:
        if (p == nullptr)
            return TR_INVALID;
        // The selection function's own code is returned unchanged, and Toggle::No makes the low 16
        // bits of value the new state itself.
        return TRowSelSet(t, host, p->row, (p->value & 0xFFFF) != 0, Toggle::No);
    case TM_SETCOLSEL:
        if (p == nullptr)
            return TR_INVALID;
        return TColSelSet(t, host, p->column, (p->value & 0xFFFF) != 0, Toggle::No);
    case TM_SETCOLORS:
        return setTableColors(t, host, pointer<TABLECOLORS>(lParam));
    case TM_GETCOLORS:
        return answer(lParam, t.colors);
    case TM_SETCOLCOLORS:
        return columnColors(t, host, p, true);
    case TM_GETCOLCOLORS:
        return columnColors(t, host, p, false);
    case TM_HASCOLSPLIT:
        return answer<std::int16_t>(lParam, t.columnSplit ? 1 : 0);
    case TM_HASROWSPLIT:
        return answer<std::int16_t>(lParam, t.rowSplit ? 1 : 0);
    case TM_GETCOLSPLIT:
        // 0 stands for no split and cannot be mistaken for one, because a valid position lies to
        // the right of the cell area's left edge.
        return answer<std::int16_t>(lParam, std::int16_t(t.columnSplit ? t.columnSplitX : 0));
    case TM_GETROWSPLIT:
        return answer<std::int16_t>(lParam, std::int16_t(t.rowSplit ? t.rowSplitY : 0));
    case TM_SETCOLSPLIT:
        return setSplit(t, host, SplitKind::Column, wParam);
    case TM_SETROWSPLIT:
        return setSplit(t, host, SplitKind::Row, wParam);
    case TM_INVALIDATECELL:
        // Here wParam is the column and lParam the row; for TM_INVALIDATEROWS lParam is the first
        // row and wParam the count. Both only mark, whatever the redraw flag says.
        host.invalidateCell(int(wParam), std::int32_t(lParam));
        return TR_DONE;
    case TM_INVALIDATEROWS:
        host.invalidateRows(std::int32_t(lParam), std::int32_t(wParam));
        return TR_DONE;
    case TM_SETROWHEADING:
        return setRowHeading(t, host, pointer<TABLECOLUMN>(lParam));
    case TM_GETROWHEADING:
        return answer(lParam, t.rowHeading);
    case TM_CANPASTE:
        return answer<std::int16_t>(lParam, TIsPasteableFromClpbrd(t, host) ? 1 : 0);
    case WM_COPY:
        return TCopy2Clpbrd(t, host);
    case WM_PASTE:
        return TPasteFromClpbrd(t, host);
    case FVM_GETINPUTCOUNT:
    case FVM_GETINPUT:
    case FVM_SETINPUT:
    case FVM_GETFORMAT:
    case FVM_SETFORMAT:
        return TForwardValidateMessage(t, host, message, wParam, lParam);
    default:
        return TR_INVALID;
    }
}

} // namespace

LRESULT TProcessTableMessage(TableWindowState& window, TableHost& host, UINT message, WPARAM wParam,
                             LPARAM lParam)
{
    // Configuration comes before the block check because a window has no block until it has
    // succeeded once. Other messages sent before that get TR_INVALID.
    if (message == TM_CONFIGURE)
        return TConfig(window.block, host, pointer<const TABLECONFIG>(lParam));
    TableBlock* t = TCheckBlock(window.block.get());
    if (t == nullptr)
        return TR_INVALID;
    // Keeps the block marked busy until this function returns, whichever case of the switch ends
    // the message.
    BusyScope busy(*t);
    return tableMessage(window, *t, host, message, wParam, lParam);
}

} // namespace kstable
