#pragma once
#include "table/kstable_types.h"

#include <cstdint>

namespace kstable {

// What the table's logic needs from the window that shows it. The window implements it over its
// widgets; tests pass a recording fake. Scroll bars are addressed by their child ids (100 … 104); a
// bar's position is the pane's top row (vertical) or pixel position (horizontal).
class TableHost {
public:
    virtual ~TableHost() = default;
    virtual HWND window() = 0; // the table as the callback sees it
    virtual int scrollPos(int bar) = 0;
    virtual int scrollMax(int bar) = 0;
    virtual void setScrollPos(int bar, int pos) = 0; // clamped to the bar's range
    // Range 0 … max; a shrinking range pulls the position back into it.
    virtual void setScrollRange(int bar, int max, bool enabled) = 0;
    virtual void invalidateRows(std::int32_t firstRow, std::int32_t count) = 0; // cell area rows, all panes
    virtual void invalidateCell(int column, std::int32_t row) = 0;
    virtual void invalidateAll() = 0;
    virtual void updateNow() = 0; // repaints what is invalid at once
    // Height and average character width of the font in pixels; false when it cannot be measured.
    virtual bool measureFont(const QFont* font, int* height, int* averageWidth) = 0;
    virtual int screenHeight() = 0;
    virtual HWND childWindow(int id) = 0; // null when there is none
    virtual void enableSizeBox(bool enabled) = 0;
    virtual void layoutChildren() = 0; // after a size or layout change: bars, cell area, record window
};

} // namespace kstable
