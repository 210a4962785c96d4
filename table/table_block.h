#pragma once
#include "table/global_memory.h"
#include "table/kstable_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kstable {

// A rectangle in client pixels, (left, top, right, bottom).
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Per-column state beside the descriptor.
struct TColumnBlock {
    TABLECOLORS colors{};
    std::uint16_t selected = 0;
};

// The mouse drag in progress (capture held while active).
enum class DragMode { None = 0, ColumnResize = 1, ColumnSplit = 2, RowSplit = 3, RowSelect = 4 };
struct TDragState {
    bool active = false;
    DragMode mode = DragMode::None;
    int hitCode = 0; // of the press
    int pane = 0;    // of the press
    TRect paneRect;  // of the press, with header and row heading
    int column = -1; // being resized
    std::int32_t anchorRow = 0;
    std::int32_t lastRow = 0;
    int lastX = 0; // last pointer position, client pixels
    int lastY = 0;
    bool moved = false;
    // The ghost line or bar shown now (client x for modes 1 and 2, y for mode 3); -1 when none.
    int feedback = -1;
};

// Bytes of the colour trailer that follows each stored record.
inline constexpr std::size_t kTrailerBytes = sizeof(TABLECOLORS);

// The state of one configured table. It starts with the "TA10" signature that every table
// operation checks first; the window holds it from a successful configuration until destruction.
// Row numbers are int32; row r is held when firstHeld ≤ r < firstHeld + held count, at entry
// r − firstHeld of `rowList` (always all rows unless TCF_VIRTUAL).
struct TableBlock {
    char signature[4] = {'T', 'A', '1', '0'};
    HGLOBAL rowList = 0;      // record list of items record size + 12 (record, then TABLECOLORS)
    HGLOBAL rowSelection = 0; // sorted row numbers, created on first use
    // Splits: none until the splitting code sets them; one pane without.
    bool columnSplit = false;
    int columnSplitX = 0;
    bool rowSplit = false;
    int rowSplitY = 0;
    int paneCount = 1;
    int currentPane = 0;
    // Client size and the children's sizes from the last layout; splitThickness is b, the
    // thickness of split bars and boxes and the width of the column-edge zone.
    int clientWidth = 0;
    int clientHeight = 0;
    int vBarWidth = 0;
    int hBarHeight = 0;
    int iconWidth = 32;
    int splitThickness = 5; // iconWidth / 6
    TDragState drag;
    std::vector<TColumnBlock> columnBlocks;
    TABLECOLUMN rowHeading{};
    TABLECOLORS colors{};
    int charHeight = 0;
    int avgCharWidth = 0;
    int rowHeight = 0;  // character height + 4
    TRect header;       // (0, 0, total width, row height)
    TRect cellArea;     // client area below the header and right of the row heading
    TRect columnExtent; // (0, 0, total width, 0)
    int visibleColumns = 0;
    std::int16_t currentColumn = 0;
    std::int32_t currentRow = 0; // row count means the append row of an editable table
    bool editChanged = false;
    bool rowChanged = false;
    int editorGuard = 0; // raised while the table sets an editor's text: no edit is taken from it
    int busy = 0;       // raised for every table message and around every notification
    bool redraw = true; // WM_SETREDRAW: repaint changes at once
    bool appendRowChanged = false;
    std::int32_t firstHeld = 0;
    std::int32_t windowCapacity = 0; // TCF_VIRTUAL: most rows held at once; else maximum rows
    std::int32_t rowCount = 0;
    TABLECONFIG config{};             // as given; the table never follows its pointers after configuration
    std::vector<TABLECOLUMN> columns; // widths in pixels
    std::vector<TRect> columnRects;   // (−1, −1, −1, −1) for a hidden column
    std::vector<std::byte> currentRowBuffer; // record size + 12: reads of the current row, fetches
    std::vector<std::byte> appendRowBuffer;  // the append row's record and trailer
    std::vector<std::byte> workBuffer;       // read-modify-write of rows
    std::vector<char> text;                  // conversions of fields to and from text

    bool isEditable() const { return (config.flags & TCF_EDITABLE) != 0; }
    bool isVirtual() const { return (config.flags & TCF_VIRTUAL) != 0; }
    bool hasFlag(std::uint16_t flag) const { return (config.flags & flag) != 0; }
    std::size_t itemBytes() const { return std::size_t(config.recordSize) + kTrailerBytes; }
};

// The block when it is a table block ("TA10"), else null.
KSTABLE_EXPORT TableBlock* TCheckBlock(TableBlock* block);

// The first visible column, or -1 when none is visible.
KSTABLE_EXPORT int TFirstVisibleColumn(const TableBlock& t);

} // namespace kstable
