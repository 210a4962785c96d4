#pragma once
#include "table/kstable_export.h"

#include <cstdint>

namespace kstable {

struct TableBlock;
class TableHost;

// Marking parts of a table for repainting, in every pane that shows them.

// Rows first … first + count − 1 in the upper and (when split) lower row areas, over the area's full
// width including the row heading, clipped to the rows visible there.
KSTABLE_EXPORT void TInvalidateRows(const TableBlock& t, TableHost& host, std::int32_t first,
                                    std::int32_t count);
// From the row's top to the bottom of each row area.
KSTABLE_EXPORT void TInvalidateAllFromRow(const TableBlock& t, TableHost& host, std::int32_t row);
// The cell in every pane where it is visible, narrowed by 2 pixels at the sides and the top.
KSTABLE_EXPORT void TInvalidateCell(const TableBlock& t, TableHost& host, std::int32_t row, int column);
// The column over every pane's full height including the header (a hidden column: nothing).
KSTABLE_EXPORT void TInvalidateColumn(const TableBlock& t, TableHost& host, int column);

} // namespace kstable
