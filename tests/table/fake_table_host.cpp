/*
 * Lays out the fake table in a fixed order, cell area first, then scroll ranges, fetched rows and
 * current row's controls.
 */
#include "fake_table_host.h"

#include "table/cell_editing.h"
#include "table/column_geometry.h"
#include "table/record_window.h"
#include "table/table_block.h"

void FakeTableHost::layoutChildren()
{
    kstable::TableBlock* block = state.block.get();
    if (block == nullptr)
        return;
    // Header 20 pixels, bars 16 pixels: bottom = client bottom + 1 − 16.
    const int clientBottom = 20 + m_visibleRows * 20 + 16 - 1;
    kstable::TComputeCellArea(*block, 399, clientBottom, 16, 16);
    kstable::TUpdateHScrollRanges(*block, *this);
    kstable::TFetchRecsForYPos(*block, *this, scrollPos(TID_VSCROLL));
    kstable::TAdjustCurRowCtl(*block, *this);
}
