#include "table/row_operations.h"

#include "table/cell_cursor.h"
#include "table/record_list.h"
#include "table/record_window.h"
#include "table/table_block.h"
#include "table/table_host.h"
#include "table/vertical_scroll.h"

#include <algorithm>
#include <cstring>

namespace kstable {
namespace {

std::uint16_t entryOf(const TableBlock& t, std::int32_t row)
{
    return std::uint16_t(row - t.firstHeld);
}

bool isAppendRow(const TableBlock& t, std::int32_t row)
{
    return t.isEditable() && row == t.rowCount;
}

// The column that "column 0" stands for when the cursor is reset: the first visible one, so that
// the cursor never lands on a hidden column.
int homeColumn(const TableBlock& t)
{
    return std::max(TFirstVisibleColumn(t), 0);
}

Scroll followScroll(const TableBlock& t)
{
    return t.hasFlag(TCF_CURSORFOLLOWSSCROLL) ? Scroll::Yes : Scroll::No;
}

// Moves the cursor to another row number for the same cell contents and keeps the change flags of
// the row being edited.
void moveCursorKeepingFlags(TableBlock& t, TableHost& host, std::int32_t row)
{
    const bool editChanged = t.editChanged;
    const bool rowChanged = t.rowChanged;
    TSetCurSel(t, host, row, t.currentColumn, followScroll(t), Notify::No);
    t.editChanged = editChanged;
    t.rowChanged = rowChanged;
}

// Row count changed: scroll ranges, then the record window for the upper pane's top row.
void afterCountChange(TableBlock& t, TableHost& host)
{
    TSetVScrollRanges(t, host);
    if (t.isVirtual())
        TFetchRecsForYPos(t, host, host.scrollPos(TID_VSCROLL));
}

void repaintRows(TableHost& host, bool redraw, std::int32_t first, std::int32_t count)
{
    if (!redraw)
        return;
    host.invalidateRows(first, count);
    host.updateNow();
}

bool dropFirstHeld(TableBlock& t)
{
    if (MCRecDel(t.rowList, 0) != 0)
        return false;
    ++t.firstHeld;
    return true;
}

bool windowFull(const TableBlock& t)
{
    return MCGetCurRecCount(t.rowList) >= t.windowCapacity;
}

} // namespace

int TReadRec(TableBlock& t, std::int32_t row, void* buffer)
{
    if (row < t.rowCount && TIsRowHeld(t, row))
        return MCRecRead(t.rowList, buffer, entryOf(t, row)) == 0 ? 1 : 0;
    if (isAppendRow(t, row)) {
        std::memcpy(buffer, t.appendRowBuffer.data(), t.itemBytes());
        return 1;
    }
    return 0;
}

int TWriteRec(TableBlock& t, std::int32_t row, const void* buffer)
{
    if (row < t.rowCount && TIsRowHeld(t, row))
        return MCRecWrite(t.rowList, buffer, entryOf(t, row)) == 0 ? 1 : 0;
    if (isAppendRow(t, row)) {
        std::memcpy(t.appendRowBuffer.data(), buffer, t.config.recordSize);
        return 1;
    }
    return 0;
}

LRESULT TAddRec(TableBlock& t, TableHost& host, const void* record, bool redraw)
{
    if (t.rowCount >= t.config.maxRows)
        return TR_FULL;
    const std::int32_t newRow = t.rowCount;
    if (!t.isVirtual()) {
        if (MCRecAdd(t.rowList, record, nullptr) != 0)
            return TR_STOREFAILED;
    } else if (t.firstHeld <= newRow && newRow <= t.firstHeld + MCGetCurRecCount(t.rowList)) {
        if (windowFull(t) && !dropFirstHeld(t))
            return TR_STOREFAILED;
        if (MCRecAdd(t.rowList, record, nullptr) != 0)
            return TR_STOREFAILED;
    }
    ++t.rowCount;
    afterCountChange(t, host);
    if (!t.isEditable()) {
        if (t.rowCount == 1)
            TSetCurSel(t, host, 0, homeColumn(t), Scroll::Yes, Notify::No);
    } else if (t.currentRow == newRow) {
        const bool untouched = !t.editChanged && !t.rowChanged && !t.appendRowChanged;
        if (t.rowCount == 1 && untouched)
            TSetCurSel(t, host, 0, homeColumn(t), Scroll::Yes, Notify::No);
        else
            moveCursorKeepingFlags(t, host, newRow + 1);
    }
    repaintRows(host, redraw, newRow, 2);
    return TR_DONE;
}

LRESULT TInsertRec(TableBlock& t, TableHost& host, const void* record, std::int32_t row, bool redraw)
{
    if (t.rowCount >= t.config.maxRows)
        return TR_FULL;
    if (row < 0 || row >= t.rowCount)
        return TR_INVALID;
    if (!t.isVirtual()) {
        if (MCRecInsert(t.rowList, record, std::uint16_t(row)) != 0)
            return TR_STOREFAILED;
    } else if (TIsRowHeld(t, row)) {
        if (windowFull(t) && row == t.firstHeld) {
            // Dropping the first held row would put the new row above the window: it is not stored
            // and the held rows move down by one, as for an insertion above the window.
            ++t.firstHeld;
        } else {
            if (windowFull(t) && !dropFirstHeld(t))
                return TR_STOREFAILED;
            if (MCRecInsert(t.rowList, record, entryOf(t, row)) != 0)
                return TR_STOREFAILED;
        }
    } else if (row < t.firstHeld) {
        ++t.firstHeld;
    }
    ++t.rowCount;
    afterCountChange(t, host);
    if (t.currentRow >= row) {
        if (t.isEditable() || t.rowCount > 1)
            moveCursorKeepingFlags(t, host, t.currentRow + 1);
        else
            TSetCurSel(t, host, 0, homeColumn(t), Scroll::Yes, Notify::No);
    }
    repaintRows(host, redraw, row, t.rowCount - row + 1);
    return TR_DONE;
}

LRESULT TDeleteRec(TableBlock& t, TableHost& host, std::int32_t row, bool redraw)
{
    if (t.currentRow >= 32767)
        return TR_STOREFAILED;
    if (row < 0 || row >= t.rowCount)
        return TR_ROWRANGE;
    if (TIsRowHeld(t, row)) {
        if (MCRecDel(t.rowList, entryOf(t, row)) != 0)
            return TR_STOREFAILED;
    } else if (row < t.firstHeld) {
        --t.firstHeld;
    }
    const bool wasLast = row == t.rowCount - 1;
    --t.rowCount;
    const int upperTop = host.scrollPos(TID_VSCROLL);
    const int lowerTop = host.scrollPos(TID_VSCROLLLOWER);
    afterCountChange(t, host);
    if (t.rowCount == 0 && !t.appendRowChanged) {
        TEmptyTable(t, host);
        return TR_DONE;
    }
    if (redraw) {
        if (upperTop != host.scrollPos(TID_VSCROLL) || lowerTop != host.scrollPos(TID_VSCROLLLOWER))
            host.invalidateAll();
        else
            host.invalidateRows(row, t.rowCount - row + 1);
        host.updateNow();
    }
    if (row == t.currentRow) {
        const std::int32_t target = wasLast ? std::max(row - 1, 0) : row;
        TSetCurSel(t, host, target, t.currentColumn, followScroll(t), Notify::No);
    } else if (t.currentRow > row) {
        moveCursorKeepingFlags(t, host, t.currentRow - 1);
    }
    return TR_DONE;
}

LRESULT TMoveRec(TableBlock& t, TableHost& host, std::int32_t from, std::int32_t to, bool redraw)
{
    if (from < 0 || to < 0 || from >= t.rowCount || to >= t.rowCount)
        return TR_ROWRANGE;
    if (t.isVirtual() && !TIsRowHeld(t, from))
        return TR_NOTHELD;
    if (from == to)
        return TR_DONE;
    if (!t.isVirtual() || TIsRowHeld(t, to)) {
        if (MCRecMove(t.rowList, entryOf(t, from), entryOf(t, to)) != 0)
            return TR_STOREFAILED;
    } else {
        // The record leaves the window: below it the rows after `from` close up; above it the
        // rows before `from` move down by one, and so does the window.
        if (MCRecDel(t.rowList, entryOf(t, from)) != 0)
            return TR_STOREFAILED;
        if (to < t.firstHeld)
            ++t.firstHeld;
    }
    const std::int32_t low = std::min(from, to);
    const std::int32_t high = std::max(from, to);
    repaintRows(host, redraw, low, high - low + 1);
    if (t.currentRow >= low && t.currentRow <= high)
        TSetCurSel(t, host, t.currentRow, t.currentColumn, Scroll::No, Notify::No);
    return TR_DONE;
}

void TEmptyTable(TableBlock& t, TableHost& host)
{
    if (MCRecDelAll(t.rowList) != 0)
        return;
    t.editChanged = false;
    t.rowChanged = false;
    t.appendRowChanged = false;
    std::fill(t.appendRowBuffer.begin(), t.appendRowBuffer.end(), std::byte{0});
    t.firstHeld = 0;
    t.rowCount = 0;
    TSetVScrollRanges(t, host);
    if (t.isEditable()) {
        TSetCurSel(t, host, 0, homeColumn(t), Scroll::Yes, Notify::No);
    } else {
        t.currentRow = 0;
        t.currentColumn = std::int16_t(homeColumn(t));
        host.setScrollPos(TID_VSCROLL, 0);
    }
    if (t.redraw) {
        host.invalidateAll();
        host.updateNow();
    }
}

} // namespace kstable
