#pragma once
#include "table/kstable_export.h"
#include "table/notification.h"

#include <cstdint>

namespace kstable {

struct TableBlock;
class TableHost;

enum class Scroll { No, Yes };

// Moves the cell cursor to (row, column). Refused (3) with TCF_NOCURSOR, for a hidden or missing
// column, and for a row outside 0 … row count − 1 other than the append row of an editable table;
// with Notify::Yes a nonzero TN_CELLCHANGING answer refuses too. With Scroll::Yes the record window
// is fetched for the row (refused when that fails) and the cell is scrolled into view. A row the
// record window does not hold still becomes current, but the answer is 3. Moving to another row
// clears the row-changed flag; every move clears the edit-changed flag. TN_CELLCHANGED follows
// every move. → 0 on success.
KSTABLE_EXPORT int TSetCurSel(TableBlock& t, TableHost& host, std::int32_t row, int column, Scroll scroll,
                              Notify notify);

// Scrolls the cursor's pane so that the current column and `row` show: horizontally by the rules of
// THScrollCellIntoView; vertically a row above the top becomes the top, a row at or below the last
// visible row becomes the bottom row.
KSTABLE_EXPORT void TScrollCellIntoView(TableBlock& t, TableHost& host, std::int32_t row, Notify notify);

} // namespace kstable
