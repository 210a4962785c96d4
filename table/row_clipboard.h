#pragma once
#include "table/kstable_export.h"
#include "table/kstable_types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kstable {

struct TableBlock;
class TableHost;

// The clipboard's row block ("Ks-Table-Row-Format", little-endian):
//   0  uint16 × 5   12345, 0, 1, 0, 1
//   10 uint32       n, the number of rows
//   14 uint16       column count        16 uint16  record size
//   18 uint16       offset of the first row = column count × 44 + 96
//   20 32 bytes     zero
//   52              the table's TABLECOLUMNs (widths in pixels), then 44 zero bytes
//   96 + 44 × columns   n rows of record size + 12 bytes (record, then its TABLECOLORS), ascending
// The whole block stays below 64 KB.
inline constexpr std::size_t kRowBlockHeaderBytes = 52;
inline constexpr std::size_t kRowBlockColumnBytes = 44;
inline constexpr std::size_t kRowBlockFixedBytes = 96; // header and the zero column after the columns
inline constexpr std::uint64_t kRowBlockLimit = 65535;

// Bytes of a block of `rows` rows, in 64 bits so that no count can wrap.
KSTABLE_EXPORT std::uint64_t TRowBlockBytes(std::uint64_t rows, std::uint64_t columns,
                                            std::uint64_t recordSize);

// A row block read from the clipboard. Only TReadRowBlock makes one: its rows all lie inside the
// bytes it borrows.
class KSTABLE_EXPORT RowBlock {
public:
    std::uint32_t rows() const { return m_rows; }
    std::uint16_t columnCount() const { return m_columns; }
    std::uint16_t recordSize() const { return m_recordSize; }
    TABLECOLUMN column(int c) const;             // c < columnCount()
    const std::byte* row(std::uint32_t r) const; // r < rows(): record size + 12 bytes

private:
    friend std::optional<RowBlock> TReadRowBlock(std::span<const std::byte> data);
    std::span<const std::byte> m_data;
    std::uint32_t m_rows = 0;
    std::uint16_t m_columns = 0;
    std::uint16_t m_recordSize = 0;
};

// Checks a block of outside bytes: the five signature words, n > 0, a column count of 1 … 99, a
// first-row offset of column count × 44 + 96, a declared size below 64 KB, and at least that many
// real bytes. → null for anything else.
KSTABLE_EXPORT std::optional<RowBlock> TReadRowBlock(std::span<const std::byte> data);

// Whether a block's rows fit a table's records: the same record size and column count, and every
// column of the same type, offset and size.
KSTABLE_EXPORT bool TRowBlockMatches(const RowBlock& block, std::uint16_t recordSize,
                                     const std::vector<TABLECOLUMN>& columns);

// Copies the selected rows (ascending) to the clipboard. TN_COPYING (0, n) may refuse; TN_COPIED
// (0, n, or 0 when a row failed) follows. → 0; 4 no rows selected or no clipboard; 9 the block would
// reach 64 KB (beeps; nothing else happens); 1 memory; 3 refused; 7 a row not held (nothing is
// placed). A clipboard that cannot be opened gets nothing, and the answer is still 0.
KSTABLE_EXPORT LRESULT TCopy2Clpbrd(TableBlock& t, TableHost& host);

// Whether the clipboard's rows can be pasted at the cursor: an editable table with a cursor, a valid
// block (TReadRowBlock) whose layout matches, TN_CANPASTE (n, current row) not refusing, and the rows
// fitting from the current row (the last may go into the append row, unless the table is full).
KSTABLE_EXPORT bool TIsPasteableFromClpbrd(TableBlock& t, TableHost& host);

// Writes the clipboard's rows over the rows from the cursor (never adding rows), reloads the cursor's
// editor, sets the edit-changed flag (and the append-row-changed flag when the append row was
// written or is current), repaints and sends TN_PASTED (n, current row). → 0; 3 not pasteable; 7 a
// row of a TCF_VIRTUAL table that the record window does not hold; nothing is written then.
KSTABLE_EXPORT LRESULT TPasteFromClpbrd(TableBlock& t, TableHost& host);

} // namespace kstable
