// Where the current cell's editor and drop list lie after the table scrolls, splits or hides
// columns without a cursor move: over their cell, or below the client area while it is out of view.
#include "fake_editor_host.h"
#include "table_test_support.h"

#include "table/horizontal_scroll.h"
#include "table/pane_geometry.h"
#include "table/table_block.h"
#include "table/vertical_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using kstable::CursorFollow;
using kstable::Notify;
using kstable::TRect;

namespace {

struct PlacementRecord {
    char name[8];
    char choice[8];
    std::int32_t value;
};

// A text column, a list column (editor and drop list) and a wide number column: 120 + 120 + 336
// pixels, wider than the fake's 400-pixel client.
const TABLECOLUMN* PlacementColumns()
{
    static const TABLECOLUMN s_columns[3] = {MakeColumn(TCT_TEXT, TCK_EDIT, 0, 8),
                                             MakeColumn(TCT_LISTTEXT, TCK_EDIT, 8, 8), [] {
                                                 TABLECOLUMN c = MakeColumn(TCT_LONG, TCK_EDIT, 16, 4);
                                                 c.width = 30;
                                                 return c;
                                             }()};
    return s_columns;
}

// An editable table of `rows` rows in a pane of ten visible rows (header and rows 20 pixels high).
struct PlacementTable {
    explicit PlacementTable(std::uint16_t flags, std::int32_t rows = 30)
    {
        NotificationLog::reset();
        TABLECONFIG config = MakeConfig(std::uint16_t(TCF_EDITABLE | flags), 100);
        config.recordSize = sizeof(PlacementRecord);
        config.columnCount = 3;
        config.columns = PlacementColumns();
        if ((flags & TCF_VIRTUAL) != 0) {
            config.maxRows = 32000;
            config.dataSize = 100 * std::int32_t(sizeof(PlacementRecord));
            config.initialRows = rows;
        }
        EXPECT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
        for (std::int32_t r = 0; (flags & TCF_VIRTUAL) == 0 && r < rows; ++r) {
            PlacementRecord record{};
            record.value = r;
            TABLEPARAM p{0, 0, 0, &record};
            EXPECT_EQ(host.send(TM_ADDREC, 0, LPARAM(&p)), TR_DONE);
        }
        NotificationLog::reset();
    }
    void setCursor(std::int32_t row, int column)
    {
        TABLEPARAM p{std::int16_t(column), row, 0, nullptr};
        EXPECT_EQ(host.send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
    }
    bool vScroll(int code, std::int32_t position = 0, CursorFollow follow = CursorFollow::No)
    {
        return kstable::TProcessVScroll(t(), host, TID_VSCROLL, code, position, Notify::Yes, follow);
    }
    const FakeEditorHost::Box& editor(int column) { return host.editors.editorBoxes[column]; }
    const FakeEditorHost::Box& list(int column) { return host.editors.listBoxes[column]; }
    kstable::TableBlock& t() { return host.table(); }
    EditingTableHost host;
};

// The current cell's editor lies 2 pixels inside the cell as the pane geometry places it, its drop
// list one row lower at the cell's left; while the row is not among the pane's whole visible rows
// both lie below the client area.
void ExpectEditorsOverTheCursorCell(PlacementTable& table)
{
    const kstable::TableBlock& t = table.t();
    const int column = t.currentColumn;
    const kstable::TPanePositions pos = kstable::TReadPanePositions(table.host);
    const std::int32_t top = kstable::TPaneTopRow(t, pos, t.currentPane);
    const bool inView =
        t.currentRow >= top && t.currentRow < top + kstable::TPaneVisibleRows(t, t.currentPane);
    const bool hasList = table.host.editors.hasList(column);
    EXPECT_TRUE(table.editor(column).shown);
    EXPECT_EQ(table.list(column).shown, hasList);
    if (!inView) {
        EXPECT_GE(table.editor(column).rect.top, t.clientHeight);
        if (hasList) {
            EXPECT_GE(table.list(column).rect.top, t.clientHeight);
        }
        return;
    }
    const TRect cell = kstable::TSplitGetElementRect(t, pos, t.currentPane, t.currentRow, column);
    const TRect pane = kstable::TPaneRect(t, t.currentPane, false, false);
    EXPECT_EQ(table.editor(column).rect.top, cell.top + 2);
    EXPECT_EQ(table.editor(column).rect.left, std::max(cell.left + 2, pane.left));
    if (hasList) {
        EXPECT_EQ(table.list(column).rect.top, cell.top + t.rowHeight);
        EXPECT_EQ(table.list(column).rect.left, std::max(cell.left, pane.left));
    }
}

} // namespace

TEST(EditorPlacement, EditorFollowsItsCellWhenTheTableScrollsByItself)
{
    struct Case {
        const char* name;
        std::uint16_t flags;
        std::int32_t row; // the cursor, in column 1
        std::function<void(PlacementTable&)> scroll;
        int editorTop; // worked by hand: 20 + (row − top) × 20 + 2; −1 below the client area
        int leftShift; // of the editor, in pixels
    };
    const Case cases[] = {
        {"lineDown", 0, 5, [](PlacementTable& p) { EXPECT_TRUE(p.vScroll(SB_LINEDOWN)); }, 102, 0},
        {"pageDownScrollsTheCellOut", 0, 5, [](PlacementTable& p) { EXPECT_TRUE(p.vScroll(SB_PAGEDOWN)); },
         -1, 0},
        {"backToTheCell", 0, 5,
         [](PlacementTable& p) {
             p.vScroll(SB_THUMBPOSITION, 12);
             p.vScroll(SB_THUMBPOSITION, 4);
         },
         42, 0},
        {"refusedCursorFollow", TCF_CURSORFOLLOWSSCROLL, 5,
         [](PlacementTable& p) {
             NotificationLog::answer() = [](HWND, std::uint16_t code, std::uintptr_t, std::uintptr_t) {
                 return code == TN_CELLCHANGING ? 1u : 0u;
             };
             EXPECT_TRUE(p.vScroll(SB_PAGEDOWN, 0, CursorFollow::Yes));
             EXPECT_EQ(p.t().currentRow, 5);
         },
         -1, 0},
        {"columnsScrollByALine", 0, 5,
         [](PlacementTable& p) {
             EXPECT_TRUE(kstable::TProcessHScroll(p.t(), p.host, TID_HSCROLL, SB_LINEDOWN, 0, Notify::Yes));
         },
         122, -32},
        // The range shrinks below the top row 29: the top becomes 28, the cursor's row.
        {"deletingTheLastRowPullsTheTopBack", 0, 28,
         [](PlacementTable& p) {
             p.vScroll(SB_BOTTOM);
             TABLEPARAM row{0, 29, 0, nullptr};
             EXPECT_EQ(p.host.send(TM_DELETEREC, 0, LPARAM(&row)), TR_DONE);
         },
         22, 0},
        // Split at 100: lower pane from 105 with top row (100 − 20) / 20 = 4. Moved to 150: from 155
        // with top row 6, so row 8 lies at 155 + 2 × 20.
        {"movingTheRowSplitUnderTheCursor", 0, 8,
         [](PlacementTable& p) {
             EXPECT_EQ(p.host.send(TM_SETROWSPLIT, 100, 0), TR_DONE);
             p.t().currentPane = 1;
             p.setCursor(8, 1);
             EXPECT_EQ(p.host.send(TM_SETROWSPLIT, 150, 0), TR_DONE);
         },
         197, 0},
        // A virtual table fetching as it scrolls.
        {"virtualLineDown", TCF_VIRTUAL, 5, [](PlacementTable& p) { EXPECT_TRUE(p.vScroll(SB_LINEDOWN)); },
         102, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacementTable table(c.flags);
        table.setCursor(c.row, 1);
        const int left = table.editor(1).rect.left;
        c.scroll(table);
        ExpectEditorsOverTheCursorCell(table);
        const int top = table.editor(1).rect.top;
        EXPECT_TRUE(c.editorTop < 0 ? top >= table.t().clientHeight : top == c.editorTop) << top;
        EXPECT_EQ(table.editor(1).rect.left - left, c.leftShift);
    }
}

TEST(EditorPlacement, HostAnsweringHScrolledPlacesTheEditorItself)
{
    PlacementTable table(0);
    table.setCursor(5, 1);
    const TRect before = table.editor(1).rect;
    NotificationLog::answer() = [](HWND, std::uint16_t code, std::uintptr_t, std::uintptr_t) {
        return code == TN_HSCROLLED ? 1u : 0u;
    };
    ASSERT_TRUE(kstable::TProcessHScroll(table.t(), table.host, TID_HSCROLL, SB_LINEDOWN, 0, Notify::Yes));
    EXPECT_EQ(table.editor(1).rect.left, before.left);
    EXPECT_EQ(table.list(1).rect.left, before.left - 2);
}

TEST(EditorPlacement, HidingAColumnHidesItsEditorAndList)
{
    struct Case {
        const char* name;
        std::uint16_t flags;
        std::int32_t rows;
        std::int32_t top; // scrolled to after the cursor is set, without the cursor following
    };
    // In the virtual table of 1000 rows the scroll to 900 drops row 5 from the record window, so
    // the cursor moves off the column without reloading (and hiding) its editor.
    const Case cases[] = {{"heldRow", 0, 30, 0}, {"rowNotHeld", TCF_VIRTUAL, 1000, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacementTable table(c.flags, c.rows);
        table.setCursor(5, 1);
        ASSERT_TRUE(table.editor(1).shown);
        ASSERT_TRUE(table.list(1).shown);
        if (c.top != 0)
            table.vScroll(SB_THUMBPOSITION, c.top);
        EXPECT_EQ(table.host.send(TM_SHOWCOL, 1, 0), TR_DONE);
        EXPECT_EQ(table.t().currentColumn, 2);
        EXPECT_FALSE(table.editor(1).shown);
        EXPECT_FALSE(table.list(1).shown);
        if (c.top == 0)
            ExpectEditorsOverTheCursorCell(table);
    }
}

TEST(EditorPlacement, ShowingAColumnMovesTheCurrentEditorAlong)
{
    PlacementTable table(0);
    table.setCursor(5, 1);
    const int left = table.editor(1).rect.left;
    ASSERT_EQ(table.host.send(TM_SHOWCOL, 0, 0), TR_DONE);
    EXPECT_EQ(table.editor(1).rect.left, left - 120) << "column 0 is 120 pixels wide";
    ASSERT_EQ(table.host.send(TM_SHOWCOL, 0, 1), TR_DONE);
    EXPECT_EQ(table.editor(1).rect.left, left);
    ExpectEditorsOverTheCursorCell(table);
}
