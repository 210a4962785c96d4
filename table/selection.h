#pragma once
#include "table/kstable_export.h"
#include "table/kstable_types.h"

#include <cstdint>

namespace kstable {

struct TableBlock;
class TableHost;

// Row and column selections. Selected rows are a sorted list of row numbers, created on first use;
// selected columns are the flags of the column blocks, and only visible columns count. Every
// change marks the rows or columns for repainting (they are drawn inverted with TCF2_ROWSELECT)
// and repaints at once with the redraw flag.

enum class Toggle { No, Yes };

// Selects (state true) or deselects a row; with Toggle::Yes the state becomes the opposite of the
// current one. → 0; 5 when row ≥ row count (the append row of an editable table counts once it has
// changed); 1 when the store cannot be made or grow.
KSTABLE_EXPORT int TRowSelSet(TableBlock& t, TableHost& host, std::int32_t row, bool state, Toggle toggle);
KSTABLE_EXPORT void TRowSelClearAll(TableBlock& t, TableHost& host);
KSTABLE_EXPORT std::int32_t TRowSelGetCount(const TableBlock& t);
KSTABLE_EXPORT bool TRowSelIsSelected(const TableBlock& t, std::int32_t row);
// Copies up to n selected rows ascending, the rest of the n entries −1.
KSTABLE_EXPORT void TRowSelRead(const TableBlock& t, std::int32_t* rows, std::size_t n);
// Replaces the selection by the listed rows below the row count (+1 when editable); others are
// skipped. → 0, or 1 when the store fails.
KSTABLE_EXPORT int TRowSelReplace(TableBlock& t, TableHost& host, const std::int32_t* rows, std::size_t n);

// → 0, or 4 for a column beyond the count; a hidden column is left alone.
KSTABLE_EXPORT int TColSelSet(TableBlock& t, TableHost& host, int column, bool state, Toggle toggle);
KSTABLE_EXPORT void TColSelClearAll(TableBlock& t, TableHost& host);
KSTABLE_EXPORT std::int16_t TColSelGetCount(const TableBlock& t);
KSTABLE_EXPORT bool TColSelIsSelected(const TableBlock& t, int column); // false for hidden or missing
KSTABLE_EXPORT void TColSelRead(const TableBlock& t, std::int16_t* columns, std::size_t n);
// Replaces the selection by the listed existing visible columns.
KSTABLE_EXPORT void TColSelReplace(TableBlock& t, TableHost& host, const std::int16_t* columns,
                                   std::size_t n);

} // namespace kstable
