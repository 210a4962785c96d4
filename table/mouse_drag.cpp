/*
 * Turns mouse presses, moves, releases and drag keys into cursor moves, selections and drags of
 * column widths, splits and row blocks. A press is hit-tested and either acts at once or fills
 * t.drag through startDrag; moves and arrow keys then update that state, and a release or Enter
 * finishes it and resets it. Column widths and splits change only at the release, with a feedback
 * strip showing the place until then, while row selection follows the pointer during the drag.
 * Moves, releases and keys do nothing here unless t.drag.active is set.
 */
#include "table/mouse_drag.h"

#include "table/cell_cursor.h"
#include "table/cell_editing.h"
#include "table/column_geometry.h"
#include "table/column_types.h"
#include "table/notification.h"
#include "table/pane_geometry.h"
#include "table/selection.h"
#include "table/splits.h"
#include "table/table_block.h"
#include "table/table_host.h"

#include <algorithm>
#include <cstdlib>

namespace kstable {
namespace {

// Keeps the sign: -1 becomes an all-ones argument, which the callback can narrow back to -1.
std::uintptr_t wide(std::int32_t v)
{
    return std::uintptr_t(std::intptr_t(v));
}

// The same rectangle serves to erase and to show the strip, so mode and split thickness must not
// change while one is visible.
TRect feedbackRect(const TableBlock& t, DragMode mode, int at)
{
    switch (mode) {
    case DragMode::ColumnResize:
        return TRect{at, 0, at + 1, t.cellArea.bottom};
    case DragMode::ColumnSplit:
        return TRect{at, 0, at + t.splitThickness, t.clientHeight};
    case DragMode::RowSplit:
        return TRect{0, at, t.clientWidth, at + t.splitThickness};
    case DragMode::None:
    case DragMode::RowSelect:
        break;
    }
    return TRect{};
}

// Where the feedback of the drag shows for the pointer, or -1 when it does not.
int feedbackAt(const TableBlock& t, int x, int y)
{
    const TDragState& d = t.drag;
    const TRect& cell = t.cellArea;
    const int b = t.splitThickness;
    switch (d.mode) {
    case DragMode::ColumnResize:
        // The line shows only inside the pane where the drag began.
        return 0 < x && x < cell.right && d.paneRect.left <= x && x < d.paneRect.right ? x : -1;
    case DragMode::ColumnSplit:
        // The whole strip must fit inside the cell area: with left 40, right 400 and thickness 4,
        // x may run from 41 to 395.
        return cell.left < x && x < cell.right - b ? x : -1;
    case DragMode::RowSplit:
        return cell.top < y && y < cell.bottom - b ? y : -1;
    case DragMode::None:
    case DragMode::RowSelect:
        break;
    }
    return -1;
}

void showFeedback(TableBlock& t, TableHost& host, int at)
{
    TDragState& d = t.drag;
    if (d.feedback == at)
        return;
    // The old strip has to be invalidated before its position is overwritten; -1 stands for no
    // strip, so nothing is erased then.
    if (d.feedback >= 0)
        host.invalidateRect(feedbackRect(t, d.mode, d.feedback));
    d.feedback = at;
    if (at >= 0)
        host.invalidateRect(feedbackRect(t, d.mode, at));
    host.updateNow();
}

std::int32_t pointerRow(const TableBlock& t, TableHost& host, int y)
{
    const TRect rows = TPaneRect(t, t.drag.pane, false, false);
    // A pointer above or below the pane counts as its first or last pixel row, so the drag reaches
    // only rows in view. The inner max keeps the bounds in order for a pane without height.
    const int clamped = std::clamp(y, rows.top, std::max(rows.bottom - 1, rows.top));
    // Example: top row 5, rows starting at y 20 and 16 high, pointer at 70: 5 + 50 / 16 = row 8.
    return TPaneTopRow(t, TReadPanePositions(host), t.drag.pane) +
           (clamped - rows.top) / std::max(t.rowHeight, 1);
}

// Moves the selected block anchor … last to anchor … row: rows that leave it are deselected, rows of
// the new block selected; selections outside both blocks stay.
void extendRowBlock(TableBlock& t, TableHost& host, std::int32_t row)
{
    TDragState& d = t.drag;
    if (row == d.lastRow)
        return;
    // The anchor may lie at either end. With anchor 5, last row 8 and new row 3, the old block is
    // 5 to 8 and the new one 3 to 5: rows 6 to 8 are deselected, then 3 to 5 selected.
    const std::int32_t oldLow = std::min(d.anchorRow, d.lastRow), oldHigh = std::max(d.anchorRow, d.lastRow);
    const std::int32_t newLow = std::min(d.anchorRow, row), newHigh = std::max(d.anchorRow, row);
    for (std::int32_t r = oldLow; r <= oldHigh; ++r)
        if (r < newLow || r > newHigh)
            TRowSelSet(t, host, r, false, Toggle::No);
    for (std::int32_t r = newLow; r <= newHigh; ++r)
        TRowSelSet(t, host, r, true, Toggle::No);
    d.lastRow = row;
}

void resizeColumn(TableBlock& t, TableHost& host, int x)
{
    TDragState& d = t.drag;
    const int pane = d.pane;
    // Read before the new layout, because that may change the scroll positions; the comparison
    // below needs both states.
    const TPanePositions before = TReadPanePositions(host);
    const TRect rows = TPaneRect(t, pane, false, false);
    x = std::min(x, t.clientWidth - 1);
    TABLECOLUMN& column = t.columns[std::size_t(d.column)];
    const int minimum = TIsButtonType(column.type) ? t.charHeight * 3 / 2 : t.avgCharWidth / 2;
    // Converts the pointer to column coordinates and subtracts the column's left edge: scroll
    // position 50, x 200, pane left 30 and column left 120 give a width of 100.
    const int width = TPaneHPos(t, before, pane) + x - rows.left - t.columnRects[std::size_t(d.column)].left;
    // Dragging left of the column gives a negative width; the minimum stops it from wrapping in
    // the 16-bit field.
    column.width = std::uint16_t(std::clamp(width, minimum, 0xFFFF));
    TLayoutColumns(t);
    host.layoutChildren();
    const TPanePositions after = TReadPanePositions(host);
    const bool moved = after.left != before.left || after.right != before.right;
    if (t.columnSplit || moved) {
        host.invalidateAll();
    } else {
        // In a single pane that did not scroll, columns left of this one stay put, so repainting
        // starts at its left edge.
        const int left = t.columnRects[std::size_t(d.column)].left - before.left + rows.left;
        host.invalidateRect(TRect{std::max(left, 0), 0, t.clientWidth, t.clientHeight});
    }
    host.updateNow();
}

void startDrag(TableBlock& t, TableHost& host, const THit& hit, DragMode mode, int x, int y)
{
    TDragState& d = t.drag;
    // Clears what an earlier drag left, above all `moved`, so a press and release without a move
    // changes no width or split.
    d = TDragState{};
    d.active = true;
    d.mode = mode;
    d.hitCode = hit.code;
    d.pane = hit.pane;
    d.paneRect = TPaneRect(t, hit.pane, true, true);
    d.column = hit.column;
    d.anchorRow = hit.row;
    d.lastRow = hit.row;
    d.lastX = x;
    d.lastY = y;
    // Needs mode and pane rectangle, so it follows the assignments above.
    showFeedback(t, host, feedbackAt(t, x, y));
    TNotify(t, host.window(), TN_MOUSEDOWN, wide(hit.row), wide(hit.column), std::uintptr_t(hit.code));
}

} // namespace

bool TPt2CurSel(TableBlock& t, TableHost& host, int x, int y)
{
    const TRect& cell = t.cellArea;
    if (x < cell.left || x >= cell.right || y < cell.top || y >= cell.bottom)
        return false;
    for (int pane = 0; pane < TPaneCountOf(t); ++pane) {
        const TRect r = TPaneRect(t, pane, false, false);
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
            continue;
        const THit hit = TMouHitTest(t, TReadPanePositions(host), x, y);
        // An editable table accepts one row past the last, as long as maxRows allows: with 10 rows
        // and a larger maximum, row 10 can be clicked, row 11 cannot.
        const std::int32_t limit = std::min(t.config.maxRows, t.rowCount + (t.isEditable() ? 1 : 0));
        if (hit.code != HT_CELL || hit.row >= limit)
            return false;
        // Set before the cursor moves, since scrolling a column into view picks its bar by the
        // current pane.
        t.currentPane = pane;
        if (TSetCurSel(t, host, hit.row, hit.column, Scroll::Yes, Notify::Yes) != 0)
            return false;
        host.takeFocus();
        return true;
    }
    return false;
}

void TProcessWmLButtonDown(TableBlock& t, TableHost& host, int x, int y, bool ctrl)
{
    // The first click on a table without focus only brings the focus; it selects nothing and
    // starts no drag.
    if (!host.hasFocusWithin()) {
        host.takeFocus();
        return;
    }
    const THit hit = TMouHitTest(t, TReadPanePositions(host), x, y);
    const std::uint16_t flags2 = t.config.flags2;
    switch (hit.code) {
    case HT_ROWHEADING:
        if ((flags2 & TCF2_ROWSELECT) == 0)
            return;
        // Row and column selections exclude each other, so each kind clears the other first.
        TColSelClearAll(t, host);
        if (ctrl) {
            TRowSelSet(t, host, hit.row, true, Toggle::Yes);
        } else {
            TRowSelClearAll(t, host);
            TRowSelSet(t, host, hit.row, true, Toggle::No);
            // The cursor goes to the clicked row in its present column without scrolling. The
            // result is not used: the row stays selected even when the move is refused.
            TSetCurSel(t, host, hit.row, t.currentColumn, Scroll::No, Notify::Yes);
        }
        startDrag(t, host, hit, DragMode::RowSelect, x, y);
        return;
    case HT_COLUMNHEADER:
        // When both column flags are set this one wins, and Ctrl then toggles single columns.
        if ((flags2 & TCF2_MULTICOLSELECT) != 0) {
            TRowSelClearAll(t, host);
            if (ctrl) {
                TColSelSet(t, host, hit.column, true, Toggle::Yes);
            } else {
                TColSelClearAll(t, host);
                TColSelSet(t, host, hit.column, true, Toggle::No);
            }
        } else if ((flags2 & TCF2_COLSELECT) != 0) {
            TRowSelClearAll(t, host);
            TColSelClearAll(t, host);
            TColSelSet(t, host, hit.column, true, Toggle::No);
        }
        return;
    case HT_COLUMNEDGE:
        startDrag(t, host, hit, DragMode::ColumnResize, x, y);
        return;
    case HT_COLSPLITBOX:
        startDrag(t, host, hit, DragMode::ColumnSplit, x, y);
        return;
    case HT_ROWSPLITBOX:
        startDrag(t, host, hit, DragMode::RowSplit, x, y);
        return;
    case HT_CELL:
        TColSelClearAll(t, host);
        if (!ctrl)
            TRowSelClearAll(t, host);
        // A button reacts only once the cursor has been accepted in its cell. The hit from before
        // is used because moving the cursor may scroll the table.
        if (TPt2CurSel(t, host, x, y))
            TProcessButtonClicked(t, host, hit.row, hit.column);
        return;
    default:
        return;
    }
}

void TProcessWmMouseMove(TableBlock& t, TableHost& host, int x, int y)
{
    TDragState& d = t.drag;
    if (!d.active)
        return;
    d.moved = true;
    // Kept so that the arrow keys continue from here and Enter or Escape can finish the drag at
    // this point.
    d.lastX = x;
    d.lastY = y;
    if (d.mode == DragMode::RowSelect)
        extendRowBlock(t, host, pointerRow(t, host, y));
    else
        showFeedback(t, host, feedbackAt(t, x, y));
}

void TProcessWmLButtonUp(TableBlock& t, TableHost& host, int x, int y, bool cancel)
{
    if (!t.drag.active)
        return;
    // Sent while the drag is still active and before its result is applied; the row is that of the
    // last move handled, not of the release point.
    TNotify(t, host.window(), TN_MOUSEUP, wide(t.drag.lastRow), 0, std::uintptr_t(t.drag.hitCode));
    // The strip goes before widths or splits change, while its rectangle can still be computed
    // from the old layout.
    showFeedback(t, host, -1);
    const TDragState d = t.drag;
    switch (d.mode) {
    case DragMode::ColumnResize:
        // A release outside the starting pane leaves the width as it was.
        if (!cancel && d.moved && d.paneRect.left <= x && x < d.paneRect.right)
            resizeColumn(t, host, x);
        break;
    case DragMode::ColumnSplit:
    case DragMode::RowSplit:
        if (!cancel && d.moved) {
            const bool column = d.mode == DragMode::ColumnSplit;
            TSplitSetNewSplitPos(t, host, column ? SplitKind::Column : SplitKind::Row, column ? x : y);
        }
        break;
    case DragMode::RowSelect:
        extendRowBlock(t, host, pointerRow(t, host, y));
        break;
    case DragMode::None:
        break;
    }
    // Reset last, because pointerRow and extendRowBlock still read the pane, anchor and last row
    // from t.drag.
    t.drag = TDragState{};
}

void TProcessWmLDblClk(TableBlock& t, TableHost& host, int x, int y)
{
    const THit hit = TMouHitTest(t, TReadPanePositions(host), x, y);
    TNotify(t, host.window(), TN_DBLCLK, wide(hit.row), wide(hit.column), std::uintptr_t(hit.code));
}

// During a drag every key is consumed, even one without effect, so it cannot move the cursor
// meanwhile; otherwise false leaves the key to the caller.
bool TMouProcessKeyDown(TableBlock& t, TableHost& host, DragKey key)
{
    TDragState& d = t.drag;
    if (!d.active)
        return false;
    // An eighth of the icon width but at least one pixel: 32 gives steps of 4.
    const int step = std::max(std::abs(t.iconWidth) / 8, 1);
    const bool horizontal = d.mode == DragMode::ColumnResize || d.mode == DragMode::ColumnSplit;
    int x = d.lastX;
    int y = d.lastY;
    switch (key) {
    case DragKey::Enter:
        TProcessWmLButtonUp(t, host, x, y, false);
        return true;
    case DragKey::Escape:
        TProcessWmLButtonUp(t, host, x, y, true);
        return true;
    case DragKey::Left:
    case DragKey::Right:
        if (!horizontal)
            return true;
        x += key == DragKey::Left ? -step : step;
        break;
    case DragKey::Up:
    case DragKey::Down:
        if (d.mode != DragMode::RowSplit)
            return true;
        y += key == DragKey::Up ? -step : step;
        break;
    case DragKey::Other:
        return true;
    }
    // The real pointer moves along with the drag, so a later mouse move carries on from the same
    // place.
    host.movePointer(x, y);
    TProcessWmMouseMove(t, host, x, y);
    return true;
}

} // namespace kstable
