/*
 * Turns the cell area, the splits and the scroll positions into pane rectangles, cell rectangles,
 * hit results and scroll-bar boxes. A pane number is resolved to a column side and a row side, and
 * these choose both the cut of the cell area and the scroll position, so the two stay matched.
 * Column rectangles are in unscrolled coordinates, which a pane's horizontal position converts to
 * client pixels. The functions change nothing in the block and rely on its layout fields being
 * current.
 */
#include "table/pane_geometry.h"

#include "table/column_geometry.h"
#include "table/table_host.h"

#include <algorithm>
#include <cstdlib>

namespace kstable {
namespace {

bool contains(const TRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Cuts a rectangle to one column side and one row side of the splits.
TRect cut(const TableBlock& t, TRect r, int columnSide, int rowSide)
{
    // The b pixels from the split position onwards belong to no pane. With a column split at 200
    // and b = 4, the left side ends before 200 and the right side starts at 204.
    const int b = t.splitThickness;
    if (t.columnSplit) {
        if (columnSide == 0)
            r.right = std::min(r.right, t.columnSplitX);
        else
            r.left = t.columnSplitX + b;
    }
    if (t.rowSplit) {
        if (rowSide == 0)
            r.bottom = std::min(r.bottom, t.rowSplitY);
        else
            r.top = t.rowSplitY + b;
    }
    return r;
}

TRect startRect(const TableBlock& t, bool withHeader, bool withHeading)
{
    TRect r = t.cellArea;
    if (withHeader)
        r.top = 0;
    if (withHeading)
        r.left = 0;
    return r;
}

// The column whose right edge (client x in the area) lies within ±b of x, nearest first; -1 if none.
int columnEdgeNear(const TableBlock& t, const TRect& area, int hpos, int x)
{
    // Starting at b + 1 lets a distance of exactly b still win, and the strict comparison keeps
    // the lower column index on a tie.
    int best = -1;
    int bestDistance = t.splitThickness + 1;
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        if (t.columns[c].visible == 0)
            continue;
        // Converts from column to client coordinates: a right edge of 120, scrolled by 50 in an
        // area starting at 30, lies at x 100.
        const int edge = t.columnRects[c].right - hpos + area.left;
        const int distance = std::abs(edge - x);
        if (distance <= t.splitThickness && distance < bestDistance) {
            best = int(c);
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

TPanePositions TReadPanePositions(TableHost& host)
{
    return TPanePositions{host.scrollPos(TID_HSCROLL), host.scrollPos(TID_HSCROLLRIGHT),
                          host.scrollPos(TID_VSCROLL), host.scrollPos(TID_VSCROLLLOWER)};
}

int TPaneCountOf(const TableBlock& t)
{
    return (t.columnSplit ? 2 : 1) * (t.rowSplit ? 2 : 1);
}

int TPaneColumnSide(const TableBlock& t, int pane)
{
    if (!t.columnSplit)
        return 0;
    return pane % 2;
}

int TPaneRowSide(const TableBlock& t, int pane)
{
    if (!t.rowSplit)
        return 0;
    // Row side comes from the high bit only when both splits exist; with a row split alone, the
    // pane number is itself the row side.
    return t.columnSplit ? pane / 2 : pane;
}

int TPaneOf(const TableBlock& t, int columnSide, int rowSide)
{
    const int column = t.columnSplit ? columnSide : 0;
    const int row = t.rowSplit ? rowSide : 0;
    // Inverse of the two side functions. A side given for a split that does not exist has been
    // reduced to 0 above, so callers need not test for splits first.
    return t.columnSplit ? row * 2 + column : row;
}

int TPaneHBar(const TableBlock& t, int pane)
{
    return TPaneColumnSide(t, pane) == 1 ? TID_HSCROLLRIGHT : TID_HSCROLL;
}

int TPaneVBar(const TableBlock& t, int pane)
{
    return TPaneRowSide(t, pane) == 1 ? TID_VSCROLLLOWER : TID_VSCROLL;
}

int TPaneHPos(const TableBlock& t, const TPanePositions& pos, int pane)
{
    return TPaneColumnSide(t, pane) == 1 ? pos.right : pos.left;
}

std::int32_t TPaneTopRow(const TableBlock& t, const TPanePositions& pos, int pane)
{
    return TPaneRowSide(t, pane) == 1 ? pos.lower : pos.upper;
}

TRect TPaneRect(const TableBlock& t, int pane, bool withHeader, bool withHeading)
{
    const int columnSide = TPaneColumnSide(t, pane);
    const int rowSide = TPaneRowSide(t, pane);
    return cut(t, startRect(t, withHeader && rowSide == 0, withHeading && columnSide == 0), columnSide,
               rowSide);
}

TRect TAreaRect(const TableBlock& t, Area area, bool withHeader, bool withHeading)
{
    TRect r = startRect(t, withHeader, withHeading);
    // An area is cut on one axis only, so LeftColumns still spans both row sides. Without the
    // matching split, either side yields the whole starting rectangle.
    switch (area) {
    case Area::LeftColumns:
        if (t.columnSplit)
            r.right = std::min(r.right, t.columnSplitX);
        break;
    case Area::RightColumns:
        if (t.columnSplit)
            r.left = t.columnSplitX + t.splitThickness;
        break;
    case Area::UpperRows:
        if (t.rowSplit)
            r.bottom = std::min(r.bottom, t.rowSplitY);
        break;
    case Area::LowerRows:
        if (t.rowSplit)
            r.top = t.rowSplitY + t.splitThickness;
        break;
    }
    return r;
}

int TAreaVisibleRows(const TableBlock& t, Area rows)
{
    const TRect r = TAreaRect(t, rows, false, false);
    if (t.rowHeight <= 0 || r.bottom <= r.top)
        return 0;
    return (r.bottom - r.top) / t.rowHeight;
}

int TPaneVisibleRows(const TableBlock& t, int pane)
{
    return TAreaVisibleRows(t, TPaneRowSide(t, pane) == 1 ? Area::LowerRows : Area::UpperRows);
}

TRect TSplitGetElementRect(const TableBlock& t, const TPanePositions& pos, int pane, std::int32_t row,
                           int column)
{
    const TRect pr = TPaneRect(t, pane, false, false);
    // The column index is not checked here, so the caller must pass one below the column count.
    const TRect& c = t.columnRects[std::size_t(column)];
    const int dx = pr.left - TPaneHPos(t, pos, pane);
    // Starts with zero height, which remains the answer for a row out of view. With row height 20,
    // pane top 20 and top row 5, row 7 gets 60 to 80. The result is not clipped to the pane, so a
    // partly shown row or column reaches past its edge.
    TRect r{c.left + dx, pr.top, c.right + dx, pr.top};
    const std::int32_t top = TPaneTopRow(t, pos, pane);
    if (row >= top && row <= top + TPaneVisibleRows(t, pane)) {
        r.top = int(row - top) * t.rowHeight + pr.top;
        r.bottom = r.top + t.rowHeight;
    }
    return r;
}

int TGetFirstVisibleCol(const TableBlock& t)
{
    const int first = TFirstVisibleColumn(t);
    return first < 0 ? int(t.columns.size()) : first;
}

int TGetLastVisibleCol(const TableBlock& t)
{
    for (int c = int(t.columns.size()) - 1; c >= 0; --c)
        if (t.columns[std::size_t(c)].visible != 0)
            return c;
    return -1;
}

int TXPos2Col(const TableBlock& t, int x)
{
    for (std::size_t c = 0; c < t.columns.size(); ++c)
        if (t.columns[c].visible != 0 && t.columnRects[c].right > x)
            return int(c);
    return TGetLastVisibleCol(t);
}

int TCol2XPos(const TableBlock& t, int column)
{
    if (column < 0 || column >= int(t.columnRects.size()))
        return -1;
    return t.columnRects[std::size_t(column)].left;
}

bool TIsValidColSplit(const TableBlock& t, int x)
{
    // Both comparisons are strict, so each side of the split keeps at least one pixel after the b
    // pixels of the split are taken out.
    return t.cellArea.left < x && x < t.cellArea.right - t.splitThickness;
}

bool TIsValidRowSplit(const TableBlock& t, int y)
{
    return t.cellArea.top < y && y < t.cellArea.bottom - t.splitThickness;
}

THit TMouHitTest(const TableBlock& t, const TPanePositions& pos, int x, int y)
{
    THit hit;
    if (x < 0 || y < 0 || x >= t.clientWidth || y >= t.clientHeight)
        return hit;
    const TRect& cell = t.cellArea;
    const int b = t.splitThickness;
    if (!contains(cell, x, y)) {
        // Without a split the box sits at the start of its bar, hence 0; with one it sits in the
        // gap between the two bars, as TSplitResizeAllScrollbars lays them out.
        const int splitX = t.columnSplit ? t.columnSplitX : 0;
        const int splitY = t.rowSplit ? t.rowSplitY : 0;
        if ((t.config.flags2 & TCF2_COLSPLITBOX) != 0 && y >= cell.bottom && splitX < x && x < splitX + b) {
            hit.code = HT_COLSPLITBOX;
            return hit;
        }
        if ((t.config.flags2 & TCF2_ROWSPLITBOX) != 0 && !t.isVirtual() && x >= cell.right && splitY < y &&
            y < splitY + b) {
            hit.code = HT_ROWSPLITBOX;
            return hit;
        }
        if (!t.hasFlag(TCF_NOCOLRESIZE) && y < t.rowHeight && cell.left < x && x < cell.right) {
            // A point inside the split's own b pixels counts as the right side here, but that area
            // starts only after them, so the containment test below rejects it and no edge is
            // reported.
            const Area side = t.columnSplit && x >= t.columnSplitX ? Area::RightColumns : Area::LeftColumns;
            const TRect area = TAreaRect(t, side, true, false);
            if (contains(area, x, y)) {
                const int column =
                    columnEdgeNear(t, area, side == Area::RightColumns ? pos.right : pos.left, x);
                if (column >= 0) {
                    hit.code = HT_COLUMNEDGE;
                    hit.column = column;
                    hit.pane = TPaneOf(t, side == Area::RightColumns ? 1 : 0, 0);
                    return hit;
                }
            }
        }
        if (x < cell.left && y < cell.top) {
            hit.code = HT_CORNER;
            return hit;
        }
    }
    for (int pane = 0; pane < TPaneCountOf(t); ++pane) {
        const TRect r = TPaneRect(t, pane, true, true);
        if (!contains(r, x, y))
            continue;
        hit.pane = pane;
        // The larger of the two tops is the cell top for an upper pane, whose rectangle starts at
        // the header, and the pane's own top for a lower one. A lower pane starting at 104 with
        // top row 50 and row height 20 maps y 150 to 50 + 46 / 20 = 52.
        hit.row = TPaneTopRow(t, pos, pane) + (y - std::max(r.top, cell.top)) / std::max(t.rowHeight, 1);
        hit.code = x < cell.left ? HT_ROWHEADING : y < cell.top ? HT_COLUMNHEADER : HT_CELL;
        hit.column = TXPos2Col(t, TPaneHPos(t, pos, pane) + x - std::max(r.left, cell.left));
        return hit;
    }
    // Reached for points in no pane, such as the strip between two panes, and leaves the code at
    // HT_NOTHING.
    return hit;
}

TBarLayout TSplitResizeAllScrollbars(const TableBlock& t)
{
    const int V = t.vBarWidth;
    const int H = t.hBarHeight;
    const int l = 0, top = 0, r = t.clientWidth - 1, bo = t.clientHeight - 1;
    // r, bo, R and B are last pixels, not half-open ends, which explains the + 1 terms below. For
    // a client width of 300 and a 16 pixel bar, r is 299, R is 283 and the vertical bar starts at
    // 284.
    const int R = r - V;
    const int B = bo - H;
    const int b = t.splitThickness;
    const int splitX = t.columnSplit ? t.columnSplitX : 0;
    const int splitY = t.rowSplit ? t.rowSplitY : 0;
    const int cb = (t.config.flags2 & TCF2_COLSPLITBOX) != 0 && splitX + b < R ? b : 0;
    const int rb = (t.config.flags2 & TCF2_ROWSPLITBOX) != 0 && !t.isVirtual() && splitY + b < B ? b : 0;
    TBarLayout out;
    // A split too near the far edge to leave room for a second bar is laid out as if it were
    // absent: one bar takes the full length and hRight keeps its zero size. With R = 283, a split
    // at 100 and b = 4, the right bar starts at 104 and is 180 wide.
    if (t.columnSplit && splitX + b < R) {
        out.hLeft = {l, B + 1, splitX, H};
        out.hRight = {splitX + b, B + 1, R - splitX - b + 1, H};
    } else {
        out.hLeft = {l + cb, B + 1, std::max(r - l - V + 1 - cb, 0), H};
    }
    if (t.rowSplit && splitY + b < B) {
        out.vUpper = {R + 1, top, V, splitY};
        out.vLower = {R + 1, splitY + b, V, B - splitY - b + 1};
    } else {
        // The clamp to 0 keeps the height from going negative in a window smaller than its
        // horizontal bar and split box.
        out.vUpper = {R + 1, top + rb, V, std::max(bo - top - H + 1 - rb, 0)};
    }
    out.sizeBox = {R + 1, B + 1, V, H};
    return out;
}

void TProcessWmGetMinMaxInfo(const TableBlock& t, MINMAXINFO* info, int frameWidth, int captionHeight)
{
    if (!t.hasFlag(TCF_LIMITTRACKSIZE))
        return;
    int width = t.columnExtent.right;
    if ((t.config.flags2 & TCF2_ROWHEADING) != 0)
        width += t.rowHeading.width;
    width += frameWidth + t.vBarWidth;
    // Limits are only tightened: a smaller maximum or larger minimum already in the structure
    // stays. Columns of 400, a heading of 30, a frame of 8 and a bar of 16 cap the width at 454.
    info->ptMaxSize.x = std::min(info->ptMaxSize.x, width);
    info->ptMaxTrackSize.x = std::min(info->ptMaxTrackSize.x, width);
    info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, captionHeight + t.hBarHeight + 4 * t.rowHeight);
}

} // namespace kstable
