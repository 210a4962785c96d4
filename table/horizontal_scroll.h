#pragma once
#include "table/kstable_export.h"
#include "table/notification.h"

#include <cstdint>

namespace kstable {

struct TableBlock;
class TableHost;

// Scrolls the column area of horizontal bar `bar` (101 left, 104 right) by a scroll code. In pixels:
// lines are 4 average characters, pages the area width. With TCF_COLUMNSCROLL every move lands on
// a visible column's left edge: back to the visible column before the one at the position (at
// least the first), forward to the next (at most the last), SB_THUMBPOSITION to the column at the
// given position. The result is clamped to the bar's range; TN_HSCROLLING may refuse, TN_HSCROLLED
// follows and, unless it answers nonzero, the current cell's editor and drop list follow their
// cell. → true when the position changed.
KSTABLE_EXPORT bool TProcessHScroll(TableBlock& t, TableHost& host, int bar, int code, int position,
                                    Notify notify);

// Scrolls the cursor's pane horizontally so that the column shows (see the rules at the definition).
KSTABLE_EXPORT void THScrollCellIntoView(TableBlock& t, TableHost& host, int column, Notify notify);

} // namespace kstable
