#include "table/row_clipboard.h"

#include "table/cell_editing.h"
#include "table/editor_host.h"
#include "table/notification.h"
#include "table/record_window.h"
#include "table/row_operations.h"
#include "table/selection.h"
#include "table/table_block.h"
#include "table/table_host.h"
#include "table/table_invalidate.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kstable {
namespace {

constexpr std::uint16_t kSignature[5] = {12345, 0, 1, 0, 1};
constexpr int kMaxColumns = 99;

std::uint16_t get16(std::span<const std::byte> d, std::size_t at)
{
    return std::uint16_t(std::uint16_t(d[at]) | std::uint16_t(std::uint16_t(d[at + 1]) << 8));
}

std::uint32_t get32(std::span<const std::byte> d, std::size_t at)
{
    return std::uint32_t(get16(d, at)) | (std::uint32_t(get16(d, at + 2)) << 16);
}

void put16(std::byte* d, std::uint16_t v)
{
    d[0] = std::byte(v & 0xFF);
    d[1] = std::byte(v >> 8);
}

void put32(std::byte* d, std::uint32_t v)
{
    put16(d, std::uint16_t(v & 0xFFFF));
    put16(d + 2, std::uint16_t(v >> 16));
}

void putColumn(std::byte* d, const TABLECOLUMN& c)
{
    const std::uint16_t words[7] = {c.type, c.alignment, c.kind, c.width, c.visible, c.offset, c.size};
    for (int i = 0; i < 7; ++i)
        put16(d + 2 * i, words[i]);
    std::memcpy(d + 14, c.title, sizeof c.title);
}

std::uintptr_t wide(std::int32_t value)
{
    return std::uintptr_t(std::intptr_t(value));
}

std::size_t rowOffset(std::uint16_t columns)
{
    return std::size_t(columns) * kRowBlockColumnBytes + kRowBlockFixedBytes;
}

// The clipboard's block when it is a valid one whose rows the table can take at the cursor, with
// the host asked last.
std::optional<RowBlock> pasteableBlock(TableBlock& t, TableHost& host, std::vector<std::byte>& bytes)
{
    TableEditorHost* editors = host.editorHost();
    if (!t.isEditable() || t.hasFlag(TCF_NOCURSOR) || editors == nullptr || !editors->clipboardRows(bytes))
        return std::nullopt;
    std::optional<RowBlock> block = TReadRowBlock(bytes);
    if (!block || !TRowBlockMatches(*block, t.config.recordSize, t.columns))
        return std::nullopt;
    if (TNotify(t, host.window(), TN_CANPASTE, block->rows(), wide(t.currentRow), 0) != 0)
        return std::nullopt;
    // The last row may go into the append row, except in a full table, whose append row can never
    // be stored; computed in 64 bits, as n comes from outside.
    const std::int64_t room = std::int64_t(t.rowCount) + (t.rowCount < t.config.maxRows ? 1 : 0);
    if (std::int64_t(t.currentRow) + block->rows() > room)
        return std::nullopt;
    return block;
}

} // namespace

std::uint64_t TRowBlockBytes(std::uint64_t rows, std::uint64_t columns, std::uint64_t recordSize)
{
    return rows * (recordSize + kTrailerBytes) + columns * kRowBlockColumnBytes + kRowBlockFixedBytes;
}

TABLECOLUMN RowBlock::column(int c) const
{
    const std::size_t at = kRowBlockHeaderBytes + std::size_t(c) * kRowBlockColumnBytes;
    TABLECOLUMN out{};
    std::uint16_t* words[7] = {&out.type,    &out.alignment, &out.kind, &out.width,
                               &out.visible, &out.offset,    &out.size};
    for (int i = 0; i < 7; ++i)
        *words[i] = get16(m_data, at + 2 * std::size_t(i));
    std::memcpy(out.title, m_data.data() + at + 14, sizeof out.title);
    out.title[sizeof out.title - 1] = '\0';
    return out;
}

const std::byte* RowBlock::row(std::uint32_t r) const
{
    return m_data.data() + rowOffset(m_columns) +
           std::size_t(r) * (std::size_t(m_recordSize) + kTrailerBytes);
}

std::optional<RowBlock> TReadRowBlock(std::span<const std::byte> data)
{
    if (data.size() < kRowBlockHeaderBytes)
        return std::nullopt;
    for (std::size_t i = 0; i < 5; ++i)
        if (get16(data, 2 * i) != kSignature[i])
            return std::nullopt;
    RowBlock block;
    block.m_rows = get32(data, 10);
    block.m_columns = get16(data, 14);
    block.m_recordSize = get16(data, 16);
    if (block.m_rows == 0 || block.m_columns == 0 || block.m_columns > kMaxColumns || block.m_recordSize == 0)
        return std::nullopt;
    if (get16(data, 18) != rowOffset(block.m_columns))
        return std::nullopt;
    const std::uint64_t bytes = TRowBlockBytes(block.m_rows, block.m_columns, block.m_recordSize);
    if (bytes >= kRowBlockLimit || data.size() < bytes)
        return std::nullopt;
    block.m_data = data.first(std::size_t(bytes));
    return block;
}

bool TRowBlockMatches(const RowBlock& block, std::uint16_t recordSize,
                      const std::vector<TABLECOLUMN>& columns)
{
    if (block.recordSize() != recordSize || block.columnCount() != columns.size())
        return false;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const TABLECOLUMN theirs = block.column(int(c));
        const TABLECOLUMN& ours = columns[c];
        if (theirs.type != ours.type || theirs.offset != ours.offset || theirs.size != ours.size)
            return false;
    }
    return true;
}

LRESULT TCopy2Clpbrd(TableBlock& t, TableHost& host)
{
    TableEditorHost* editors = host.editorHost();
    const std::int32_t n = TRowSelGetCount(t);
    if (n <= 0 || editors == nullptr)
        return TR_INVALID;
    const std::uint64_t bytes = TRowBlockBytes(std::uint64_t(n), t.columns.size(), t.config.recordSize);
    if (bytes >= kRowBlockLimit) {
        editors->beep();
        return TR_CLIPBOARDSIZE;
    }
    std::vector<std::byte> block;
    std::vector<std::int32_t> rows;
    try {
        block.assign(std::size_t(bytes), std::byte{0});
        rows.assign(std::size_t(n), -1);
    } catch (const std::bad_alloc&) {
        return TR_STOREFAILED;
    }
    if (TNotify(t, host.window(), TN_COPYING, 0, std::uintptr_t(n), 0) != 0)
        return TR_REFUSED;
    for (std::size_t i = 0; i < 5; ++i)
        put16(block.data() + 2 * i, kSignature[i]);
    const auto columns = std::uint16_t(t.columns.size());
    put32(block.data() + 10, std::uint32_t(n));
    put16(block.data() + 14, columns);
    put16(block.data() + 16, t.config.recordSize);
    put16(block.data() + 18, std::uint16_t(rowOffset(columns)));
    for (std::size_t c = 0; c < t.columns.size(); ++c)
        putColumn(block.data() + kRowBlockHeaderBytes + c * kRowBlockColumnBytes, t.columns[c]);
    TRowSelRead(t, rows.data(), rows.size());
    bool complete = true;
    std::byte* at = block.data() + rowOffset(columns);
    for (const std::int32_t row : rows) {
        if (TReadRec(t, row, at) == 0) {
            complete = false;
            break;
        }
        at += t.itemBytes();
    }
    if (complete)
        editors->setClipboardRows(block);
    TNotify(t, host.window(), TN_COPIED, 0, complete ? std::uintptr_t(n) : 0, 0);
    return complete ? TR_DONE : TR_NOTHELD;
}

bool TIsPasteableFromClpbrd(TableBlock& t, TableHost& host)
{
    std::vector<std::byte> bytes;
    return pasteableBlock(t, host, bytes).has_value();
}

LRESULT TPasteFromClpbrd(TableBlock& t, TableHost& host)
{
    std::vector<std::byte> bytes;
    const std::optional<RowBlock> block = pasteableBlock(t, host, bytes);
    if (!block)
        return TR_REFUSED;
    const std::int32_t first = t.currentRow;
    const auto n = std::int32_t(block->rows());
    // All rows or none: rows pasted into part of a record window would show what the host never
    // hears of (no TN_PASTED follows) and lose it when they are fetched again.
    for (std::int32_t row = first; row < first + n; ++row)
        if (row < t.rowCount && !TIsRowHeld(t, row))
            return TR_NOTHELD;
    std::int32_t written = 0;
    for (; written < n; ++written) {
        std::memcpy(t.workBuffer.data(), block->row(std::uint32_t(written)), t.itemBytes());
        if (TWriteRec(t, first + written, t.workBuffer.data()) == 0)
            break;
        if (written == 0)
            TRecBufToCurSel(t, host);
    }
    if (written > 0) {
        TInvalidateRows(t, host, first, written);
        if (t.redraw)
            host.updateNow();
    }
    if (written < n)
        return TR_NOTHELD;
    t.editChanged = true;
    const bool onAppendRow = t.currentRow == t.rowCount;
    if (onAppendRow || std::int64_t(first) + n == std::int64_t(t.rowCount) + 1)
        t.appendRowChanged = true;
    TNotify(t, host.window(), TN_PASTED, std::uintptr_t(n), wide(first), 0);
    return TR_DONE;
}

} // namespace kstable
