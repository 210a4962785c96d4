// Reads clipboard bytes as a table row block, as a paste does: a block the reader accepts must hold
// every row it announces, and matching it against a table's columns must stay inside it.
#include "table/row_clipboard.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const std::optional<kstable::RowBlock> block = kstable::TReadRowBlock(bytes);
    if (!block)
        return 0;
    // A table laid out as the block says, so that matching reads every column.
    std::vector<TABLECOLUMN> columns;
    for (int c = 0; c < block->columnCount(); ++c)
        columns.push_back(block->column(c));
    static_cast<void>(kstable::TRowBlockMatches(*block, block->recordSize(), columns));
    std::vector<std::byte> row(std::size_t(block->recordSize()) + sizeof(TABLECOLORS));
    for (std::uint32_t r = 0; r < block->rows(); ++r)
        std::memcpy(row.data(), block->row(r), row.size());
    return 0;
}
