/*
 * Tests a block's signature before the block is used, and finds the first visible column by
 * scanning in column order.
 */
#include "table/table_block.h"

#include <cstring>

namespace kstable {

TableBlock* TCheckBlock(TableBlock* block)
{
    if (block == nullptr || std::memcmp(block->signature, "TA10", 4) != 0)
        return nullptr;
    return block;
}

int TFirstVisibleColumn(const TableBlock& t)
{
    for (std::size_t c = 0; c < t.columns.size(); ++c)
        if (t.columns[c].visible != 0)
            return int(c);
    return -1;
}

} // namespace kstable
