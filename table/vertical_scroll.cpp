/*
 * Scrolls the two stacked row panes of a table, each with its own vertical bar whose position is
 * the pane's top row. That position is kept by the host, so both functions read it there before
 * changing anything. One function derives the ranges from the row count; the other turns a scroll
 * code into a new top row, asks for permission, stores it, repaints, and may take the cursor
 * along. Since the editor sits over the current cell, a change of top row ends in placing it
 * again.
 */
#include "table/vertical_scroll.h"

#include "table/cell_cursor.h"
#include "table/cell_editing.h"
#include "table/pane_geometry.h"
#include "table/record_window.h"
#include "table/table_block.h"
#include "table/table_host.h"

#include <algorithm>

namespace kstable {

void TSetVScrollRanges(TableBlock& t, TableHost& host)
{
    // An empty table would give −1; it gets 0, the same range as a table of one row.
    const int max = std::max(t.rowCount - 1, 0);
    // Read before the ranges are set, because setting them can move the positions compared below.
    const int upper = host.scrollPos(TID_VSCROLL);
    const int lower = host.scrollPos(TID_VSCROLLLOWER);
    host.setScrollRange(TID_VSCROLL, max, max != 0);
    host.setScrollRange(TID_VSCROLLLOWER, max, max != 0);
    // A shrinking range pulls a top row back: the editor's cell moved on the screen.
    if (host.scrollPos(TID_VSCROLL) != upper || host.scrollPos(TID_VSCROLLLOWER) != lower)
        TAdjustCurRowCtl(t, host);
}

bool TProcessVScroll(TableBlock& t, TableHost& host, int bar, int code, std::int32_t position, Notify notify,
                     CursorFollow follow)
{
    const Area rows = bar == TID_VSCROLLLOWER ? Area::LowerRows : Area::UpperRows;
    const int lines = TAreaVisibleRows(t, rows);
    const std::int32_t oldTop = host.scrollPos(bar);
    std::int32_t newTop = oldTop;
    switch (code) {
    case SB_LINEUP:
        newTop = oldTop - 1;
        break;
    case SB_LINEDOWN:
        newTop = oldTop + 1;
        break;
    case SB_PAGEUP:
        newTop = oldTop - lines;
        break;
    case SB_PAGEDOWN:
        newTop = oldTop + lines;
        break;
    case SB_THUMBPOSITION:
        newTop = position;
        break;
    case SB_BOTTOM:
        newTop = host.scrollMax(bar);
        break;
    case SB_TOP:
        newTop = 0;
        break;
    default:
        return false;
    }
    // With 10 lines, a page up from row 3 gives −7 and ends at 0. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    newTop = std::clamp(newTop, 0, std::max(host.scrollMax(bar), 0));
    if (newTop == oldTop)
        return false;
    const auto wide = [](std::int32_t row) { return std::uintptr_t(std::intptr_t(row)); };
    // Asked before anything has changed, so a refusal needs no undoing.
    if (notify == Notify::Yes && TNotify(t, host.window(), TN_VSCROLLING, wide(oldTop), wide(newTop), 0) != 0)
        return false;
    // The row returned here replaces the one announced by TN_VSCROLLING; TN_VSCROLLED reports the
    // final one.
    if (bar == TID_VSCROLL)
        newTop = TStdProcessVScrollRequest(t, host, oldTop, newTop);
    host.setScrollPos(bar, newTop);
    TRect area = TAreaRect(t, rows, false, true);
    area.right = t.clientWidth;
    host.invalidateRect(area);
    if (t.redraw)
        host.updateNow();
    if (notify == Notify::Yes)
        TNotify(t, host.window(), TN_VSCROLLED, wide(oldTop), wide(newTop), 0);
    const bool outside = t.currentRow < newTop || t.currentRow >= newTop + lines;
    const bool cursorPane = TPaneVBar(t, t.currentPane) == bar;
    bool followed = false;
    if (follow == CursorFollow::Yes && t.hasFlag(TCF_CURSORFOLLOWSSCROLL) && cursorPane && outside) {
        // Scrolling down puts the cursor on the top row, scrolling up on the last visible one: top
        // 5 with 10 lines gives row 14. With no visible lines it is the top row itself.
        const std::int32_t row = newTop > oldTop ? newTop : newTop + std::max(lines, 1) - 1;
        followed = TSetCurSel(t, host, row, t.currentColumn, Scroll::Yes, notify) == 0;
    }
    // A cursor that moved has placed its editor; otherwise the editor follows its cell.
    if (!followed)
        TAdjustCurRowCtl(t, host);
    return true;
}

} // namespace kstable
