#include "table/vertical_scroll.h"

#include "table/cell_cursor.h"
#include "table/record_window.h"
#include "table/table_block.h"
#include "table/table_host.h"

#include <algorithm>

namespace kstable {

int TVisibleRows(const TableBlock& t)
{
    if (t.rowHeight <= 0)
        return 0;
    return std::max(0, t.cellArea.bottom - t.cellArea.top) / t.rowHeight;
}

void TSetVScrollRanges(TableBlock& t, TableHost& host)
{
    const int max = std::max(t.rowCount - 1, 0);
    host.setScrollRange(TID_VSCROLL, max, max != 0);
    host.setScrollRange(TID_VSCROLLLOWER, max, max != 0);
}

bool TProcessVScroll(TableBlock& t, TableHost& host, int bar, int code, std::int32_t position, Notify notify,
                     CursorFollow follow)
{
    const int lines = TVisibleRows(t);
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
    newTop = std::clamp(newTop, 0, std::max(host.scrollMax(bar), 0));
    if (newTop == oldTop)
        return false;
    const auto wide = [](std::int32_t row) { return std::uintptr_t(std::intptr_t(row)); };
    if (notify == Notify::Yes && TNotify(t, host.window(), TN_VSCROLLING, wide(oldTop), wide(newTop), 0) != 0)
        return false;
    if (bar == TID_VSCROLL)
        newTop = TStdProcessVScrollRequest(t, host, oldTop, newTop);
    host.setScrollPos(bar, newTop);
    host.invalidateAll();
    if (t.redraw)
        host.updateNow();
    if (notify == Notify::Yes)
        TNotify(t, host.window(), TN_VSCROLLED, wide(oldTop), wide(newTop), 0);
    const bool outside = t.currentRow < newTop || t.currentRow >= newTop + lines;
    if (follow == CursorFollow::Yes && t.hasFlag(TCF_CURSORFOLLOWSSCROLL) && outside) {
        const std::int32_t row = newTop > oldTop ? newTop : newTop + std::max(lines, 1) - 1;
        TSetCurSel(t, host, row, t.currentColumn, Scroll::Yes, notify);
    }
    return true;
}

} // namespace kstable
