#pragma once
#include "table/kstable_export.h"

#include <cstdint>

namespace kstable {

struct TableBlock;
class TableHost;

// A width in characters as pixels: ((w × 4) / 3 + 2) × average character width, carried over in
// unsigned 16-bit arithmetic, so that very wide columns wrap exactly as the stored widths always did.
KSTABLE_EXPORT std::uint16_t TWidthToPixels(std::uint16_t characters, int averageCharWidth);

// Lays the visible columns side by side from x = 0 (a hidden column gets (−1, −1, −1, −1)) and sets
// the column extent, the header rectangle and the visible column count.
KSTABLE_EXPORT void TLayoutColumns(TableBlock& t);

// The row-heading width that the cell area leaves free: nonzero only with TCF2_ROWHEADING and a
// visible heading.
KSTABLE_EXPORT int TRowHeadingWidth(const TableBlock& t);

// The cell area for an inclusive client rectangle (0, 0, clientRight, clientBottom) and the sizes of
// the vertical bar 100 and horizontal bar 101; right and bottom are raised to left and top. The
// client size and bar sizes are kept for the pane geometry.
KSTABLE_EXPORT void TComputeCellArea(TableBlock& t, int clientRight, int clientBottom, int vBarWidth,
                                     int hBarHeight);

// Horizontal bars of the left and (with a column split) right column areas: range 0 … total width −
// area width and enabled when the area is narrower than the columns, else 0 … 0 and disabled.
KSTABLE_EXPORT void TUpdateHScrollRanges(TableBlock& t, TableHost& host);

// Shows or hides a column. 4 for a column beyond the count or when hiding would leave no visible
// column. Hiding clears the column's selected flag, moves the cursor to the next visible column to
// the right, else the nearest to the left (without notification), and hides the column's editor
// and drop list. The current cell's editor is placed again with the new layout.
KSTABLE_EXPORT int TShowCol(TableBlock& t, TableHost& host, int column, bool show);

} // namespace kstable
