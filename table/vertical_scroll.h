#pragma once
#include "table/kstable_export.h"
#include "table/notification.h"

#include <cstdint>

namespace kstable {

struct TableBlock;
class TableHost;

// Vertical bars 100 and 103 get the range 0 … row count − 1, disabled when that is 0. When that
// pulls a pane's top row back, the current cell's editor follows its cell.
KSTABLE_EXPORT void TSetVScrollRanges(TableBlock& t, TableHost& host);

// Whether a WM_VSCROLL may move the cursor along (TCF_CURSORFOLLOWSSCROLL decides whether it does).
enum class CursorFollow { No, Yes };

// Scrolls the pane of vertical bar `bar` by a scroll code (SB_LINEUP … SB_TOP; SB_THUMBTRACK and
// unknown codes are ignored; SB_THUMBPOSITION goes to `position`). The new top is clamped to the
// bar's range and, for the upper pane of a TCF_VIRTUAL table, to the rows the record window could
// fetch. Lines and pages are those of the bar's row area. TN_VSCROLLING may refuse; TN_VSCROLLED
// follows; with CursorFollow::Yes and TCF_CURSORFOLLOWSSCROLL a cursor of that area that left the
// visible rows moves to the nearest visible row. Otherwise (or when that move is refused) the
// current cell's editor and drop list follow their cell, below the client area while it is out of
// view. → true when the top row changed.
KSTABLE_EXPORT bool TProcessVScroll(TableBlock& t, TableHost& host, int bar, int code, std::int32_t position,
                                    Notify notify, CursorFollow follow);

} // namespace kstable
