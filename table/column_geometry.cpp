/*
 * Computes where the columns and the cell area of a table lie and keeps the layout in step when a
 * column is shown or hidden. Column rectangles, the visible count and the total extent are derived
 * together from the descriptors; the scroll ranges then compare that extent with the pane widths.
 * Layout must therefore be rerun after a width or visibility change, before anything reads the
 * rectangles. Hiding a column also moves the cursor off it and puts its editors away.
 */
#include "table/column_geometry.h"

#include "table/cell_cursor.h"
#include "table/cell_editing.h"
#include "table/pane_geometry.h"
#include "table/table_block.h"
#include "table/table_host.h"

#include <algorithm>

namespace kstable {

// Takes four thirds of the character count, rounded down, plus 2, times the average width: 10
// characters at 7 pixels give (13 + 2) * 7 = 105. The product with 4 is held in 16 bits, so counts
// must stay below 16384.
std::uint16_t TWidthToPixels(std::uint16_t characters, int averageCharWidth)
{
    const auto scaled = std::uint16_t(std::uint16_t(characters * 4u) / 3u);
    return std::uint16_t((scaled + 2u) * unsigned(averageCharWidth));
}

void TLayoutColumns(TableBlock& t)
{
    int x = 0;
    t.visibleColumns = 0;
    // Hidden columns keep this -1 rectangle and take no room. Widths 50, 40 (hidden) and 30 give 0
    // to 50, the -1 rectangle, and 50 to 80, with an extent of 80 and two visible columns.
    t.columnRects.assign(t.columns.size(), TRect{-1, -1, -1, -1});
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        if (t.columns[c].visible == 0)
            continue;
        t.columnRects[c] = TRect{x, 0, x + t.columns[c].width, t.rowHeight};
        x += t.columns[c].width;
        ++t.visibleColumns;
    }
    t.columnExtent = TRect{0, 0, x, 0};
    t.header = TRect{0, 0, x, t.rowHeight};
}

int TRowHeadingWidth(const TableBlock& t)
{
    if ((t.config.flags2 & TCF2_ROWHEADING) == 0 || t.rowHeading.visible == 0)
        return 0;
    return t.rowHeading.width;
}

void TComputeCellArea(TableBlock& t, int clientRight, int clientBottom, int vBarWidth, int hBarHeight)
{
    // The client edges come in as the last pixel inside, while the stored sizes and area edges are
    // exclusive. A clientRight of 199 gives a width of 200, and a bar of 16 leaves the area ending
    // at 184.
    t.clientWidth = clientRight + 1;
    t.clientHeight = clientBottom + 1;
    t.vBarWidth = vBarWidth;
    t.hBarHeight = hBarHeight;
    TRect& area = t.cellArea;
    area.top = t.rowHeight;
    area.left = TRowHeadingWidth(t);
    // In a window smaller than the heading and bars the area shrinks to nothing rather than
    // turning inside out.
    area.right = std::max(clientRight + 1 - vBarWidth, area.left);
    area.bottom = std::max(clientBottom + 1 - hBarHeight, area.top);
}

void TUpdateHScrollRanges(TableBlock& t, TableHost& host)
{
    const int total = t.columnExtent.right;
    for (const Area side : {Area::LeftColumns, Area::RightColumns}) {
        const TRect r = TAreaRect(t, side, false, false);
        const int width = std::max(r.right - r.left, 0);
        const bool exists = side == Area::LeftColumns || t.columnSplit;
        // The range is the part of the columns that does not fit: 500 pixels in a pane of 200
        // scroll by up to 300. The right bar gets range 0 and false unless the columns are split.
        const bool narrower = exists && width < total;
        host.setScrollRange(side == Area::LeftColumns ? TID_HSCROLL : TID_HSCROLLRIGHT,
                            narrower ? total - width : 0, narrower);
    }
}

int TShowCol(TableBlock& t, TableHost& host, int column, bool show)
{
    if (column < 0 || column >= int(t.columns.size()))
        return 4;
    TABLECOLUMN& descriptor = t.columns[column];
    // The last visible column cannot be hidden. This also guarantees that the search for a new
    // cursor column below finds one.
    if (!show && descriptor.visible != 0 && t.visibleColumns <= 1)
        return 4;
    if ((descriptor.visible != 0) == show)
        return 0;
    descriptor.visible = show ? 1 : 0;
    // The rectangles are renewed first, so that the child layout and the cursor move work with the
    // new positions.
    TLayoutColumns(t);
    host.layoutChildren();
    if (!show) {
        t.columnBlocks[column].selected = 0;
        if (t.currentColumn == column) {
            int next = -1;
            // The nearest visible column to the right is preferred, then the nearest to the left.
            // Hiding column 2 of 0 to 3 moves the cursor to 3 if that is visible, otherwise to 1,
            // or to 0 if 1 is hidden too.
            for (int c = column + 1; c < int(t.columns.size()) && next < 0; ++c)
                if (t.columns[c].visible != 0)
                    next = c;
            for (int c = column - 1; c >= 0 && next < 0; --c)
                if (t.columns[c].visible != 0)
                    next = c;
            TSetCurSel(t, host, t.currentRow, next, Scroll::No, Notify::No);
            // The move is refused while the cursor has no valid row (an empty table that cannot be
            // edited); the cursor must still leave the hidden column.
            t.currentColumn = std::int16_t(next);
        }
        // A move to a row the record window does not hold leaves the old editor alone.
        THideCellEditors(t, host, column);
    }
    // With redraw off the layout and cursor have still changed; just the repaint is left out.
    if (t.redraw) {
        host.invalidateAll();
        host.updateNow();
    }
    return 0;
}

} // namespace kstable
