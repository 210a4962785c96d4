#pragma once
#include "table/kstable_export.h"
#include "table/table_block.h"

#include <cstdint>

namespace kstable {

class TableHost;

// Pane and area geometry of a table, as plain functions of the block and the scroll positions.
// Rectangles are half-open in client pixels: a point (x, y) is inside when left ≤ x < right and
// top ≤ y < bottom; one with right < left or bottom < top is empty.

// Hit-test codes.
inline constexpr int HT_ROWHEADING = 1;
inline constexpr int HT_COLUMNHEADER = 2;
inline constexpr int HT_CORNER = 3;
inline constexpr int HT_COLUMNEDGE = 4;
inline constexpr int HT_COLSPLITBOX = 5;
inline constexpr int HT_ROWSPLITBOX = 6;
inline constexpr int HT_CELL = 7;
inline constexpr int HT_NOTHING = 20;

// Areas: columns left of (10) and right of (11) the column split, rows above (12) and below (13)
// the row split.
enum class Area { LeftColumns = 10, RightColumns = 11, UpperRows = 12, LowerRows = 13 };

// The scroll positions of the areas: horizontal pixel positions of the left (bar 101) and right
// (bar 104) column areas, top rows of the upper (bar 100) and lower (bar 103) row areas.
struct TPanePositions {
    int left = 0;
    int right = 0;
    std::int32_t upper = 0;
    std::int32_t lower = 0;
};

KSTABLE_EXPORT TPanePositions TReadPanePositions(TableHost& host);

// Which column area (0 left, 1 right) and row area (0 upper, 1 lower) a pane covers. With one split
// pane 1 is the right (column split) or lower (row split) pane; with both 0 upper-left,
// 1 upper-right, 2 lower-left, 3 lower-right.
KSTABLE_EXPORT int TPaneColumnSide(const TableBlock& t, int pane);
KSTABLE_EXPORT int TPaneRowSide(const TableBlock& t, int pane);
KSTABLE_EXPORT int TPaneHBar(const TableBlock& t, int pane); // 101 or 104
KSTABLE_EXPORT int TPaneVBar(const TableBlock& t, int pane); // 100 or 103
KSTABLE_EXPORT int TPaneHPos(const TableBlock& t, const TPanePositions& pos, int pane);
KSTABLE_EXPORT std::int32_t TPaneTopRow(const TableBlock& t, const TPanePositions& pos, int pane);
// The pane showing a column side and row side.
KSTABLE_EXPORT int TPaneOf(const TableBlock& t, int columnSide, int rowSide);
// 1 without splits, 2 with one, 4 with both.
KSTABLE_EXPORT int TPaneCountOf(const TableBlock& t);

// The pane or area rectangle: the cell area cut by the splits; withHeader starts it at y 0 (upper
// row area), withHeading at x 0 (left column area).
KSTABLE_EXPORT TRect TPaneRect(const TableBlock& t, int pane, bool withHeader, bool withHeading);
KSTABLE_EXPORT TRect TAreaRect(const TableBlock& t, Area area, bool withHeader, bool withHeading);

// Whole rows the pane (or row area) shows.
KSTABLE_EXPORT int TPaneVisibleRows(const TableBlock& t, int pane);
KSTABLE_EXPORT int TAreaVisibleRows(const TableBlock& t, Area rows);

// The cell's rectangle in a pane: the column rectangle moved by (pane left − pane position), one row
// high at (row − top row) × row height + pane top; of empty height when the row is not among the
// pane's visible rows (top … top + visible rows inclusive, so a partly shown last row counts).
KSTABLE_EXPORT TRect TSplitGetElementRect(const TableBlock& t, const TPanePositions& pos, int pane,
                                          std::int32_t row, int column);

// First visible column whose right edge is > x (column coordinates), else the last visible one;
// -1 when no column is visible.
KSTABLE_EXPORT int TXPos2Col(const TableBlock& t, int x);
// The column's left edge (−1 for a hidden column); -1 for a column beyond the count.
KSTABLE_EXPORT int TCol2XPos(const TableBlock& t, int column);
KSTABLE_EXPORT int TGetFirstVisibleCol(const TableBlock& t); // column count when none
KSTABLE_EXPORT int TGetLastVisibleCol(const TableBlock& t);  // -1 when none

// Valid split positions: cell left < x < cell right − b, cell top < y < cell bottom − b.
KSTABLE_EXPORT bool TIsValidColSplit(const TableBlock& t, int x);
KSTABLE_EXPORT bool TIsValidRowSplit(const TableBlock& t, int y);

struct THit {
    int code = HT_NOTHING;
    int pane = 0;
    std::int32_t row = 0;
    int column = -1;
};

// What lies under a client point (codes HT_…). Split boxes, column edges and the corner are looked
// for outside the cell area; then the first pane (with header and heading) containing the point
// gives heading (1), header (2) or cell (7) with its row and column. Column edges: only in the
// header row, strictly inside the cell area's width, the visible column whose right edge lies
// within ±b of x (the nearest), never with TCF_NOCOLRESIZE.
KSTABLE_EXPORT THit TMouHitTest(const TableBlock& t, const TPanePositions& pos, int x, int y);

// Geometry of one child window: position and size.
struct TChildBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// The five children (100 … 104) for the client size and splits of the last layout; a bar of an
// area that does not exist has zero size.
struct TBarLayout {
    TChildBox vUpper, hLeft, sizeBox, vLower, hRight;
};
KSTABLE_EXPORT TBarLayout TSplitResizeAllScrollbars(const TableBlock& t);

// WM_GETMINMAXINFO with TCF_LIMITTRACKSIZE (otherwise nothing changes): the window may grow no
// wider than its columns (and row heading with TCF2_ROWHEADING) plus `frameWidth` and the vertical
// bar, and no lower than the caption, the horizontal bar and four rows.
KSTABLE_EXPORT void TProcessWmGetMinMaxInfo(const TableBlock& t, MINMAXINFO* info, int frameWidth,
                                            int captionHeight);

} // namespace kstable
