/*
 * Keeps the in-cell editor and drop list in step with the record under the cursor, and turns keys
 * and clicks into cursor moves, toggles and stored rows. A cursor move loads the new cell in
 * TCellEditorsLeave, then places and shows its controls in TCellEditorsEnter. Typing or a list
 * choice goes straight into the record and is reported with TN_CELLEDITED. The cursor, the changed
 * flags and the work buffers are shared through TableBlock, and changes the table itself makes to
 * an editor run under a guard counter so that they are not taken for user edits.
 */
#include "table/cell_editing.h"

#include "table/cell_cursor.h"
#include "table/column_types.h"
#include "table/editor_host.h"
#include "table/notification.h"
#include "table/pane_geometry.h"
#include "table/record_window.h"
#include "table/row_clipboard.h"
#include "table/row_operations.h"
#include "table/table_block.h"
#include "table/table_host.h"
#include "table/table_invalidate.h"
#include "table/vertical_scroll.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kstable {
namespace {

// Sent as the WPARAM of a forwarded message, in the place where the caller passed the column.
constexpr WPARAM kForwardedBufferBytes = 200;

// The sign survives the widening: -1 becomes all one bits, which a receiver reads back as -1
// through a signed type.
std::uintptr_t wide(std::int32_t value)
{
    return std::uintptr_t(std::intptr_t(value));
}

bool isColumn(const TableBlock& t, int column)
{
    return column >= 0 && column < int(t.columns.size());
}

bool hasDropList(const TABLECOLUMN& column)
{
    return column.type == TCT_COMBOTEXT || column.type == TCT_LISTTEXT;
}

// The column is used as an index unchecked, so isColumn must have accepted it first.
bool isButtonCell(const TableBlock& t, int column)
{
    const TABLECOLUMN& c = t.columns[std::size_t(column)];
    return t.isEditable() && (c.kind == TCK_EDIT || c.kind == TCK_VALIDATE) && TIsButtonType(c.type);
}

bool onAppendRow(const TableBlock& t)
{
    return t.isEditable() && t.currentRow == t.rowCount;
}

// Raises the editor-update guard for the table's own changes of an editor's text.
class EditorGuard {
public:
    // A counter rather than a flag, so guards can nest. Copying is disabled because a copy would
    // lower the count without having raised it.
    explicit EditorGuard(TableBlock& t) : m_table(t) { ++m_table.editorGuard; }
    ~EditorGuard() { --m_table.editorGuard; }
    EditorGuard(const EditorGuard&) = delete;
    EditorGuard& operator=(const EditorGuard&) = delete;

private:
    TableBlock& m_table;
};

// Null means that there is nothing to edit with, either because the table is read-only or because
// the host offers no editors; callers treat both alike.
TableEditorHost* editorsOf(const TableBlock& t, TableHost& host)
{
    return t.isEditable() ? host.editorHost() : nullptr;
}

// The editor's text, cut to what the text buffer holds.
std::string editorText(const TableBlock& t, TableEditorHost& e, int column)
{
    std::string text = e.editorText(column);
    if (text.size() >= t.text.size())
        text.resize(t.text.size() - 1);
    return text;
}

// Converts text into the current row's field of `column` and writes the row; the written record is
// then in the current-row buffer.
bool writeField(TableBlock& t, TableHost& host, int column, const std::string& text)
{
    std::byte* work = t.workBuffer.data();
    // The whole record is read first, so that writing one field keeps the others. The current-row
    // buffer is replaced after the write succeeds and stays as it was on a failure.
    if (TReadRec(t, t.currentRow, work) == 0)
        return false;
    TStr2ColData(t, host, column, work, text.c_str());
    if (TWriteRec(t, t.currentRow, work) == 0)
        return false;
    std::copy(t.workBuffer.begin(), t.workBuffer.end(), t.currentRowBuffer.begin());
    return true;
}

// Call this after writeField has succeeded: the notification hands out the current-row buffer,
// which holds the new value from then on.
void cellEdited(TableBlock& t, TableHost& host, int column)
{
    if (onAppendRow(t))
        t.appendRowChanged = true;
    TNotify(t, host.window(), TN_CELLEDITED, wide(t.currentRow), wide(column),
            std::uintptr_t(t.currentRowBuffer.data()));
}

struct VisibleRows {
    std::int32_t top = 0;
    int count = 0;
    // The range is half open: top 10 and count 5 contain rows 10 to 14.
    bool contains(std::int32_t row) const { return row >= top && row < top + count; }
};

VisibleRows visibleRows(const TableBlock& t, TableHost& host)
{
    const TPanePositions pos = TReadPanePositions(host);
    return {TPaneTopRow(t, pos, t.currentPane), std::max(TPaneVisibleRows(t, t.currentPane), 1)};
}

// The last row the cursor may reach: the append row of an editable table.
std::int32_t lastRow(const TableBlock& t)
{
    return t.isEditable() ? t.rowCount : t.rowCount - 1;
}

// False does not prove that the cursor stayed: TSetCurSel also answers 3 after moving to a row the
// record window does not hold. Callers that need to know compare the current row.
bool moveTo(TableBlock& t, TableHost& host, std::int32_t row, int column)
{
    return TSetCurSel(t, host, row, column, Scroll::Yes, Notify::Yes) == 0;
}

// The search starts beside `from`, runs in the direction of step and does not wrap; -1 means that
// no visible column is left on that side.
int nextVisibleColumn(const TableBlock& t, int from, int step)
{
    for (int c = from + step; c >= 0 && c < int(t.columns.size()); c += step)
        if (t.columns[std::size_t(c)].visible != 0)
            return c;
    return -1;
}

void keyDown(TableBlock& t, TableHost& host)
{
    const VisibleRows visible = visibleRows(t, host);
    const std::int32_t row = t.currentRow;
    if (!visible.contains(row)) {
        moveTo(t, host, visible.top + visible.count, t.currentColumn);
        return;
    }
    // Down on a filled append row stores it, and TStoreAppendRow moves the cursor on. An empty one
    // is left alone, so pressing the key repeatedly adds no blank records.
    if (onAppendRow(t)) {
        if (!TIsRowEmpty(t, host, row))
            TStoreAppendRow(t, host);
        return;
    }
    // From the last record the next row is the append row, which is entered by this key while the
    // table is editable and below its row limit.
    if (row == t.rowCount - 1 && (t.rowCount >= t.config.maxRows || !t.isEditable()))
        return;
    moveTo(t, host, row + 1, t.currentColumn);
}

void keyTab(TableBlock& t, TableHost& host, bool backwards)
{
    TableEditorHost* e = editorsOf(t, host);
    const int column = t.currentColumn;
    const VisibleRows visible = visibleRows(t, host);
    if (!visible.contains(t.currentRow)) {
        moveTo(t, host, visible.top, column);
        return;
    }
    // True implies that e is set, which is why the branches below use e without another test.
    const bool listColumn = e != nullptr && hasDropList(t.columns[std::size_t(column)]);
    if (backwards) {
        // In a list column the editor and the list are two stops. Going backwards the list comes
        // first, then the editor, then the previous column, which is again entered at its list if
        // it has one.
        if (listColumn && e->listHasFocus(column)) {
            if (e->hasEditor(column))
                e->focusEditor(column);
            else
                e->focusTable();
            return;
        }
        const int previous = nextVisibleColumn(t, column, -1);
        if (previous >= 0 && moveTo(t, host, t.currentRow, previous) && e != nullptr &&
            hasDropList(t.columns[std::size_t(previous)]))
            e->focusList(previous);
        return;
    }
    if (listColumn && !e->listHasFocus(column)) {
        e->focusList(column);
        return;
    }
    const int next = nextVisibleColumn(t, column, 1);
    if (next >= 0) {
        moveTo(t, host, t.currentRow, next);
        return;
    }
    const std::int32_t row = t.currentRow;
    // Past the last visible column Tab continues as Down. The row is compared afterwards because
    // keyDown may stay put, for example when an append row could not be stored; the column is then
    // kept too.
    keyDown(t, host);
    if (t.currentRow != row)
        moveTo(t, host, t.currentRow, TGetFirstVisibleCol(t));
}

void keyPage(TableBlock& t, TableHost& host, bool down, bool ctrl)
{
    const VisibleRows visible = visibleRows(t, host);
    const int bar = TPaneVBar(t, t.currentPane);
    // Page Up moves within the page when nothing lies above it: with top 0, a cursor in row 3 goes
    // to row 0. With Ctrl both page keys stay on the visible page.
    if (!down && (ctrl || visible.top == 0)) {
        moveTo(t, host, visible.top, t.currentColumn);
        return;
    }
    if (down && ctrl) {
        // The page may extend past the data: top 8 with 5 visible rows ends at 12, but an editable
        // table of 10 records stops at its append row, 10.
        moveTo(t, host, std::min(visible.top + visible.count - 1, lastRow(t)), t.currentColumn);
        return;
    }
    TProcessVScroll(t, host, bar, down ? SB_PAGEDOWN : SB_PAGEUP, 0, Notify::Yes, CursorFollow::Yes);
}

void keyInsert(TableBlock& t, TableHost& host, bool ctrl, bool shift)
{
    if (ctrl) {
        TCopy2Clpbrd(t, host);
        return;
    }
    if (!shift)
        return;
    // Rows on the clipboard take precedence; otherwise the paste goes to the cell's editor,
    // provided it has the focus.
    if (TIsPasteableFromClpbrd(t, host)) {
        TPasteFromClpbrd(t, host);
        return;
    }
    TableEditorHost* e = editorsOf(t, host);
    if (e != nullptr && e->editorHasFocus(t.currentColumn))
        e->pasteEditorText(t.currentColumn);
}

} // namespace

void TCreateCellEditors(TableBlock& t, TableHost& host, const TABLECONFIG& config)
{
    TableEditorHost* e = editorsOf(t, host);
    if (e == nullptr)
        return;
    // The columns come from config rather than from the table block. A drop list is made by column
    // type whatever the kind, so a column can have a list and no editor; this is why later code
    // asks hasEditor before focusing one.
    for (int c = 0; c < config.columnCount; ++c) {
        const TABLECOLUMN& column = config.columns[c];
        if (hasDropList(column))
            e->createList(c);
        if (column.kind == TCK_VALIDATE) {
            e->createEditor(c, true, 0);
            continue;
        }
        if (column.kind != TCK_EDIT)
            continue;
        int limit = 0;
        // The range test depends on the order of the TCT_ values. The smaller of width and size
        // applies, so width 20 with size 12 limits the editor to 12.
        if (column.type >= TCT_TEXT && column.type <= TCT_DATETIME)
            limit = std::min<int>(column.width, column.size);
        else if (column.type == TCT_CUSTOM)
            limit = column.width;
        else if (column.type == TCT_INT || column.type == TCT_UINT)
            limit = 5;
        else if (column.type == TCT_LONG || column.type == TCT_ULONG)
            limit = 10;
        else
            continue;
        e->createEditor(c, false, limit);
    }
}

// Loads the editor and list from the current record. The edit flag is cleared at the start too, so
// that it is also reset when there is no editor to load.
void TRecBufToCurSel(TableBlock& t, TableHost& host)
{
    const int column = t.currentColumn;
    t.editChanged = false;
    TableEditorHost* e = editorsOf(t, host);
    if (e == nullptr || !isColumn(t, column))
        return;
    std::string text;
    // An untouched append row shows an empty editor instead of its record converted to text. A
    // record that cannot be read gives an empty editor as well.
    const bool unchangedAppendRow = onAppendRow(t) && !t.appendRowChanged;
    if (!unchangedAppendRow && TReadRec(t, t.currentRow, t.currentRowBuffer.data()) != 0)
        text = TColData2Str(t, host, t.columns[std::size_t(column)], column, t.currentRowBuffer.data(),
                            t.text.data(), t.text.size());
    // Filling the editor is not an edit: the guard stops the change handlers, and the append row's
    // flag is put back to what it was before the controls were set.
    const bool appendChanged = t.appendRowChanged;
    EditorGuard guard(t);
    e->setEditorText(column, text);
    e->selectListItem(column, text);
    t.appendRowChanged = appendChanged;
    t.editChanged = false;
}

// True also when nothing was pending; false means that reading or writing the record failed. The
// edit flag is left as it is.
bool TCurSelToRecBuf(TableBlock& t, TableHost& host)
{
    TableEditorHost* e = editorsOf(t, host);
    if (e == nullptr || !t.editChanged || !isColumn(t, t.currentColumn) || !e->hasEditor(t.currentColumn))
        return true;
    return writeField(t, host, t.currentColumn, editorText(t, *e, t.currentColumn));
}

void TAdjustCurRowCtl(TableBlock& t, TableHost& host)
{
    TableEditorHost* e = editorsOf(t, host);
    const int column = t.currentColumn;
    if (e == nullptr || !isColumn(t, column) || t.columns[std::size_t(column)].visible == 0)
        return;
    const TPanePositions pos = TReadPanePositions(host);
    const int pane = t.currentPane;
    const TRect paneRect = TPaneRect(t, pane, false, false);
    const VisibleRows visible = visibleRows(t, host);
    const TRect& columnRect = t.columnRects[std::size_t(column)];
    // Column rectangles are in unscrolled coordinates: a column starting at 100 in a pane scrolled
    // by 40 with its left edge at 0 shows at 60.
    const int left = columnRect.left - TPaneHPos(t, pos, pane) + paneRect.left;
    const int right = columnRect.right - TPaneHPos(t, pos, pane) + paneRect.left;
    // The editor and list end before the pane's right edge when the pane ends inside the cell area
    // (a column split), and never beyond the pane.
    const int paneRight = paneRect.right < t.cellArea.right ? paneRect.right - 2 : paneRect.right;
    // For a row scrolled out of view the controls are parked under the client area instead of
    // being hidden: with a height of 300 and rows of 20 the editor starts at 320.
    if (!visible.contains(t.currentRow)) {
        const int below = t.clientHeight + t.rowHeight;
        e->placeEditor(column,
                       TRect{left + 2, below, std::min(right - 2, paneRight), below + t.rowHeight - 4});
        e->placeList(column, TRect{left, below, std::min(right - 1, paneRight), below + 3 * t.rowHeight});
        return;
    }
    // Row 12 with top row 10, rows of 20 and a pane starting at 25 gives top 65: the editor spans
    // 67 to 83 and the list, three rows high, 85 to 145.
    const int top = int(t.currentRow - visible.top) * t.rowHeight + paneRect.top;
    e->placeEditor(column, TRect{std::max(left + 2, paneRect.left), top + 2, std::min(right - 2, paneRight),
                                 top + t.rowHeight - 2});
    const int listTop = top + t.rowHeight;
    e->placeList(column, TRect{std::max(left, paneRect.left), listTop, std::min(right - 1, paneRight),
                               listTop + 3 * t.rowHeight});
}

// Expects the cursor to be on the new cell already, since the reload at the end works on the
// current one. When the column stays the same its editor remains shown and merely receives new
// text; the list is closed in either case.
void TCellEditorsLeave(TableBlock& t, TableHost& host, int oldColumn)
{
    TableEditorHost* e = editorsOf(t, host);
    if (e != nullptr && isColumn(t, oldColumn)) {
        if (oldColumn != t.currentColumn)
            e->showEditor(oldColumn, false);
        e->showList(oldColumn, false);
    }
    TRecBufToCurSel(t, host);
}

void THideCellEditors(TableBlock& t, TableHost& host, int column)
{
    TableEditorHost* e = editorsOf(t, host);
    if (e == nullptr || !isColumn(t, column))
        return;
    e->showEditor(column, false);
    e->showList(column, false);
}

// The controls are placed before they are shown, so they do not appear at the old cell.
// focusWasInTable has to be read before the old editor is hidden, because hiding it can itself
// move the focus.
void TCellEditorsEnter(TableBlock& t, TableHost& host, bool focusWasInTable)
{
    TableEditorHost* e = editorsOf(t, host);
    const int column = t.currentColumn;
    if (e == nullptr || !isColumn(t, column))
        return;
    TAdjustCurRowCtl(t, host);
    e->showEditor(column, true);
    e->showList(column, true);
    if (!focusWasInTable)
        return;
    if (e->hasEditor(column))
        e->focusEditor(column);
    else
        e->focusTable();
}

void TEditorTextChanged(TableBlock& t, TableHost& host, int column)
{
    TableEditorHost* e = editorsOf(t, host);
    // Changes made under the guard end here, as do late messages from a column the cursor has
    // left.
    if (e == nullptr || t.editorGuard > 0 || column != t.currentColumn || !isColumn(t, column))
        return;
    // Set before the write and kept if the write fails, so that TCurSelToRecBuf still sees text to
    // be written.
    t.editChanged = true;
    const std::string text = editorText(t, *e, column);
    if (!writeField(t, host, column, text))
        return;
    {
        EditorGuard guard(t);
        e->selectListItem(column, text);
    }
    cellEdited(t, host, column);
    // The editor lies over the cell in the cursor's pane; with more panes the cell may also be
    // painted elsewhere and needs the new value there.
    if (t.paneCount > 1)
        TInvalidateCell(t, host, t.currentRow, column);
}

void TListSelectionChanged(TableBlock& t, TableHost& host, int column)
{
    TableEditorHost* e = editorsOf(t, host);
    if (e == nullptr || t.editorGuard > 0 || column != t.currentColumn || !isColumn(t, column) ||
        !hasDropList(t.columns[std::size_t(column)]))
        return;
    const std::string text = e->listItemText(column);
    t.editChanged = true;
    {
        // The editor follows the list choice under the guard. Otherwise its change message would
        // write and report the same value a second time.
        EditorGuard guard(t);
        e->setEditorText(column, text);
    }
    if (!writeField(t, host, column, text))
        return;
    cellEdited(t, host, column);
    TInvalidateCell(t, host, t.currentRow, column);
}

bool TIsRowEmpty(TableBlock& t, TableHost& host, std::int32_t row)
{
    // Under the cursor the append row is judged by its flag, not its bytes, so a value of zero
    // that was typed in counts as content.
    if (onAppendRow(t) && row == t.currentRow)
        return !t.appendRowChanged;
    std::vector<std::byte> record(t.itemBytes());
    if (TReadRec(t, row, record.data()) == 0)
        return true;
    // The comparison covers recordSize bytes, not all of the buffer. A record that is all zero
    // still counts as filled when it is the current row and its editor shows text.
    const auto end = record.begin() + t.config.recordSize;
    if (std::any_of(record.begin(), end, [](std::byte b) { return b != std::byte{0}; }))
        return false;
    TableEditorHost* e = editorsOf(t, host);
    return row != t.currentRow || e == nullptr || e->editorText(t.currentColumn).empty();
}

bool TStoreAppendRow(TableBlock& t, TableHost& host)
{
    if (!onAppendRow(t) || t.rowCount >= t.config.maxRows)
        return false;
    // Text still waiting in the editor is written before the append row's buffer is copied below.
    TCurSelToRecBuf(t, host);
    const std::int32_t appendRow = t.rowCount;
    std::vector<std::byte> record(t.appendRowBuffer);
    // The receiver may choose the position: with 10 records insertAt starts as 10, which appends;
    // 4 inserts before record 4, and a negative value becomes 0. A nonzero answer cancels before
    // any of the row's state is cleared.
    std::int32_t insertAt = appendRow;
    if (TNotify(t, host.window(), TN_ADDNEWROW, wide(appendRow), std::uintptr_t(&insertAt),
                std::uintptr_t(record.data())) != 0)
        return false;
    const int column = t.currentColumn; // the add may move the cursor; it goes on from here
    const std::vector<std::byte> kept = t.appendRowBuffer;
    const bool editChanged = t.editChanged;
    const bool rowChanged = t.rowChanged;
    // The row is emptied and its flags are cleared before the add, because the add can move the
    // cursor and would otherwise meet the old row still marked as changed.
    std::fill(t.appendRowBuffer.begin(), t.appendRowBuffer.end(), std::byte{0});
    t.appendRowChanged = false;
    t.editChanged = false;
    t.rowChanged = false;
    const LRESULT stored = insertAt >= appendRow
                               ? TAddRec(t, host, record.data(), true)
                               : TInsertRec(t, host, record.data(), std::max(insertAt, 0), true);
    if (stored != TR_DONE) {
        // The record is not lost: the append row keeps it.
        t.appendRowBuffer = kept;
        t.appendRowChanged = true;
        t.editChanged = editChanged;
        t.rowChanged = rowChanged;
        return false;
    }
    // The table has grown by one, so appendRow + 1 is the new append row: after storing row 10 the
    // cursor goes to 11, in the column it had before the add.
    moveTo(t, host, appendRow + 1, column);
    return true;
}

bool TProcessButtonClicked(TableBlock& t, TableHost& host, std::int32_t row, int column)
{
    // The cursor has to be on the cell already; a click elsewhere is answered with false and
    // changes nothing.
    if (row != t.currentRow || column != t.currentColumn || !isColumn(t, column) || !isButtonCell(t, column))
        return false;
    std::byte* work = t.workBuffer.data();
    if (TReadRec(t, row, work) == 0)
        return false;
    const TABLECOLUMN& c = t.columns[std::size_t(column)];
    std::byte* field = work + c.offset;
    std::uint32_t answer = 0;
    if (c.type == TCT_RADIOTOGGLE || c.type == TCT_CHECKTOGGLE) {
        std::int16_t value = 0;
        // At most two bytes are copied, so a narrower field does not spill into its neighbour. Any
        // nonzero value turns to 0, and 0 turns to 1.
        const std::size_t bytes = std::min<std::size_t>(c.size, sizeof value);
        std::memcpy(&value, field, bytes);
        value = value != 0 ? 0 : 1;
        std::memcpy(field, &value, bytes);
        t.editChanged = true;
        if (onAppendRow(t))
            t.appendRowChanged = true;
        answer = TNotify(t, host.window(), TN_CELLEDITED, wide(row), wide(column), std::uintptr_t(work));
    }
    // A nonzero answer to TN_CELLEDITED suppresses the click notification. Cells that do not
    // toggle skip the edit step and report just the click.
    if (answer == 0)
        TNotify(t, host.window(), TN_BUTTONCLICK, wide(row), wide(column), std::uintptr_t(field));
    // Written after the notifications, which receive pointers into the work buffer, so that
    // changes a receiver makes there are stored too.
    TWriteRec(t, row, work);
    TInvalidateCell(t, host, row, column);
    if (t.redraw)
        host.updateNow();
    return true;
}

// The result tells whether the key was used up. An empty table still takes keys when it is
// editable, because row 0 is then its append row.
bool TProcessKeyDown(TableBlock& t, TableHost& host, TableKey key, bool ctrl, bool shift)
{
    if ((t.rowCount == 0 && !t.isEditable()) || !isColumn(t, t.currentColumn))
        return false;
    const VisibleRows visible = visibleRows(t, host);
    switch (key) {
    case TableKey::Tab:
    case TableKey::Enter:
        keyTab(t, host, shift);
        return true;
    case TableKey::Space:
        // Away from a button cell this is false, which leaves the space to be typed as text.
        return TProcessButtonClicked(t, host, t.currentRow, t.currentColumn);
    case TableKey::PageUp:
    case TableKey::PageDown:
        keyPage(t, host, key == TableKey::PageDown, ctrl);
        return true;
    case TableKey::End:
        if (ctrl)
            moveTo(t, host, lastRow(t), t.currentColumn);
        else
            moveTo(t, host, t.currentRow, TGetLastVisibleCol(t));
        return true;
    case TableKey::Home:
        if (ctrl)
            moveTo(t, host, 0, t.currentColumn);
        else
            moveTo(t, host, t.currentRow, TGetFirstVisibleCol(t));
        return true;
    case TableKey::Up:
        if (!visible.contains(t.currentRow))
            moveTo(t, host, visible.top, t.currentColumn);
        else if (t.currentRow > 0)
            moveTo(t, host, t.currentRow - 1, t.currentColumn);
        return true;
    case TableKey::Down:
        keyDown(t, host);
        return true;
    case TableKey::Insert:
        keyInsert(t, host, ctrl, shift);
        // Insert without Ctrl or Shift does nothing here and is reported as unused.
        return ctrl || shift;
    case TableKey::Other:
        return false;
    }
    return false;
}

// False at the last visible column, or at the first one with Shift: with columns 0 to 3 and 3
// hidden, Tab is wanted in 0 and 1 but not in 2.
bool TWantsTab(const TableBlock& t, bool shift)
{
    const int column = t.currentColumn;
    return column != (shift ? TGetFirstVisibleCol(t) : TGetLastVisibleCol(t));
}

LRESULT TForwardValidateMessage(TableBlock& t, TableHost& host, UINT message, WPARAM column, LPARAM lParam)
{
    TableEditorHost* e = editorsOf(t, host);
    // WPARAM is unsigned, so a negative column arrives as a huge number and fails the range test.
    if (e == nullptr || column >= t.columns.size() || t.columns[column].kind != TCK_VALIDATE ||
        !e->hasEditor(int(column)))
        return TR_INVALID;
    const bool appendChanged = t.appendRowChanged;
    LRESULT result = TR_INVALID;
    if (message == FVM_SETFORMAT) {
        // Setting a format may alter the editor's text, so change messages it raises are ignored.
        // Other messages run unguarded and may be handled as edits, but the append row's flag is
        // restored after either kind.
        EditorGuard guard(t);
        result = e->sendToEditor(int(column), message, kForwardedBufferBytes, lParam);
    } else {
        result = e->sendToEditor(int(column), message, kForwardedBufferBytes, lParam);
    }
    t.appendRowChanged = appendChanged;
    return result;
}

} // namespace kstable
