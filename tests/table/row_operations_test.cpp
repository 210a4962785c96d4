// Row operations, the cursor rules around them and the record window, on a table shown by a fake
// host (no widgets). Expected rows are worked out from the rules by hand.
#include "fake_table_host.h"
#include "table_test_support.h"

#include "table/record_list.h"
#include "table/row_operations.h"
#include "table/slot_store.h"
#include "table/table_block.h"
#include "table/vertical_scroll.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace kstable;

namespace {

// Sends table messages to the fake host and also opens the table's block, so tests can compare the
// records read through messages with internals such as currentRow and firstHeld.
class RowTable {
public:
    explicit RowTable(const TABLECONFIG& config, int visibleRows = 10) : host(visibleRows)
    {
        NotificationLog::reset();
        EXPECT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
    }

    LRESULT add(std::int32_t value)
    {
        TestRecord r = MakeRecord(value);
        TABLEPARAM p{0, 0, 0, &r};
        return host.send(TM_ADDREC, 0, LPARAM(&p));
    }
    // On an empty table each record's value equals its row, so the expected lists below can be
    // read as original row numbers.
    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(add(i), TR_DONE);
    }
    // The meaning of value depends on the message: TM_MOVEREC takes the target row in it.
    LRESULT rowMessage(UINT message, std::int32_t row, std::int32_t value = 0, void* data = nullptr)
    {
        TABLEPARAM p{0, row, value, data};
        return host.send(message, 0, LPARAM(&p));
    }
    LRESULT setCursor(std::int32_t row, std::int16_t column = 0)
    {
        TABLEPARAM p{column, row, 0, nullptr};
        return host.send(TM_SETCURCELL, 0, LPARAM(&p));
    }
    // A refused read gives -1, so an unreadable row shows up in a compared list instead of passing
    // as a zero record.
    std::int32_t value(std::int32_t row)
    {
        TestRecord r{};
        return rowMessage(TM_READREC, row, 0, &r) == TR_DONE ? r.value : -1;
    }
    std::vector<std::int32_t> values()
    {
        std::vector<std::int32_t> out;
        for (std::int32_t row = 0; row < t().rowCount; ++row)
            out.push_back(value(row));
        return out;
    }
    TableBlock& t() { return host.table(); }
    std::int32_t held() { return MCGetCurRecCount(t().rowList); }

    FakeTableHost host;
};

// Checks that every held row of a virtual table carries its own row number.
void ExpectWindowConsistent(RowTable& table)
{
    // Entry i of the list is table row firstHeld + i. A window starting at 9980 must read 9980 at
    // i = 0; a wrong firstHeld or a gap shows as a value that differs from its row.
    for (std::int32_t i = 0; i < table.held(); ++i) {
        const std::int32_t row = table.t().firstHeld + i;
        ASSERT_EQ(table.value(row), row) << "held row " << row;
    }
}

// Makes a virtual table hold exactly the rows first … end − 1.
void HoldRows(RowTable& table, std::int32_t first, std::int32_t end)
{
    // Goes past the messages: the list is emptied and refilled by hand and firstHeld set to match.
    // rowCount is left alone, so the caller must choose rows inside it.
    TableBlock& t = table.t();
    ASSERT_EQ(MCRecDelAll(t.rowList), 0);
    std::vector<std::byte> item(t.itemBytes());
    for (std::int32_t row = first; row < end; ++row) {
        const TestRecord r = MakeRecord(row);
        std::memcpy(item.data(), &r, sizeof r);
        ASSERT_EQ(MCRecAdd(t.rowList, item.data(), nullptr), 0);
    }
    t.firstHeld = first;
}

} // namespace

// A cursor below the deleted row moves up with its record. On the deleted row it stays and so
// lands on the next record, unless that was the last row, when it goes to the new last one. With
// TCF_EDITABLE it goes to 1 as well, not to row 2, which has become the append row.
TEST(RowOperations, DeleteMovesTheCursorByTheRules)
{
    struct Case {
        const char* name;
        std::uint16_t flags;
        int rows;
        std::int32_t cursor;
        std::int32_t deleted;
        std::int32_t expectedCursor;
        std::vector<std::int32_t> expectedValues;
    };
    const Case cases[] = {
        {"currentLastOfThree", 0, 3, 2, 2, 1, {0, 1}},
        {"currentMiddleStays", 0, 3, 1, 1, 1, {0, 2}},
        {"aboveCursorMovesItUp", 0, 4, 2, 0, 1, {1, 2, 3}},
        {"belowCursorLeavesIt", 0, 4, 1, 3, 1, {0, 1, 2}},
        {"onlyRowClears", 0, 1, 0, 0, 0, {}},
        {"editableCurrentLastOfThree", TCF_EDITABLE, 3, 2, 2, 1, {0, 1}},
        {"editableOnlyRowClears", TCF_EDITABLE, 1, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowTable table(MakeConfig(c.flags, 100));
        table.addRows(c.rows);
        ASSERT_EQ(table.setCursor(c.cursor), TR_DONE);
        EXPECT_EQ(table.rowMessage(TM_DELETEREC, c.deleted), TR_DONE);
        EXPECT_EQ(table.t().currentRow, c.expectedCursor);
        EXPECT_EQ(table.values(), c.expectedValues);
        // The list alone could look right while the record's storage was kept, so the slots in use
        // are counted too.
        EXPECT_EQ(MomGetItemCount(static_cast<const McHeader*>(GlobalLock(table.t().rowList))->slotStore),
                  std::uint32_t(c.expectedValues.size()))
            << "the deleted record's slot is free";
    }
}

TEST(RowOperations, DeletingTheOnlyRowKeepsAChangedAppendRow)
{
    RowTable table(MakeConfig(TCF_EDITABLE, 100));
    table.addRows(1);
    TableBlock& t = table.t();
    const TestRecord typed = MakeRecord(77);
    std::memcpy(t.appendRowBuffer.data(), &typed, sizeof typed);
    t.appendRowChanged = true;
    ASSERT_EQ(table.rowMessage(TM_DELETEREC, 0), TR_DONE);
    EXPECT_EQ(t.rowCount, 0);
    EXPECT_TRUE(t.appendRowChanged);
    // With no rows left, row 0 is the append row, so the read returns the 77 from its buffer.
    EXPECT_EQ(table.value(0), 77) << "the append row reads as row count";
}

TEST(RowOperations, InsertAndAddResults)
{
    struct Case {
        const char* name;
        std::int32_t row;
        LRESULT result;
        std::vector<std::int32_t> expected;
    };
    // With 3 rows, -1 and 3 both append, 0 to 2 insert before that row, and what lies outside -1
    // to 3 is refused without a change.
    const Case cases[] = {
        {"minusOneAppends", -1, TR_DONE, {0, 1, 2, 9}}, {"rowCountAppends", 3, TR_DONE, {0, 1, 2, 9}},
        {"beforeFirst", 0, TR_DONE, {9, 0, 1, 2}},      {"beforeLast", 2, TR_DONE, {0, 1, 9, 2}},
        {"beyondCount", 4, TR_INVALID, {0, 1, 2}},      {"belowMinusOne", -2, TR_INVALID, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowTable table(MakeConfig(0, 100));
        table.addRows(3);
        TestRecord r = MakeRecord(9);
        EXPECT_EQ(table.rowMessage(TM_INSERTREC, c.row, 0, &r), c.result);
        EXPECT_EQ(table.values(), c.expected);
    }
}

TEST(RowOperations, InsertMovesTheCursorDownWithItsRecord)
{
    RowTable table(MakeConfig(0, 100));
    table.addRows(5);
    ASSERT_EQ(table.setCursor(2), TR_DONE);
    TestRecord r = MakeRecord(9);
    // The cursor on row 2 follows its record to row 3 when a new one goes in at row 1. Row 4 lies
    // below it, so the second insertion leaves it there.
    ASSERT_EQ(table.rowMessage(TM_INSERTREC, 1, 0, &r), TR_DONE);
    EXPECT_EQ(table.t().currentRow, 3);
    ASSERT_EQ(table.rowMessage(TM_INSERTREC, 4, 0, &r), TR_DONE);
    EXPECT_EQ(table.t().currentRow, 3) << "an insertion below the cursor leaves it";
}

TEST(RowOperations, AddingToAFullTableChangesNothing)
{
    RowTable table(MakeConfig(0, 3));
    table.addRows(3);
    EXPECT_EQ(table.add(99), TR_FULL);
    TestRecord r = MakeRecord(9);
    EXPECT_EQ(table.rowMessage(TM_INSERTREC, 0, 0, &r), TR_FULL);
    EXPECT_EQ(table.values(), (std::vector<std::int32_t>{0, 1, 2}));
}

TEST(RowOperations, AddToEmptyTablesSetsTheCursor)
{
    // A table that cannot be edited makes its first row current; an editable one keeps the cursor
    // on the append row once it has rows, and goes to row 0 only for an untouched first row.
    RowTable plain(MakeConfig(0, 10));
    plain.addRows(2);
    EXPECT_EQ(plain.t().currentRow, 0);

    RowTable editable(MakeConfig(TCF_EDITABLE, 10));
    editable.addRows(1);
    EXPECT_EQ(editable.t().currentRow, 0);
    ASSERT_EQ(editable.setCursor(1), TR_DONE) << "the append row";
    editable.addRows(1);
    EXPECT_EQ(editable.t().currentRow, 2) << "the cursor stays on the append row";
}

TEST(RowOperations, MoveKeepsTheCursorRow)
{
    struct Case {
        const char* name;
        std::int32_t from;
        std::int32_t to;
        LRESULT result;
        std::vector<std::int32_t> expected;
    };
    // The target is the row where the record ends up, counted after its removal: 1 to 4 gives 0,
    // 2, 3, 4, 1, 5, 6. Row 7 equals the row count and is refused here, while TM_INSERTREC takes
    // the row count to append.
    const Case cases[] = {
        {"upward", 5, 2, TR_DONE, {0, 1, 5, 2, 3, 4, 6}},
        {"downward", 1, 4, TR_DONE, {0, 2, 3, 4, 1, 5, 6}},
        {"ontoItself", 3, 3, TR_DONE, {0, 1, 2, 3, 4, 5, 6}},
        {"fromBeyond", 7, 2, TR_ROWRANGE, {0, 1, 2, 3, 4, 5, 6}},
        {"toBeyond", 2, 7, TR_ROWRANGE, {0, 1, 2, 3, 4, 5, 6}},
        {"negative", -1, 2, TR_ROWRANGE, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowTable table(MakeConfig(0, 100));
        table.addRows(7);
        ASSERT_EQ(table.setCursor(3), TR_DONE);
        EXPECT_EQ(table.rowMessage(TM_MOVEREC, c.from, c.to), c.result);
        EXPECT_EQ(table.values(), c.expected);
        // The cursor keeps its row number, not its record: after the upward move row 3 holds
        // record 2, after the downward one record 4.
        EXPECT_EQ(table.t().currentRow, 3);
    }
}

TEST(RowOperations, DeleteAllClearsEverything)
{
    RowTable table(MakeConfig(TCF_EDITABLE, 100));
    table.addRows(20);
    TableBlock& t = table.t();
    // Row 15 lies beyond the ten visible rows and column 1 is not the first, so the message has a
    // cursor to bring back to row 0 and column 0.
    ASSERT_EQ(table.setCursor(15, 1), TR_DONE);
    t.editChanged = t.rowChanged = t.appendRowChanged = true;
    t.appendRowBuffer[0] = std::byte{'x'};
    t.columnBlocks[1].selected = 1;
    ASSERT_EQ(table.host.send(TM_DELETEALL, 0, 0), TR_DONE);
    EXPECT_EQ(t.rowCount, 0);
    EXPECT_EQ(table.held(), 0);
    EXPECT_EQ(t.currentRow, 0);
    EXPECT_EQ(t.currentColumn, 0);
    EXPECT_FALSE(t.editChanged || t.rowChanged || t.appendRowChanged);
    EXPECT_EQ(t.appendRowBuffer[0], std::byte{0});
    EXPECT_EQ(t.columnBlocks[1].selected, 0) << "row messages clear the selections";
    EXPECT_EQ(table.host.bar(TID_VSCROLL).pos, 0);
    table.addRows(2);
    EXPECT_EQ(table.values(), (std::vector<std::int32_t>{0, 1}));
}

TEST(RowOperations, SetRowColorsOnTheAppendRowDoesNotLast)
{
    RowTable table(MakeConfig(TCF_EDITABLE, 100));
    table.addRows(2);
    TABLECOLORS red{1, 0, 0x0000FF, 0};
    // Row 2 is the append row of a table with two rows. Its colours are accepted but not kept, so
    // reading them back gives none; row 1 is a stored record and keeps them.
    EXPECT_EQ(table.rowMessage(TM_SETROWCOLORS, 2, 0, &red), TR_DONE);
    TABLECOLORS back{};
    EXPECT_EQ(table.rowMessage(TM_GETROWCOLORS, 2, 0, &back), TR_DONE);
    EXPECT_EQ(back.useBackground, 0);
    EXPECT_EQ(table.rowMessage(TM_SETROWCOLORS, 1, 0, &red), TR_DONE);
    EXPECT_EQ(table.rowMessage(TM_GETROWCOLORS, 1, 0, &back), TR_DONE);
    EXPECT_EQ(back.background, 0x0000FFu);
    EXPECT_EQ(table.value(1), 1) << "colours leave the record alone";
}

TEST(RecordWindow, InsertAndDeleteAroundTheWindow)
{
    // Capacity 100 holding rows 100–199 of 300.
    RowTable table(MakeVirtualConfig(100, 300));
    TableBlock& t = table.t();
    HoldRows(table, 100, 200);
    // Keep the upper pane inside the window so that no fetch interferes.
    table.host.setScrollPos(TID_VSCROLL, 150);
    TestRecord r = MakeRecord(-5);
    // Row 50 lies above the window, so the new record is not stored; the held rows just move down
    // by one and record 100 is now row 101. The deletion undoes this.
    ASSERT_EQ(table.rowMessage(TM_INSERTREC, 50, 0, &r), TR_DONE);
    EXPECT_EQ(t.firstHeld, 101);
    EXPECT_EQ(table.held(), 100) << "nothing stored";
    EXPECT_EQ(table.value(101), 100);
    ASSERT_EQ(table.rowMessage(TM_DELETEREC, 50), TR_DONE);
    EXPECT_EQ(t.firstHeld, 100);
    EXPECT_EQ(table.value(100), 100);
    EXPECT_EQ(t.rowCount, 300);

    struct Case {
        const char* name;
        std::int32_t from;
        std::int32_t to;
        LRESULT result;
        std::int32_t firstHeld;
        std::int32_t held;
    };
    // The cases run on the same table, so each starts from the window the last one left. Moving
    // 120 to 250 takes a record out of the window, leaving 100 to 198, 99 rows. Moving 120 to 20
    // takes out another and pushes the rows before it down by one, leaving 101 to 198, 98 rows.
    const Case cases[] = {
        {"notHeld", 50, 150, TR_NOTHELD, 100, 100},
        {"withinWindow", 120, 110, TR_DONE, 100, 100},
        {"belowWindow", 120, 250, TR_DONE, 100, 99},
        {"aboveWindow", 120, 20, TR_DONE, 101, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.rowMessage(TM_MOVEREC, c.from, c.to), c.result);
        EXPECT_EQ(t.firstHeld, c.firstHeld);
        EXPECT_EQ(table.held(), c.held);
    }
}

TEST(RecordWindow, InsertBeforeTheFirstHeldRowOfAFullWindow)
{
    RowTable table(MakeVirtualConfig(100, 300));
    TableBlock& t = table.t();
    HoldRows(table, 100, 200);
    table.host.setScrollPos(TID_VSCROLL, 150);
    TestRecord r = MakeRecord(-5);
    // The window already holds its 100 records, and the new one would come before all of them. It
    // is treated like one above the window: rows 100 to 199 become 101 to 200.
    ASSERT_EQ(table.rowMessage(TM_INSERTREC, 100, 0, &r), TR_DONE);
    EXPECT_EQ(t.firstHeld, 101);
    EXPECT_EQ(table.held(), 100);
    EXPECT_EQ(table.value(101), 100) << "the held rows moved down by one";
    EXPECT_EQ(table.value(200), 199);
}

TEST(RecordWindow, JumpFarDownDropsAllAndFetchesAScreenEachWay)
{
    // 19 whole rows visible: v = (cell height + row height) / row height = 20.
    RowTable table(MakeVirtualConfig(300, 20000), 19);
    NotificationLog::reset();
    TableBlock& t = table.t();
    ASSERT_TRUE(
        TProcessVScroll(t, table.host, TID_VSCROLL, SB_THUMBPOSITION, 10000, Notify::Yes, CursorFollow::No));
    std::vector<Notification> expected{{TN_VSCROLLING, 0, 10000}};
    // With v = 20 the fetch covers one v above the new top and two below: 10000 - 20 = 9980 to
    // 10000 + 40 = 10040, 61 rows. They are asked for singly, in ascending order, between the two
    // scroll notifications.
    for (std::int64_t row = 9980; row <= 10040; ++row)
        expected.push_back({TN_FETCHREC, row, row});
    expected.push_back({TN_VSCROLLED, 0, 10000});
    EXPECT_EQ(NotificationLog::log(), expected);
    EXPECT_EQ(t.firstHeld, 9980);
    EXPECT_EQ(table.held(), 61);
    ExpectWindowConsistent(table);
}

TEST(RecordWindow, PagingKeepsAContiguousWindow)
{
    RowTable table(MakeVirtualConfig(100, 2000), 19);
    TableBlock& t = table.t();
    const int codes[] = {SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_LINEDOWN, SB_PAGEUP,  SB_BOTTOM,
                         SB_PAGEUP,   SB_PAGEUP,   SB_LINEUP,   SB_TOP,      SB_PAGEDOWN};
    for (int code : codes) {
        SCOPED_TRACE(code);
        TProcessVScroll(t, table.host, TID_VSCROLL, code, 0, Notify::Yes, CursorFollow::No);
        const std::int32_t top = table.host.scrollPos(TID_VSCROLL);
        EXPECT_LE(t.firstHeld, top);
        // 19 whole rows end at top + 18; the row after them must be held too, unless the table
        // ends before it.
        EXPECT_GE(t.firstHeld + table.held() - 1, std::min(top + 19, t.rowCount - 1));
        EXPECT_LE(table.held(), 100);
        ExpectWindowConsistent(table);
    }
    EXPECT_EQ(table.host.scrollPos(TID_VSCROLL), 19);
}

TEST(RecordWindow, RefusedFetchStopsTheScrollAtTheHeldRows)
{
    RowTable table(MakeVirtualConfig(100, 2000, 500), 19);
    TableBlock& t = table.t();
    ASSERT_EQ(t.firstHeld, 480);
    // Going up, the host has nothing above row 470.
    NotificationLog::answer() = [](HWND, std::uint16_t code, std::uintptr_t a, std::uintptr_t) {
        // An answer other than 0 to TN_FETCHREC refuses the row, whose number is in a.
        return code == TN_FETCHREC && std::int32_t(a) < 470 ? 1u : 0u;
    };
    // A top row of 440 would need rows 440 to 479 fetched. Just 470 to 479 can be had, so the
    // scroll ends at 470 instead of showing rows that are not held.
    TProcessVScroll(t, table.host, TID_VSCROLL, SB_THUMBPOSITION, 440, Notify::Yes, CursorFollow::No);
    EXPECT_EQ(t.firstHeld, 470);
    EXPECT_EQ(table.host.scrollPos(TID_VSCROLL), 470) << "the scroll stops at the first held row";
    ExpectWindowConsistent(table);
}

TEST(RecordWindow, CursorFollowsAScrollWhenAsked)
{
    TABLECONFIG config = MakeVirtualConfig(200, 1000);
    config.flags |= TCF_CURSORFOLLOWSSCROLL;
    RowTable table(config, 19);
    TableBlock& t = table.t();
    // A page of 19 rows leaves the cursor on row 0 above the view, so it is pulled to the top row,
    // 19.
    TProcessVScroll(t, table.host, TID_VSCROLL, SB_PAGEDOWN, 0, Notify::No, CursorFollow::Yes);
    EXPECT_EQ(t.currentRow, 19) << "to the top visible row";
    TProcessVScroll(t, table.host, TID_VSCROLL, SB_THUMBPOSITION, 300, Notify::No, CursorFollow::Yes);
    // Going back up leaves the cursor below the view. The whole rows visible are 100 to 118, so it
    // ends on 118.
    TProcessVScroll(t, table.host, TID_VSCROLL, SB_THUMBPOSITION, 100, Notify::No, CursorFollow::Yes);
    EXPECT_EQ(t.currentRow, 118) << "to the bottom visible row";
}
