/*
 * Keeps a contiguous run of a virtual table's rows in memory, starting at firstHeld, and moves
 * that run as the table scrolls. A scroll request goes to TFetchRecsForYPos, which picks a
 * direction and lets the helpers ask the host row by row, dropping rows at the opposite end when
 * the window is full. List position 0 is row firstHeld, so both must change together.
 */
#include "table/record_window.h"

#include "table/notification.h"
#include "table/record_list.h"
#include "table/table_block.h"
#include "table/table_host.h"

#include <algorithm>

namespace kstable {
namespace {

std::int32_t heldCount(const TableBlock& t)
{
    return MCGetCurRecCount(t.rowList);
}

// Asks the host for one row into the zeroed current-row buffer; false when it refuses.
bool fetch(TableBlock& t, TableHost& host, std::int32_t row)
{
    std::fill(t.currentRowBuffer.begin(), t.currentRowBuffer.end(), std::byte{0});
    const auto r = std::uintptr_t(std::intptr_t(row));
    // A nonzero answer means refusal. TN_FETCHREC is exempt from the busy rule, so rows can be
    // loaded while another notification runs.
    return TNotify(t, host.window(), TN_FETCHREC, r, r, std::uintptr_t(t.currentRowBuffer.data())) == 0;
}

bool fetchUpwards(TableBlock& t, TableHost& host, std::int32_t start, std::int32_t lo)
{
    for (std::int32_t row = start; row >= lo; --row) {
        if (!fetch(t, host, row))
            return false;
        if (heldCount(t) >= t.windowCapacity && MCRecDel(t.rowList, std::uint16_t(heldCount(t) - 1)) != 0)
            return false;
        // When the insert fails below capacity, one more row is given up at the end and the insert
        // is tried once again.
        if (MCRecInsert(t.rowList, t.currentRowBuffer.data(), 0) != 0) {
            if (heldCount(t) == 0 || MCRecDel(t.rowList, std::uint16_t(heldCount(t) - 1)) != 0 ||
                MCRecInsert(t.rowList, t.currentRowBuffer.data(), 0) != 0)
                return false;
        }
        // Updated per row, so a refusal part way still leaves a correct window.
        t.firstHeld = row;
    }
    return true;
}

bool dropFirst(TableBlock& t)
{
    if (MCRecDel(t.rowList, 0) != 0)
        return false;
    ++t.firstHeld;
    return true;
}

bool fetchDownwards(TableBlock& t, TableHost& host, std::int32_t start, std::int32_t hi, std::int32_t top)
{
    for (std::int32_t row = start; row <= hi; ++row) {
        if (!fetch(t, host, row))
            return false;
        if (heldCount(t) >= t.windowCapacity && !dropFirst(t))
            return false;
        if (MCRecAdd(t.rowList, t.currentRowBuffer.data(), nullptr) != 0) {
            // The extra drop is allowed only while the first held row lies above top, so this
            // retry never discards the row about to be shown.
            if (heldCount(t) == 0 || t.firstHeld >= top || !dropFirst(t) ||
                MCRecAdd(t.rowList, t.currentRowBuffer.data(), nullptr) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

bool TIsRowHeld(const TableBlock& t, std::int32_t row)
{
    return row >= t.firstHeld && row < t.firstHeld + heldCount(t);
}

int TFetchRecsForYPos(TableBlock& t, TableHost& host, std::int32_t top)
{
    if (!t.isVirtual())
        return 1;
    const int cellHeight = t.cellArea.bottom - t.cellArea.top;
    // One more than the whole rows that fit: a height of 200 with rows of 20 gives 11.
    const std::int32_t v = std::max(1, (cellHeight + t.rowHeight) / std::max(1, t.rowHeight));
    std::int32_t lo = top;
    std::int32_t hi = std::min(top + v, t.rowCount - 1);
    const std::int32_t first = t.firstHeld;
    const std::int32_t last = first + heldCount(t) - 1;
    if (first <= lo && hi <= last)
        return 1;
    const bool upwards = lo < first;
    // Loads a further v rows on each side, so small scrolls need no fetch. The direction was taken
    // before this widening.
    lo = std::max(lo - v, 0);
    hi = std::min(hi + v, t.rowCount - 1);
    if (upwards) {
        std::int32_t start = first - 1;
        // If bridging the gap would exceed the capacity, the old rows are dropped and loading
        // restarts at hi; otherwise the rows between are fetched too, keeping the run unbroken.
        if (hi < first && last - lo + 1 > t.windowCapacity) {
            if (MCRecDelAll(t.rowList) != 0)
                return 0;
            start = hi;
        }
        return fetchUpwards(t, host, start, lo) ? 1 : 0;
    }
    std::int32_t start = last + 1;
    if (lo > last && hi - first + 1 > t.windowCapacity) {
        if (MCRecDelAll(t.rowList) != 0)
            return 0;
        // Set here because fetchDownwards only advances firstHeld when it drops a row.
        t.firstHeld = lo;
        start = lo;
    }
    return fetchDownwards(t, host, start, hi, top) ? 1 : 0;
}

std::int32_t TStdProcessVScrollRequest(TableBlock& t, TableHost& host, std::int32_t /*oldTop*/,
                                       std::int32_t newTop)
{
    if (!t.isVirtual())
        return newTop;
    TFetchRecsForYPos(t, host, newTop);
    // If the host refused row 44 on the way up to 40, the window starts at 45 and 45 becomes the
    // top.
    return std::max(newTop, t.firstHeld);
}

} // namespace kstable
