/*
 * Moves the cell cursor and scrolls its pane to follow. A move is checked, announced and fetched
 * before the current cell changes, so a refusal up to that point leaves the cursor where it was.
 * After that the old cell's editors are left, the new cell is scrolled into view and its editors
 * are entered, with both rows repainted.
 */
#include "table/cell_cursor.h"

#include "table/cell_editing.h"
#include "table/horizontal_scroll.h"
#include "table/pane_geometry.h"
#include "table/record_window.h"
#include "table/table_block.h"
#include "table/table_host.h"
#include "table/table_invalidate.h"
#include "table/vertical_scroll.h"

#include <algorithm>

namespace kstable {

int TSetCurSel(TableBlock& t, TableHost& host, std::int32_t row, int column, Scroll scroll, Notify notify)
{
    if (t.hasFlag(TCF_NOCURSOR) || column < 0 || column >= int(t.columns.size()) ||
        t.columns[column].visible == 0)
        return 3;
    const bool toAppendRow = t.isEditable() && row == t.rowCount;
    if (!toAppendRow && (row < 0 || row >= t.rowCount))
        return 3;
    // An edit in the cell counts as a change of its row. This is merged before the old cell is
    // described to the receiver, whose notification carries both flags.
    t.rowChanged = t.rowChanged || t.editChanged;
    const bool onAppendRow = t.isEditable() && t.currentRow == t.rowCount;
    const bool appendChanged = onAppendRow && t.appendRowChanged;
    TABLECELL oldCell{t.currentColumn, t.currentRow, std::int16_t(t.editChanged || appendChanged),
                      std::int16_t(t.rowChanged || appendChanged)};
    TABLECELL newCell{std::int16_t(column), row, 0, 0};
    const auto a = std::uintptr_t(&oldCell);
    const auto b = std::uintptr_t(&newCell);
    if (notify == Notify::Yes && TNotify(t, host.window(), TN_CELLCHANGING, a, b, 0) != 0)
        return 3;
    if (scroll == Scroll::Yes && TFetchRecsForYPos(t, host, row) == 0)
        return 3;
    const bool held = toAppendRow || TIsRowHeld(t, row);
    // the cursor marks are drawn with the rows: the old and the new row are painted again
    TInvalidateRows(t, host, t.currentRow, 1);
    if (held) {
        // Hiding the old editor may move the focus out of the table: ask first.
        const bool focusWasInTable = host.hasFocusWithin();
        const int oldColumn = t.currentColumn;
        if (row != t.currentRow)
            t.rowChanged = false;
        // The new position must be set before TCellEditorsLeave, which reloads the editor from the
        // current row and column. Scrolling comes before TCellEditorsEnter because the editors are
        // placed from the scroll positions.
        t.currentColumn = std::int16_t(column);
        t.currentRow = row;
        t.editChanged = false; // the editor is reloaded from the record
        TCellEditorsLeave(t, host, oldColumn);
        if (scroll == Scroll::Yes)
            TScrollCellIntoView(t, host, row, notify);
        TCellEditorsEnter(t, host, focusWasInTable);
    } else {
        t.currentColumn = std::int16_t(column);
        t.currentRow = row;
        TAdjustCurRowCtl(t, host);
    }
    TInvalidateRows(t, host, t.currentRow, 1);
    TNotify(t, host.window(), TN_CELLCHANGED, a, b, 0);
    return held ? 0 : 3;
}

void TScrollCellIntoView(TableBlock& t, TableHost& host, std::int32_t row, Notify notify)
{
    THScrollCellIntoView(t, host, t.currentColumn, notify);
    const int bar = TPaneVBar(t, t.currentPane);
    const std::int32_t top = host.scrollPos(bar);
    const int visible = std::max(TPaneVisibleRows(t, t.currentPane), 1);
    // With top 10 and 5 visible rows, row 14 needs no scrolling, row 15 gives a new top of 15 - 5
    // + 1 = 11, and row 7 becomes the top itself.
    std::int32_t newTop = top;
    if (row < top)
        newTop = row;
    else if (row >= top + visible)
        newTop = row - visible + 1;
    if (newTop != top)
        TProcessVScroll(t, host, bar, SB_THUMBPOSITION, newTop, notify, CursorFollow::No);
}

} // namespace kstable
