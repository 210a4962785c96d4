/*
 * Turns rows, cells and columns into client rectangles for host.invalidateRect, using the scroll
 * positions at the time of the call. Row ranges go through invalidateRowRange, which handles one
 * row area at a time, while cells and columns are clipped pane by pane. Empty rectangles are
 * dropped. Nothing is painted here; a caller that needs the change on screen at once follows with
 * updateNow.
 */
#include "table/table_invalidate.h"

#include "table/pane_geometry.h"
#include "table/table_block.h"
#include "table/table_host.h"

#include <algorithm>

namespace kstable {
namespace {

// Rows first … last (inclusive; last may be beyond every area) of each row area.
void invalidateRowRange(const TableBlock& t, TableHost& host, std::int32_t first, std::int64_t last)
{
    const TPanePositions pos = TReadPanePositions(host);
    for (int side = 0; side < (t.rowSplit ? 2 : 1); ++side) {
        const Area rows = side == 0 ? Area::UpperRows : Area::LowerRows;
        const TRect area = TAreaRect(t, rows, false, true);
        const std::int64_t top = side == 0 ? pos.upper : pos.lower;
        // a partly shown row at the bottom is still painted
        const std::int64_t lastShown = top + TAreaVisibleRows(t, rows);
        // Clamping to the shown rows first keeps the row differences below small enough for int,
        // even with the huge last row from TInvalidateAllFromRow. With top row 10, rows 20 high
        // and an area starting at y = 20, row 12 covers 60 to 80.
        const std::int64_t from = std::max<std::int64_t>(first, top);
        const std::int64_t to = std::min(last, lastShown);
        if (from > to || area.bottom <= area.top)
            continue;
        TRect r = area;
        r.right = t.clientWidth;
        r.top = area.top + int(from - top) * t.rowHeight;
        r.bottom = std::min(area.bottom, area.top + int(to - top + 1) * t.rowHeight);
        if (r.bottom > r.top)
            host.invalidateRect(r);
    }
}

} // namespace

void TInvalidateRows(const TableBlock& t, TableHost& host, std::int32_t first, std::int32_t count)
{
    if (count <= 0 || t.rowHeight <= 0)
        return;
    // Summed in 64 bits, so a range ending past the largest int32 row does not overflow.
    invalidateRowRange(t, host, first, std::int64_t(first) + count - 1);
}

void TInvalidateAllFromRow(const TableBlock& t, TableHost& host, std::int32_t row)
{
    if (t.rowHeight <= 0)
        return;
    invalidateRowRange(t, host, row, std::int64_t(1) << 40);
}

void TInvalidateCell(const TableBlock& t, TableHost& host, std::int32_t row, int column)
{
    // Without a visible column there is no cell rectangle, so the whole row is marked instead.
    if (column < 0 || column >= int(t.columns.size()) || t.columns[std::size_t(column)].visible == 0) {
        TInvalidateRows(t, host, row, 1);
        return;
    }
    const TPanePositions pos = TReadPanePositions(host);
    for (int pane = 0; pane < TPaneCountOf(t); ++pane) {
        TRect r = TSplitGetElementRect(t, pos, pane, row, column);
        const TRect p = TPaneRect(t, pane, false, false);
        r.left = std::max(r.left + 2, p.left);
        r.right = std::min(r.right - 2, p.right);
        r.top = std::max(r.top + 2, p.top);
        r.bottom = std::min(r.bottom, p.bottom);
        if (r.right > r.left && r.bottom > r.top)
            host.invalidateRect(r);
    }
}

void TInvalidateColumn(const TableBlock& t, TableHost& host, int column)
{
    if (column < 0 || column >= int(t.columns.size()) || t.columns[std::size_t(column)].visible == 0)
        return;
    const TPanePositions pos = TReadPanePositions(host);
    const TRect& c = t.columnRects[std::size_t(column)];
    for (int pane = 0; pane < TPaneCountOf(t); ++pane) {
        const TRect p = TPaneRect(t, pane, true, false);
        // Shifts unscrolled column positions into the pane: a pane starting at 40 and scrolled by
        // 100 gives dx = −60, so a column from 150 to 250 is marked from 90 to 190.
        const int dx = p.left - TPaneHPos(t, pos, pane);
        const TRect r{std::max(c.left + dx, p.left), p.top, std::min(c.right + dx, p.right), p.bottom};
        if (r.right > r.left && r.bottom > r.top)
            host.invalidateRect(r);
    }
}

} // namespace kstable
