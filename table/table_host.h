#pragma once
#include "table/kstable_types.h"
#include "table/table_block.h"

#include <cstdint>

namespace kstable {

class TableEditorHost;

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
    // After a size or layout change: bars, cell area, horizontal ranges, record window, and the
    // current cell's editor placed over its cell (TAdjustCurRowCtl).
    virtual void layoutChildren() = 0;

    // Marks a client rectangle for repainting (half-open).
    virtual void invalidateRect(const TRect& rect)
    {
        static_cast<void>(rect);
        invalidateAll();
    }
    // Keyboard focus: whether it is on the table or one of its children; giving it to the table
    // passes it on to the current cell's editor when there is one.
    virtual bool hasFocusWithin() { return true; }
    virtual void takeFocus() {}
    // The editors, drop lists and clipboard of in-cell editing; null for a host without them (no
    // editors are made and no rows can be copied or pasted).
    virtual TableEditorHost* editorHost() { return nullptr; }
    // Moves the mouse pointer for the keyboard drag keys (client pixels).
    virtual void movePointer(int x, int y)
    {
        static_cast<void>(x);
        static_cast<void>(y);
    }
};

} // namespace kstable
