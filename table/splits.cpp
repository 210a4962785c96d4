/*
 * Sets, moves or removes one split in a fixed order: scroll positions and the cursor pane's sides
 * are read under the old split flags, then flags, pane count and current pane change, and the new
 * scroll positions are applied after the layout.
 */
#include "table/splits.h"

#include "table/cell_editing.h"
#include "table/pane_geometry.h"
#include "table/table_block.h"
#include "table/table_host.h"

#include <algorithm>

namespace kstable {

bool TSplitSetNewSplitPos(TableBlock& t, TableHost& host, SplitKind kind, int at)
{
    const TPanePositions pos = TReadPanePositions(host);
    const int columnSide = TPaneColumnSide(t, t.currentPane);
    const int rowSide = TPaneRowSide(t, t.currentPane);
    bool changed = false;
    int rightPosition = -1;
    std::int32_t lowerTop = -1;
    if (kind == SplitKind::Column) {
        const bool valid = TIsValidColSplit(t, at);
        changed = valid || t.columnSplit;
        if (valid) {
            rightPosition = std::max(TCol2XPos(t, TXPos2Col(t, pos.left + at - t.cellArea.left)), 0);
            t.columnSplitX = at;
        } else {
            t.columnSplitX = 0;
        }
        t.columnSplit = valid;
    } else {
        const bool valid = TIsValidRowSplit(t, at);
        changed = valid || t.rowSplit;
        if (valid) {
            // With upper top row 10, cell area top 20 and rows 20 high, y = 120 gives row 15.
            lowerTop = pos.upper + (at - t.cellArea.top) / std::max(t.rowHeight, 1);
            t.rowSplitY = at;
        } else {
            t.rowSplitY = 0;
        }
        t.rowSplit = valid;
    }
    t.paneCount = TPaneCountOf(t);
    t.currentPane = std::min(TPaneOf(t, columnSide, rowSide), t.paneCount - 1);
    // The layout comes before the scroll calls because setScrollPos clamps to the range the bar
    // has by then.
    host.layoutChildren();
    if (rightPosition >= 0)
        host.setScrollPos(TID_HSCROLLRIGHT, rightPosition);
    if (lowerTop >= 0)
        host.setScrollPos(TID_VSCROLLLOWER, lowerTop);
    // The layout placed the editor with the old positions; a moved split gives its pane a new one.
    TAdjustCurRowCtl(t, host);
    host.invalidateAll();
    if (t.redraw)
        host.updateNow();
    return changed;
}

} // namespace kstable
