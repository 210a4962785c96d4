// Pane rectangles, split positions, hit testing, bar layout, splits, selections and horizontal
// scrolling on a table without widgets. FakeTableHost: client 400 × 236, bars 16, rows 20 pixels
// (font 16 + 4), average character 8, so a 10-character column is ((40 / 3) + 2) × 8 = 120 pixels
// and the row heading of a 100-row table is (3 digits + 1) × 8 = 32. b (split thickness) is 5.
#include "fake_table_host.h"
#include "table_test_support.h"

#include "table/horizontal_scroll.h"
#include "table/pane_geometry.h"
#include "table/selection.h"
#include "table/table_block.h"

#include <gtest/gtest.h>

#include <vector>

namespace kstable {

// Defined in kstable next to TRect, so that argument-dependent lookup finds it from inside the
// gtest templates behind EXPECT_EQ.
bool operator==(const TRect& a, const TRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Lets gtest print the four edges when a rectangle comparison fails, where it would otherwise dump
// raw bytes.
std::ostream& operator<<(std::ostream& out, const TRect& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

} // namespace kstable

using namespace kstable;

namespace {

// Six 10-character columns (120 pixels each, 720 in all) over 12 bytes, 30 rows.
class PaneTable : public ::testing::Test {
protected:
    // Sets up the table for a test: one TM_CONFIGURE with identical column descriptors, then 30
    // records made from their row number. It returns void because ASSERT_EQ cannot be used in a
    // function that returns a value. With two columns the content is 240 pixels wide and fits the
    // client; six columns make 720 and leave something to scroll.
    void configure(std::uint16_t flags, std::uint16_t flags2, int columns = 2)
    {
        NotificationLog::reset();
        // config.columns points into this local vector, so it has to stay alive until TM_CONFIGURE
        // has returned.
        std::vector<TABLECOLUMN> descriptors(std::size_t(columns), MakeColumn(TCT_TEXT, TCK_DISPLAY, 0, 8));
        TABLECONFIG config = MakeConfig(flags, 100);
        config.flags2 = flags2;
        config.columnCount = std::int16_t(columns);
        config.columns = descriptors.data();
        ASSERT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
        for (int i = 0; i < 30; ++i) {
            TestRecord r = MakeRecord(i);
            TABLEPARAM p{0, -1, 0, &r};
            ASSERT_EQ(host.send(TM_ADDREC, 0, LPARAM(&p)), TR_DONE);
        }
    }
    TableBlock& t() { return host.table(); }
    // Called anew for each hit test, so that a position just written into a host bar, or a split
    // just set, is taken into account.
    TPanePositions positions() { return TReadPanePositions(host); }

    FakeTableHost host;
};

} // namespace

TEST_F(PaneTable, PaneRectanglesFollowTheSplits)
{
    configure(0, TCF2_ROWHEADING);
    // The heading takes 32 pixels on the left and the header 20 at the top; the bars take 16 off
    // the right and bottom: 400 − 16 = 384 and 236 − 16 = 220. Right and bottom are exclusive,
    // which makes the area 352 × 200.
    ASSERT_EQ(t().cellArea, (TRect{32, 20, 384, 220}));
    struct Case {
        const char* name;
        int splitX, splitY; // 0: none
        std::vector<TRect> panes;
        std::vector<int> visibleRows;
    };
    // Panes are numbered from left to right, then from top to bottom. Partly visible rows do not
    // count: with the split at y 100 the upper pane has 80 pixels, 4 rows, and the lower one 220 −
    // 105 = 115 pixels, 5 whole rows and 15 pixels left over.
    const Case cases[] = {
        {"none", 0, 0, {{32, 20, 384, 220}}, {10}},
        {"column", 200, 0, {{32, 20, 200, 220}, {205, 20, 384, 220}}, {10, 10}},
        {"row", 0, 100, {{32, 20, 384, 100}, {32, 105, 384, 220}}, {4, 5}},
        {"both",
         200,
         100,
         {{32, 20, 200, 100}, {205, 20, 384, 100}, {32, 105, 200, 220}, {205, 105, 384, 220}},
         {4, 4, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One table runs through the cases, so both splits are set each time and 0 removes what
        // the case before left. The results are not checked, because removing a split that does
        // not exist gives TR_INVALID, as in the first case.
        host.send(TM_SETCOLSPLIT, WPARAM(c.splitX), 0);
        host.send(TM_SETROWSPLIT, WPARAM(c.splitY), 0);
        // An ASSERT, since the loop below uses the expected count as the range of valid pane
        // numbers.
        ASSERT_EQ(TPaneCountOf(t()), int(c.panes.size()));
        for (std::size_t p = 0; p < c.panes.size(); ++p) {
            EXPECT_EQ(TPaneRect(t(), int(p), false, false), c.panes[p]) << "pane " << p;
            EXPECT_EQ(TPaneVisibleRows(t(), int(p)), c.visibleRows[p]) << "pane " << p;
        }
    }
    // With header and heading, only the upper-left pane reaches the corner.
    EXPECT_EQ(TPaneRect(t(), 0, true, true), (TRect{0, 0, 200, 100}));
    // Both splits still stand from the last case. Pane 3 touches neither the header nor the
    // heading, so asking for them leaves its rectangle as it was.
    EXPECT_EQ(TPaneRect(t(), 3, true, true), (TRect{205, 105, 384, 220}));
    EXPECT_EQ(TPaneHBar(t(), 3), TID_HSCROLLRIGHT);
    EXPECT_EQ(TPaneVBar(t(), 1), TID_VSCROLL);
}

TEST_F(PaneTable, OnlyARowSplitMakesPaneOneTheLowerPane)
{
    configure(0, 0);
    ASSERT_EQ(host.send(TM_SETROWSPLIT, 100, 0), TR_DONE);
    // With both splits pane 1 is the upper right one and uses TID_VSCROLL. Without a column split
    // the same number means the lower pane, so the vertical bar changes while the horizontal one
    // stays TID_HSCROLL.
    EXPECT_EQ(TPaneVBar(t(), 1), TID_VSCROLLLOWER);
    EXPECT_EQ(TPaneHBar(t(), 1), TID_HSCROLL);
    EXPECT_EQ(host.bar(TID_VSCROLLLOWER).pos, 4) << "the upper pane's row at y 100: (100 − 20) / 20";
}

TEST_F(PaneTable, SplitPositionsAreValidStrictlyInsideTheCellArea)
{
    configure(0, TCF2_ROWHEADING);
    struct Case {
        int at;
        bool column, valid;
    };
    // cell area (32, 20, 384, 220), b 5: x in 33 … 378, y in 21 … 214
    const Case cases[] = {{32, true, false},  {33, true, true},  {378, true, true},  {379, true, false},
                          {20, false, false}, {21, false, true}, {214, false, true}, {215, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // At least one pixel must remain on both sides of the 5-pixel bar: 378 + 5 = 383 leaves x
        // 383 for the right pane, while 379 + 5 = 384 leaves nothing. Downwards, 214 + 5 = 219 is
        // the last that fits below 220.
        EXPECT_EQ(c.column ? TIsValidColSplit(t(), c.at) : TIsValidRowSplit(t(), c.at), c.valid);
    }
}

TEST_F(PaneTable, SplitMessagesSetMoveAndRemove)
{
    configure(TCF_COLUMNSCROLL, TCF2_ROWHEADING, 6);
    // The query messages write a 16-bit value through LPARAM; −1 is none of the expected answers,
    // so the first query must really write.
    std::int16_t value = -1;
    ASSERT_EQ(host.send(TM_SETCOLSPLIT, 200, 0), TR_DONE);
    host.send(TM_GETCOLSPLIT, 0, LPARAM(&value));
    EXPECT_EQ(value, 200);
    // x 200 lies in column 1 (120 … 240 after 32 of heading): the right pane starts there.
    EXPECT_EQ(host.bar(TID_HSCROLLRIGHT).pos, 120);
    EXPECT_TRUE(host.bar(TID_HSCROLLRIGHT).enabled);
    // A wider heading moves the split right by the increase: 32 → 80 pixels, 48 more.
    TABLECOLUMN heading{};
    heading.type = TCT_ROWNUMBER;
    heading.visible = 1;
    heading.width = 6; // ((24 / 3) + 2) × 8 = 80
    ASSERT_EQ(host.send(TM_SETROWHEADING, 0, LPARAM(&heading)), TR_DONE);
    host.send(TM_GETCOLSPLIT, 0, LPARAM(&value));
    EXPECT_EQ(value, 248);
    ASSERT_EQ(host.send(TM_SETCOLSPLIT, 0, 0), TR_DONE) << "an invalid position removes the split";
    host.send(TM_HASCOLSPLIT, 0, LPARAM(&value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(host.send(TM_SETCOLSPLIT, 0, 0), TR_INVALID) << "nothing left to remove";
    EXPECT_FALSE(host.bar(TID_HSCROLLRIGHT).enabled);
}

TEST_F(PaneTable, RemovingASplitKeepsTheCursorOnItsSide)
{
    configure(0, 0);
    host.send(TM_SETCOLSPLIT, 200, 0);
    host.send(TM_SETROWSPLIT, 100, 0);
    struct Case {
        int pane;
        bool removeColumn;
        // With four panes the number is 2 × lower + right. Removing the column split therefore
        // gives pane / 2 and removing the row split pane % 2: pane 2 becomes 1 in the first case
        // and 0 in the second.
        int expected;
    };
    // 4 → 2 panes: removing the column split keeps upper/lower, removing the row split left/right.
    const Case cases[] = {{0, true, 0},  {1, true, 0},  {2, true, 1},  {3, true, 1},
                          {0, false, 0}, {1, false, 1}, {2, false, 0}, {3, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pane << (c.removeColumn ? " column" : " row"));
        // Written directly into the block, so that the starting pane does not depend on how a
        // cursor message would choose it.
        t().currentPane = c.pane;
        host.send(c.removeColumn ? TM_SETCOLSPLIT : TM_SETROWSPLIT, 0, 0);
        EXPECT_EQ(t().currentPane, c.expected);
        // Puts the removed split back, because the next case needs four panes again. What this
        // does to currentPane does not matter, as the next case overwrites it.
        host.send(c.removeColumn ? TM_SETCOLSPLIT : TM_SETROWSPLIT, c.removeColumn ? 200 : 100, 0);
    }
}

TEST_F(PaneTable, HitTestCodesRowsAndColumns)
{
    configure(0, TCF2_ROWHEADING | TCF2_COLSPLITBOX | TCF2_ROWSPLITBOX);
    struct Case {
        // The points sit on the borders of the zones. Cell (100, 45) is (45 − 20) / 20 = row 1,
        // and x 158 is 126 pixels into the columns, so column 1. The two columns end at 272, yet x
        // 383 still counts as the last column. The split boxes are 5 pixels thick, at the left end
        // of the horizontal bar and the top end of the vertical one.
        const char* name;
        int x, y, code, row, column;
    };
    // Column 0's right edge is at client 32 + 120 = 152; its edge zone is 147 … 157 in the header.
    const Case cases[] = {
        {"corner", 10, 5, HT_CORNER, 0, -1},
        {"heading", 10, 45, HT_ROWHEADING, 1, 0},
        {"header", 100, 5, HT_COLUMNHEADER, 0, 0},
        {"edgeLeft", 147, 5, HT_COLUMNEDGE, 0, 0},
        {"edgeRight", 157, 5, HT_COLUMNEDGE, 0, 0},
        {"pastEdge", 158, 5, HT_COLUMNHEADER, 0, 1},
        {"edgeNotBelowHeader", 152, 25, HT_CELL, 0, 1},
        {"cell", 100, 45, HT_CELL, 1, 0},
        {"lastColumnBeyond", 383, 219, HT_CELL, 9, 1},
        {"verticalBar", 390, 45, HT_NOTHING, 0, -1},
        {"columnSplitBox", 2, 225, HT_COLSPLITBOX, 0, -1},
        {"rowSplitBox", 390, 2, HT_ROWSPLITBOX, 0, -1},
        {"outside", 400, 5, HT_NOTHING, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const THit hit = TMouHitTest(t(), positions(), c.x, c.y);
        EXPECT_EQ(hit.code, c.code);
        // For the other codes the row in the case table is a mere filler; likewise a column of −1
        // means that the column is not compared.
        if (c.code == HT_CELL || c.code == HT_ROWHEADING || c.code == HT_COLUMNHEADER) {
            EXPECT_EQ(hit.row, c.row);
        }
        if (c.column >= 0) {
            EXPECT_EQ(hit.column, c.column);
        }
    }
    // The flag is changed in the live configuration without a new TM_CONFIGURE; the hit test reads
    // it on the call, so x 152, in the middle of the edge zone, turns into plain header.
    t().config.flags |= TCF_NOCOLRESIZE;
    EXPECT_EQ(TMouHitTest(t(), positions(), 152, 5).code, HT_COLUMNHEADER) << "no edges without resizing";
}

TEST_F(PaneTable, HitTestFollowsScrollPositionsAndPanes)
{
    configure(0, 0, 6);
    // The bars are set directly, without going through the scroll code, since the hit test takes
    // its offsets from them. There is no row heading here, so column 0 starts at client x 0.
    host.bar(TID_HSCROLL).pos = 50;
    host.bar(TID_VSCROLL).pos = 3;
    EXPECT_EQ(TMouHitTest(t(), positions(), 69, 45).column, 0) << "50 + 69 = 119";
    EXPECT_EQ(TMouHitTest(t(), positions(), 70, 45).column, 1);
    // First visible row 3 plus (45 − 20) / 20 = 1 gives row 4.
    EXPECT_EQ(TMouHitTest(t(), positions(), 70, 45).row, 4);
    ASSERT_EQ(host.send(TM_SETCOLSPLIT, 200, 0), TR_DONE);
    ASSERT_EQ(host.send(TM_SETROWSPLIT, 100, 0), TR_DONE);
    const THit lowerRight = TMouHitTest(t(), positions(), 210, 110);
    EXPECT_EQ(lowerRight.pane, 3);
    EXPECT_EQ(lowerRight.code, HT_CELL);
    // the right pane starts at the column at x 200 of the left pane: 50 + 200 → column 2 (240)
    EXPECT_EQ(lowerRight.column, 2);
    // The lower pane starts at y 105, so y 110 is in its first row, which is the position of its
    // own bar, not of the upper one.
    EXPECT_EQ(lowerRight.row, host.bar(TID_VSCROLLLOWER).pos);
    EXPECT_EQ(TMouHitTest(t(), positions(), 202, 110).code, HT_NOTHING) << "on the split bar";
}

TEST_F(PaneTable, ScrollBarLayoutLeavesRoomForSplitsAndBoxes)
{
    configure(0, TCF2_COLSPLITBOX | TCF2_ROWSPLITBOX);
    // client right 399, bottom 235: R = 383, B = 219
    TBarLayout layout = TSplitResizeAllScrollbars(t());
    // Without splits the boxes are shown and push the bars 5 pixels in: the horizontal bar runs
    // from 5 to 383, which is 379 pixels.
    EXPECT_EQ(layout.hLeft.x, 5);
    EXPECT_EQ(layout.hLeft.width, 400 - 16 - 5);
    EXPECT_EQ(layout.vUpper.y, 5);
    EXPECT_EQ(layout.vUpper.height, 236 - 16 - 5);
    EXPECT_EQ(layout.vLower.height, 0);
    host.send(TM_SETCOLSPLIT, 200, 0);
    host.send(TM_SETROWSPLIT, 100, 0);
    // The layout is a returned value and does not follow the table, so it has to be computed again
    // after the splits are set. Now no room is taken for the boxes: the left bar is 200 pixels
    // wide and the upper one 100 high. The right and lower bars start 5 pixels after the split and
    // end at 383 and 219, both inclusive, hence the + 1.
    layout = TSplitResizeAllScrollbars(t());
    EXPECT_EQ(layout.hLeft.width, 200);
    EXPECT_EQ(layout.hRight.x, 205);
    EXPECT_EQ(layout.hRight.width, 383 - 205 + 1);
    EXPECT_EQ(layout.vUpper.height, 100);
    EXPECT_EQ(layout.vLower.y, 105);
    EXPECT_EQ(layout.vLower.height, 219 - 105 + 1);
    EXPECT_EQ(layout.sizeBox.y, 220);
}

TEST_F(PaneTable, ColumnScrollingLandsOnColumnEdges)
{
    configure(TCF_COLUMNSCROLL, 0, 6); // area 384 wide, range 720 − 384 = 336
    struct Case {
        const char* name;
        int from, code, position, expected;
    };
    // A step left from inside column 1 goes to column 0, not to column 1's own left edge at 120. A
    // thumb position is rounded down to its column: 250 becomes 240. The range limit wins over the
    // column edges: one step right from 240 would be 360, but the position stops at 336, which is
    // no edge.
    const Case cases[] = {
        {"rightFromInsideColumn1", 130, SB_LINEDOWN, 0, 240},
        {"pageRightFromInsideColumn1", 130, SB_PAGEDOWN, 0, 240},
        {"leftFromInsideColumn1", 130, SB_LINEUP, 0, 0},
        {"leftFromColumn2", 240, SB_LINEUP, 0, 120},
        {"thumbToColumnAt", 0, SB_THUMBPOSITION, 250, 240},
        {"rightClampedToRange", 240, SB_LINEDOWN, 0, 336},
        {"end", 0, SB_BOTTOM, 0, 336},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.bar(TID_HSCROLL).pos = c.from;
        TProcessHScroll(t(), host, TID_HSCROLL, c.code, c.position, Notify::Yes);
        EXPECT_EQ(host.bar(TID_HSCROLL).pos, c.expected);
    }
}

TEST_F(PaneTable, PixelScrollingNotifiesAndMayBeRefused)
{
    configure(0, 0, 6);
    // Drops what configuring and adding the rows has logged, so that the comparison below sees
    // just the scroll.
    NotificationLog::log().clear();
    EXPECT_TRUE(TProcessHScroll(t(), host, TID_HSCROLL, SB_LINEDOWN, 0, Notify::Yes));
    EXPECT_EQ(host.bar(TID_HSCROLL).pos, 32) << "4 average characters";
    // TN_HSCROLLING comes before the bar moves and TN_HSCROLLED after it; both carry the new
    // position, not the old one.
    EXPECT_EQ(NotificationLog::log(),
              (std::vector<Notification>{{TN_HSCROLLING, 0, 32}, {TN_HSCROLLED, 0, 32}}));
    // A non-zero answer to TN_HSCROLLING refuses the scroll. The function then returns false and
    // the bar keeps its 32.
    NotificationLog::answer() = [](HWND, std::uint16_t code, std::uintptr_t, std::uintptr_t) {
        return code == TN_HSCROLLING ? 1u : 0u;
    };
    EXPECT_FALSE(TProcessHScroll(t(), host, TID_HSCROLL, SB_PAGEDOWN, 0, Notify::Yes));
    EXPECT_EQ(host.bar(TID_HSCROLL).pos, 32);
}

TEST_F(PaneTable, MovingTheCursorScrollsItsColumnIntoView)
{
    configure(TCF_COLUMNSCROLL, 0, 6);
    TABLEPARAM p{4, 0, 0, nullptr};
    // From column 1 at 120 the view would end at 504, short of column 4's right edge at 600; from
    // column 2 at 240 it ends at 624.
    ASSERT_EQ(host.send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
    // column 4 is 480 … 600; the leftmost column from which 4 fits into 384 pixels is column 2
    EXPECT_EQ(host.bar(TID_HSCROLL).pos, 240);
    p.column = 0;
    ASSERT_EQ(host.send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
    EXPECT_EQ(host.bar(TID_HSCROLL).pos, 0);
}

TEST_F(PaneTable, RowSelectionMessages)
{
    configure(0, TCF2_ROWSELECT);
    // Row 30 is the first beyond the 30 rows and −1 is no row either; both are skipped without
    // making the message fail. The list may come in any order and is read back ascending, with −1
    // in the unused places.
    const std::int32_t rows[] = {12, 3, 8, 30, -1};
    ASSERT_EQ(host.send(TM_SETROWSELLIST, 5, LPARAM(rows)), TR_DONE);
    std::int32_t list[5] = {};
    ASSERT_EQ(host.send(TM_GETROWSELLIST, 5, LPARAM(list)), TR_DONE);
    EXPECT_EQ(std::vector<std::int32_t>(list, list + 5), (std::vector<std::int32_t>{3, 8, 12, -1, -1}))
        << "rows at or beyond the count are skipped";
    // Value 0 takes row 8 out of the selection, which leaves rows 3 and 12 for the count further
    // down.
    TABLEPARAM p{0, 8, 0, nullptr};
    ASSERT_EQ(host.send(TM_SETROWSEL, 0, LPARAM(&p)), TR_DONE);
    ASSERT_EQ(host.send(TM_ISROWSELECTED, 0, LPARAM(&p)), TR_DONE);
    EXPECT_EQ(p.value, 0);
    p.row = 30;
    p.value = 1;
    // A single row at the count is refused with TR_FULL, whereas the list message above passed
    // over the same row.
    EXPECT_EQ(host.send(TM_SETROWSEL, 0, LPARAM(&p)), TR_FULL);
    std::int32_t count = 0;
    host.send(TM_GETROWSELCOUNT, 0, LPARAM(&count));
    EXPECT_EQ(count, 2);
    TestRecord r = MakeRecord(99);
    TABLEPARAM add{0, -1, 0, &r};
    host.send(TM_ADDREC, 0, LPARAM(&add));
    host.send(TM_GETROWSELCOUNT, 0, LPARAM(&count));
    EXPECT_EQ(count, 0) << "row messages clear the selection";
}

TEST_F(PaneTable, ColumnSelectionCountsVisibleColumnsOnly)
{
    configure(0, TCF2_MULTICOLSELECT, 4);
    // There are columns 0 to 3, so 7 is skipped and columns 1 and 3 become selected; hiding column
    // 3 then leaves one.
    const std::int16_t columns[] = {3, 1, 7};
    ASSERT_EQ(host.send(TM_SETCOLSELLIST, 3, LPARAM(columns)), TR_DONE);
    ASSERT_EQ(host.send(TM_SHOWCOL, 3, 0), TR_DONE);
    std::int16_t count = 0;
    host.send(TM_GETCOLSELCOUNT, 0, LPARAM(&count));
    EXPECT_EQ(count, 1) << "hiding clears the column's selection";
    TABLEPARAM p{2, 0, 1, nullptr};
    host.send(TM_SETCOLSEL, 0, LPARAM(&p));
    std::int16_t list[4] = {};
    host.send(TM_GETCOLSELLIST, 4, LPARAM(list));
    EXPECT_EQ(std::vector<std::int16_t>(list, list + 4), (std::vector<std::int16_t>{1, 2, -1, -1}));
    p.column = 3;
    // The result is TR_DONE, but nothing is selected: the count below stays at 2. Column 4, equal
    // to the column count, is an error instead.
    EXPECT_EQ(host.send(TM_SETCOLSEL, 0, LPARAM(&p)), TR_DONE) << "a hidden column is left alone";
    host.send(TM_GETCOLSELCOUNT, 0, LPARAM(&count));
    EXPECT_EQ(count, 2);
    p.column = 4;
    EXPECT_EQ(host.send(TM_SETCOLSEL, 0, LPARAM(&p)), TR_INVALID);
}

TEST_F(PaneTable, MinMaxInfoLimitsTheTrackingWidth)
{
    configure(TCF_LIMITTRACKSIZE, TCF2_ROWHEADING);
    MINMAXINFO info{};
    info.ptMaxSize = {1000, 1000};
    info.ptMaxTrackSize = {1000, 1000};
    info.ptMinTrackSize = {10, 10};
    // The 4 and 18 are the extra width and height added around the client content. The width limit
    // becomes 240 for the columns + 32 heading + 4 + 16 for the bar = 292; the smallest height is
    // 18 + 16 + 80 = 114, four times the row height.
    TProcessWmGetMinMaxInfo(t(), &info, 4, 18);
    EXPECT_EQ(info.ptMaxTrackSize.x, 240 + 32 + 4 + 16);
    EXPECT_EQ(info.ptMaxSize.x, 240 + 32 + 4 + 16);
    EXPECT_EQ(info.ptMinTrackSize.y, 18 + 16 + 4 * 20);
    t().config.flags &= std::uint16_t(~TCF_LIMITTRACKSIZE);
    // Starts from the limited values and raises one of them again, so that a limit still applied
    // without the flag would pull 1000 back to 292.
    MINMAXINFO untouched = info;
    untouched.ptMaxTrackSize.x = 1000;
    TProcessWmGetMinMaxInfo(t(), &untouched, 4, 18);
    EXPECT_EQ(untouched.ptMaxTrackSize.x, 1000);
}
