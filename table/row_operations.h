#pragma once
#include "table/kstable_export.h"
#include "table/kstable_types.h"

#include <cstdint>

namespace kstable {

struct TableBlock;
class TableHost;

// Rows 0 … row count − 1 reach their records through the row list; an editable table also has the
// append row (number row count) in a buffer of its own. Buffers hold record size + 12 bytes: the
// record and its TABLECOLORS trailer. Adding, inserting, deleting and moving shift only the list's
// entries. Results of the T…Rec operations: TR_DONE, or the code named at each; a store failure
// (TR_STOREFAILED) leaves the row count as it was.

// 1 and the row in the buffer; 0 when the row is neither held nor the append row.
KSTABLE_EXPORT int TReadRec(TableBlock& t, std::int32_t row, void* buffer);
// 1 when stored; the append row takes only the record part (its trailer stays). 0 when not held.
KSTABLE_EXPORT int TWriteRec(TableBlock& t, std::int32_t row, const void* buffer);

// Appends a row: TR_FULL at maximum rows. A TCF_VIRTUAL table stores it only when the record
// window reaches the end of the table, dropping its first row when full.
KSTABLE_EXPORT LRESULT TAddRec(TableBlock& t, TableHost& host, const void* record, bool redraw);
// Inserts before row: TR_FULL at maximum rows, TR_INVALID for a row outside 0 … row count − 1.
KSTABLE_EXPORT LRESULT TInsertRec(TableBlock& t, TableHost& host, const void* record, std::int32_t row,
                                  bool redraw);
// TR_ROWRANGE for a row outside 0 … row count − 1; TR_STOREFAILED while the cursor is at row 32767
// or beyond. Deleting the last row of a table whose append row is unchanged clears the table.
KSTABLE_EXPORT LRESULT TDeleteRec(TableBlock& t, TableHost& host, std::int32_t row, bool redraw);
// TR_ROWRANGE when either row is out of range, TR_NOTHELD when `from` is not held. The cursor keeps
// its row number; it does not follow the moved record. Moving a row onto itself changes nothing.
KSTABLE_EXPORT LRESULT TMoveRec(TableBlock& t, TableHost& host, std::int32_t from, std::int32_t to,
                                bool redraw);
// Removes all rows, clears the change flags and the append row, and puts the cursor on row 0.
KSTABLE_EXPORT void TEmptyTable(TableBlock& t, TableHost& host);

} // namespace kstable
