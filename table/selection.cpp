#include "table/selection.h"

#include "table/record_list.h"
#include "table/table_block.h"
#include "table/table_host.h"
#include "table/table_invalidate.h"

namespace kstable {
namespace {

constexpr std::uint32_t kSortedKeys = 1;

bool ensureStore(TableBlock& t)
{
    if (t.rowSelection != 0)
        return true;
    return MCAlloc(kSortedKeys, 4, std::uint16_t(t.config.maxRows & 0xFFFF), 64, &t.rowSelection) == 0;
}

void repaint(const TableBlock& t, TableHost& host)
{
    if (t.redraw)
        host.updateNow();
}

// Adds or removes one row without repainting → 0, or 1 when the store fails.
int setRow(TableBlock& t, TableHost& host, std::int32_t row, bool state)
{
    const auto key = std::uint32_t(row);
    std::uint16_t position = 0;
    const bool selected = MCRecFind(t.rowSelection, &key, &position) == 0;
    if (selected == state)
        return 0;
    const int failed = state ? MCRecAdd(t.rowSelection, &key, nullptr) : MCRecDel(t.rowSelection, position);
    if (failed != 0)
        return 1;
    TInvalidateRows(t, host, row, 1);
    return 0;
}

bool isColumn(const TableBlock& t, int column)
{
    return column >= 0 && column < int(t.columns.size());
}

} // namespace

int TRowSelSet(TableBlock& t, TableHost& host, std::int32_t row, bool state, Toggle toggle)
{
    const bool appendCounts = t.isEditable() && t.appendRowChanged;
    if (row < 0 || row >= t.rowCount + (appendCounts ? 1 : 0))
        return 5;
    if (!ensureStore(t))
        return 1;
    if (toggle == Toggle::Yes)
        state = !TRowSelIsSelected(t, row);
    const int result = setRow(t, host, row, state);
    repaint(t, host);
    return result;
}

void TRowSelClearAll(TableBlock& t, TableHost& host)
{
    const std::uint16_t count = MCGetCurRecCount(t.rowSelection);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint32_t row = 0;
        if (MCRecRead(t.rowSelection, &row, i) == 0)
            TInvalidateRows(t, host, std::int32_t(row), 1);
    }
    if (t.rowSelection != 0)
        MCRecDelAll(t.rowSelection);
    repaint(t, host);
}

std::int32_t TRowSelGetCount(const TableBlock& t)
{
    return MCGetCurRecCount(t.rowSelection);
}

bool TRowSelIsSelected(const TableBlock& t, std::int32_t row)
{
    const auto key = std::uint32_t(row);
    std::uint16_t position = 0;
    return MCRecFind(t.rowSelection, &key, &position) == 0;
}

void TRowSelRead(const TableBlock& t, std::int32_t* rows, std::size_t n)
{
    const std::uint16_t count = MCGetCurRecCount(t.rowSelection);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t row = 0xFFFFFFFFu;
        if (i < count)
            MCRecRead(t.rowSelection, &row, std::uint16_t(i));
        rows[i] = std::int32_t(row);
    }
}

int TRowSelReplace(TableBlock& t, TableHost& host, const std::int32_t* rows, std::size_t n)
{
    const bool redraw = t.redraw;
    t.redraw = false;
    TRowSelClearAll(t, host);
    t.redraw = redraw;
    if (!ensureStore(t))
        return 1;
    const std::int32_t limit = t.rowCount + (t.isEditable() ? 1 : 0);
    int result = 0;
    for (std::size_t i = 0; i < n && result == 0; ++i)
        if (rows[i] >= 0 && rows[i] < limit)
            result = setRow(t, host, rows[i], true);
    repaint(t, host);
    return result;
}

int TColSelSet(TableBlock& t, TableHost& host, int column, bool state, Toggle toggle)
{
    if (!isColumn(t, column))
        return 4;
    if (t.columns[std::size_t(column)].visible == 0)
        return 0;
    std::uint16_t& selected = t.columnBlocks[std::size_t(column)].selected;
    if (toggle == Toggle::Yes)
        state = selected == 0;
    if ((selected != 0) != state) {
        selected = state ? 1 : 0;
        TInvalidateColumn(t, host, column);
        repaint(t, host);
    }
    return 0;
}

void TColSelClearAll(TableBlock& t, TableHost& host)
{
    for (std::size_t c = 0; c < t.columnBlocks.size(); ++c) {
        if (t.columnBlocks[c].selected != 0)
            TInvalidateColumn(t, host, int(c));
        t.columnBlocks[c].selected = 0;
    }
    repaint(t, host);
}

std::int16_t TColSelGetCount(const TableBlock& t)
{
    std::int16_t count = 0;
    for (std::size_t c = 0; c < t.columns.size(); ++c)
        if (TColSelIsSelected(t, int(c)))
            ++count;
    return count;
}

bool TColSelIsSelected(const TableBlock& t, int column)
{
    return isColumn(t, column) && t.columns[std::size_t(column)].visible != 0 &&
           t.columnBlocks[std::size_t(column)].selected != 0;
}

void TColSelRead(const TableBlock& t, std::int16_t* columns, std::size_t n)
{
    std::size_t k = 0;
    for (std::size_t c = 0; c < t.columns.size() && k < n; ++c)
        if (TColSelIsSelected(t, int(c)))
            columns[k++] = std::int16_t(c);
    for (; k < n; ++k)
        columns[k] = -1;
}

void TColSelReplace(TableBlock& t, TableHost& host, const std::int16_t* columns, std::size_t n)
{
    const bool redraw = t.redraw;
    t.redraw = false;
    TColSelClearAll(t, host);
    for (std::size_t i = 0; i < n; ++i)
        TColSelSet(t, host, columns[i], true, Toggle::No);
    t.redraw = redraw;
    repaint(t, host);
}

} // namespace kstable
