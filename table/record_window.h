#pragma once
#include "table/kstable_export.h"

#include <cstdint>

namespace kstable {

struct TableBlock;
class TableHost;

// The record window of a TCF_VIRTUAL table: a contiguous run of rows held in the row list and
// fetched from the host with TN_FETCHREC (sent even while the table is busy).

// Whether row is held: firstHeld ≤ row < firstHeld + held count.
KSTABLE_EXPORT bool TIsRowHeld(const TableBlock& t, std::int32_t row);

// Makes sure the rows visible from `top` are held, widening by one screen each way when it has to
// fetch. Rows far from the window are dropped, from the end away from the fetch. → 1 when they are
// held (always for a table that is not virtual), 0 when the host refused a row or the store failed;
// the rows fetched so far stay.
KSTABLE_EXPORT int TFetchRecsForYPos(TableBlock& t, TableHost& host, std::int32_t top);

// The top row the upper pane may show instead of newTop: fetches for it, and lowers a move above
// the first held row to that row (so a failed upward fetch stops the scroll there).
KSTABLE_EXPORT std::int32_t TStdProcessVScrollRequest(TableBlock& t, TableHost& host, std::int32_t oldTop,
                                                      std::int32_t newTop);

} // namespace kstable
