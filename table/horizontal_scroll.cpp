/*
 * Turns a scroll code for one horizontal bar into a new pixel position, then updates the bar, the
 * screen and the cell editor. The position itself is kept by the host's bar, so both public
 * functions read it from there on entry. THScrollCellIntoView only works out which position shows
 * a column and hands it on as SB_THUMBPOSITION, so it passes through the same clamping,
 * notifications and repaint as a user's scroll.
 */
#include "table/horizontal_scroll.h"

#include "table/cell_editing.h"
#include "table/pane_geometry.h"
#include "table/table_block.h"
#include "table/table_host.h"

#include <algorithm>

namespace kstable {
namespace {

Area columnArea(int bar)
{
    return bar == TID_HSCROLLRIGHT ? Area::RightColumns : Area::LeftColumns;
}

int areaWidth(const TableBlock& t, int bar)
{
    const TRect r = TAreaRect(t, columnArea(bar), false, false);
    return std::max(r.right - r.left, 0);
}

// Hidden columns are stepped over. When none is left in that direction the outermost visible
// column is the answer, so a step at either end still yields a valid column.
int visibleNeighbour(const TableBlock& t, int column, int step)
{
    for (int c = column + step; c >= 0 && c < int(t.columns.size()); c += step)
        if (t.columns[std::size_t(c)].visible != 0)
            return c;
    return step < 0 ? TGetFirstVisibleCol(t) : TGetLastVisibleCol(t);
}

int columnScrollTarget(const TableBlock& t, int old, int code, int position)
{
    const int at = TXPos2Col(t, old);
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        return TCol2XPos(t, visibleNeighbour(t, at, -1));
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        return TCol2XPos(t, visibleNeighbour(t, at, +1));
    default:
        return TCol2XPos(t, TXPos2Col(t, position));
    }
}

} // namespace

bool TProcessHScroll(TableBlock& t, TableHost& host, int bar, int code, int position, Notify notify)
{
    if (t.visibleColumns == 0)
        return false;
    const int old = host.scrollPos(bar);
    // std::clamp needs its lower bound not above its upper one, so a negative maximum is raised to
    // 0.
    const int max = std::max(host.scrollMax(bar), 0);
    const bool byColumns = t.hasFlag(TCF_COLUMNSCROLL);
    int next = old;
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
    case SB_THUMBPOSITION: {
        const int line = 4 * t.avgCharWidth;
        const int page = areaWidth(t, bar);
        if (byColumns)
            next = columnScrollTarget(t, old, code, position);
        else if (code == SB_THUMBPOSITION)
            next = position;
        else
            next = old + (code == SB_LINEUP     ? -line
                          : code == SB_LINEDOWN ? line
                          : code == SB_PAGEUP   ? -page
                                                : page);
        break;
    }
    case SB_BOTTOM:
        next = max;
        break;
    case SB_TOP:
        next = 0;
        break;
    // SB_THUMBTRACK ends here: tracking the thumb moves nothing until SB_THUMBPOSITION arrives.
    default:
        return false;
    }
    // Clamping comes before the comparison, so a step against either end counts as no change and
    // sends no notification.
    next = std::clamp(next, 0, max);
    if (next == old)
        return false;
    const auto wide = [](int v) { return std::uintptr_t(std::intptr_t(v)); };
    // Asked while the bar still has its old position, so a refusal needs nothing undone.
    if (notify == Notify::Yes && TNotify(t, host.window(), TN_HSCROLLING, wide(old), wide(next), 0) != 0)
        return false;
    host.setScrollPos(bar, next);
    TRect area = TAreaRect(t, columnArea(bar), true, false);
    area.bottom = t.clientHeight;
    host.invalidateRect(area);
    if (t.redraw)
        host.updateNow();
    // A nonzero TN_HSCROLLED answer leaves the editor where it is: the host places it itself.
    if (notify == Notify::No || TNotify(t, host.window(), TN_HSCROLLED, wide(old), wide(next), 0) == 0)
        TAdjustCurRowCtl(t, host);
    return true;
}

void THScrollCellIntoView(TableBlock& t, TableHost& host, int column, Notify notify)
{
    if (column < 0 || column >= int(t.columns.size()) || t.columns[std::size_t(column)].visible == 0)
        return;
    const int bar = TPaneHBar(t, t.currentPane);
    const int width = areaWidth(t, bar);
    const int pos = host.scrollPos(bar);
    const int avg = t.avgCharWidth;
    const TRect& c = t.columnRects[std::size_t(column)];
    const int columnWidth = c.right - c.left;
    int next = pos;
    if (c.right > pos + width) {
        // Example: position 100, width 300, column from 380 to 460. Its right edge lies past 400,
        // so plain scrolling goes to 460 - 300 = 160. With TCF_COLUMNSCROLL and columns starting
        // at 0, 90, 180, 280 and 380 it goes to 180, the first start from which 460 is within 300
        // pixels.
        if (columnWidth < width && t.hasFlag(TCF_COLUMNSCROLL)) {
            // the leftmost column from which the columns up to this one fit into the area
            int first = column;
            for (int k = column - 1; k >= 0; --k)
                if (t.columns[std::size_t(k)].visible != 0 &&
                    c.right - t.columnRects[std::size_t(k)].left <= width)
                    first = k;
            next = t.columnRects[std::size_t(first)].left;
        } else {
            // A column at least as wide as the area cannot fit, so its left edge is shown.
            next = columnWidth < width ? c.right - width : c.left;
        }
    } else if (c.left > pos + width - avg || c.right <= pos + avg || c.left < pos) {
        // Taken when the left edge is cut off or when only a sliver of at most about one average
        // character shows at a border.
        next = c.left;
    }
    if (next != pos)
        TProcessHScroll(t, host, bar, SB_THUMBPOSITION, next, notify);
}

} // namespace kstable
