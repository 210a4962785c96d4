#include "table/cell_cursor.h"

#include "table/record_window.h"
#include "table/table_block.h"
#include "table/table_host.h"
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
    if (held) {
        if (row != t.currentRow)
            t.rowChanged = false;
        t.currentColumn = std::int16_t(column);
        t.currentRow = row;
        t.editChanged = false; // the editor is reloaded from the record
        if (scroll == Scroll::Yes)
            TScrollCellIntoView(t, host, row, notify);
    } else {
        t.currentColumn = std::int16_t(column);
        t.currentRow = row;
    }
    TNotify(t, host.window(), TN_CELLCHANGED, a, b, 0);
    return held ? 0 : 3;
}

void TScrollCellIntoView(TableBlock& t, TableHost& host, std::int32_t row, Notify notify)
{
    const std::int32_t top = host.scrollPos(TID_VSCROLL);
    const int visible = std::max(TVisibleRows(t), 1);
    std::int32_t newTop = top;
    if (row < top)
        newTop = row;
    else if (row >= top + visible)
        newTop = row - visible + 1;
    if (newTop != top)
        TProcessVScroll(t, host, TID_VSCROLL, SB_THUMBPOSITION, newTop, notify, CursorFollow::No);
}

} // namespace kstable
