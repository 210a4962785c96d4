#pragma once
#include "table/kstable_export.h"

namespace kstable {

struct TableBlock;
class TableHost;

// The mouse on a table: presses by hit code (row and column selection, cell clicks, the start of a
// column resize, a split drag or a row-selection drag), the drag feedback, the release that
// carries a drag out, and the keys that steer a drag. Positions are client pixels.

// A press of the left button. The first press into a table without the keyboard focus only takes
// the focus. A drag that starts sends TN_MOUSEDOWN (row, column, hit code).
KSTABLE_EXPORT void TProcessWmLButtonDown(TableBlock& t, TableHost& host, int x, int y, bool ctrl);
// Moves the drag feedback, or extends the row-selection block. Nothing without a drag.
KSTABLE_EXPORT void TProcessWmMouseMove(TableBlock& t, TableHost& host, int x, int y);
// Ends a drag (also WM_CANCELMODE with cancel): TN_MOUSEUP (last row, 0, hit code of the press),
// then a resize sets the column width and a split drag sets or removes the split, both only when
// not cancelled and the mouse moved; a row-selection block is extended to the release row.
KSTABLE_EXPORT void TProcessWmLButtonUp(TableBlock& t, TableHost& host, int x, int y, bool cancel);
// TN_DBLCLK with the row, column and code under the point.
KSTABLE_EXPORT void TProcessWmLDblClk(TableBlock& t, TableHost& host, int x, int y);

// Moves the cursor to the cell under a point of a pane's cell area: that pane becomes the cursor's,
// rows at or beyond min(maximum rows, row count + 1 when editable, else row count) are ignored.
// → true when the cursor moved (the table then takes the focus).
KSTABLE_EXPORT bool TPt2CurSel(TableBlock& t, TableHost& host, int x, int y);

enum class DragKey { Enter, Escape, Left, Right, Up, Down, Other };
// Keys while a drag is active: Enter releases, Esc cancels, Left/Right (resize, column split) and
// Up/Down (row split) move the pointer by icon width / 8 (at least 1). → false when no drag is
// active (the key is the table's ordinary key handling).
KSTABLE_EXPORT bool TMouProcessKeyDown(TableBlock& t, TableHost& host, DragKey key);

} // namespace kstable
