// TM_CONFIGURE and the messages that read and write a configured table, on a fake host.
#include "fake_table_host.h"
#include "table_test_support.h"

#include "table/global_memory.h"
#include "table/table_block.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kstable;

// Each case starts from a configuration that would be accepted and breaks one rule. Besides the
// result, the test checks that a refusal leaves no table block behind.
TEST(Configure, RefusesBrokenConfigurationsAndStaysUnconfigured)
{
    // Static, so the captureless lambdas below can use it and its address stays valid. It has 100
    // valid entries, so the hundredColumns case fails for its count and not for a bad descriptor.
    static TABLECOLUMN columns[100];
    for (TABLECOLUMN& c : columns)
        c = MakeColumn(TCT_TEXT, TCK_DISPLAY, 0, 8);
    // Makes a case that swaps in one faulty column. The descriptor is captured by copy and written
    // to the shared array only when the case runs, since all the cases are built before the first
    // one starts.
    const auto withColumn = [](TABLECOLUMN column) {
        return [column](TABLECONFIG& c) {
            columns[0] = column;
            c.columns = columns;
        };
    };
    struct Case {
        const char* name;
        std::function<void(TABLECONFIG&)> breakIt;
    };
    // The records are 12 bytes long, so a field of 5 bytes at offset 8 ends one byte too far. In
    // fieldOffsetWraps, 0xFFFF + 2 would be 1 in 16 bits and seem to fit, so the sum must be
    // formed in a wider type.
    const Case cases[] = {
        {"zeroFont", [](TABLECONFIG& c) { c.font = nullptr; }},
        {"reservedSet", [](TABLECONFIG& c) { c.reserved = 1; }},
        {"zeroDataSize", [](TABLECONFIG& c) { c.dataSize = 0; }},
        {"nullCallback", [](TABLECONFIG& c) { c.callback = nullptr; }},
        {"zeroRecordSize", [](TABLECONFIG& c) { c.recordSize = 0; }},
        {"maxRows13107", [](TABLECONFIG& c) { c.maxRows = 13107; }},
        {"negativeMaxRows", [](TABLECONFIG& c) { c.maxRows = -1; }},
        {"virtualMaxRows32767", [](TABLECONFIG& c) { c = MakeVirtualConfig(100, 10), c.maxRows = 32767; }},
        {"virtualInitialBeyondMax", [](TABLECONFIG& c) { c = MakeVirtualConfig(100, 10), c.maxRows = 5; }},
        {"virtualNegativeFirstRow", [](TABLECONFIG& c) { c = MakeVirtualConfig(100, 10, -1); }},
        {"editableInitialAboveMax", [](TABLECONFIG& c) { c.flags = TCF_EDITABLE, c.initialRows = 101; }},
        {"editableFirstAboveInitial", [](TABLECONFIG& c) { c.flags = TCF_EDITABLE, c.firstRow = 1; }},
        {"noColumns", [](TABLECONFIG& c) { c.columnCount = 0; }},
        {"hundredColumns", [](TABLECONFIG& c) { c.columnCount = 100, c.columns = columns; }},
        {"nullColumns", [](TABLECONFIG& c) { c.columns = nullptr; }},
        {"colSplitBoxWithoutColumnScroll",
         [](TABLECONFIG& c) { c.flags = TCF_EDITABLE, c.flags2 = TCF2_COLSPLITBOX; }},
        {"virtualRowSplitBox",
         [](TABLECONFIG& c) { c = MakeVirtualConfig(100, 10), c.flags2 = TCF2_ROWSPLITBOX; }},
        {"fieldBeyondRecord", withColumn(MakeColumn(TCT_TEXT, TCK_DISPLAY, 8, 5))},
        {"fieldOffsetWraps", withColumn(MakeColumn(TCT_TEXT, TCK_DISPLAY, 0xFFFF, 2))},
        {"typeZero", withColumn(MakeColumn(0, TCK_DISPLAY, 0, 4))},
        {"typeRowNumber", withColumn(MakeColumn(TCT_ROWNUMBER, TCK_DISPLAY, 0, 4))},
        {"type15", withColumn(MakeColumn(15, TCK_DISPLAY, 0, 4))},
        {"type34", withColumn(MakeColumn(34, TCK_DISPLAY, 0, 4))},
        {"kindZero", withColumn(MakeColumn(TCT_TEXT, 0, 0, 4))},
        {"kindFour", withColumn(MakeColumn(TCT_TEXT, 4, 0, 4))},
        {"editableDateEdit",
         [withColumn](TABLECONFIG& c) {
             // The column alone is allowed. It is the combination of an editable date column with
             // an editable table that is refused, so both are set here.
             withColumn(MakeColumn(TCT_DATE, TCK_EDIT, 0, 4))(c);
             c.flags = TCF_EDITABLE;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TABLECONFIG config = MakeConfig(0, 100);
        config.columnCount = 1;
        config.columns = columns;
        // Undoes the previous case, which may have left its faulty descriptor in the shared array.
        columns[0] = MakeColumn(TCT_TEXT, TCK_DISPLAY, 0, 8);
        c.breakIt(config);
        FakeTableHost host;
        EXPECT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_INVALID);
        EXPECT_EQ(host.state.block, nullptr);
        // Other messages answer TR_INVALID as long as no configuration has been accepted, so the
        // count is not to be relied on here.
        std::int32_t count = 0;
        EXPECT_EQ(host.send(TM_GETRECCOUNT, 0, LPARAM(&count)), TR_INVALID) << "not a configured table";
    }
    FakeTableHost host;
    EXPECT_EQ(host.send(TM_CONFIGURE, 0, 0), TR_INVALID) << "null configuration";
}

// The counterpart of the refusals above: the largest values that are still allowed, one below the
// refused 13107, 32767 and 100.
TEST(Configure, AcceptsTheBoundaries)
{
    static TABLECOLUMN columns[99];
    for (TABLECOLUMN& c : columns)
        c = MakeColumn(TCT_TEXT, TCK_DISPLAY, 4, 8); // offset + size = record size
    struct Case {
        const char* name;
        std::function<void(TABLECONFIG&)> change;
    };
    // The two date cases take the refused combination apart: a date column for display in an
    // editable table, and an editable date column in a table that is not editable.
    const Case cases[] = {
        {"maxRows13106", [](TABLECONFIG& c) { c.maxRows = 13106; }},
        {"virtualMaxRows32766", [](TABLECONFIG& c) { c = MakeVirtualConfig(100, 30000), c.maxRows = 32766; }},
        {"ninetyNineColumns", [](TABLECONFIG& c) { c.columnCount = 99, c.columns = columns; }},
        {"dateDisplayInEditable",
         [](TABLECONFIG& c) {
             columns[0] = MakeColumn(TCT_DATETIME, TCK_DISPLAY, 0, 4);
             c.columnCount = 1, c.columns = columns, c.flags = TCF_EDITABLE;
         }},
        {"dateEditNotEditable",
         [](TABLECONFIG& c) {
             columns[0] = MakeColumn(TCT_DATE, TCK_EDIT, 0, 4);
             c.columnCount = 1, c.columns = columns;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TABLECONFIG config = MakeConfig(0, 100);
        c.change(config);
        FakeTableHost host;
        EXPECT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
        // Puts back the first descriptor for the next case, since the date cases overwrite it in
        // the shared array.
        columns[0] = MakeColumn(TCT_TEXT, TCK_DISPLAY, 4, 8);
    }
}

// These configurations break no rule but cannot be carried out, so the answer is TR_STOREFAILED
// and not TR_INVALID. The host can tell a faulty request from one that lacks room or memory.
TEST(Configure, ResourceFailuresAnswerOneAndKeepNothing)
{
    struct Case {
        const char* name;
        TABLECONFIG config;
        long allocations;
    };
    // A pane of 600 with rows of 20 shows 30 rows, twice that is 60, and so a window of exactly 60
    // rows just misses the limit.
    TABLECONFIG small = MakeVirtualConfig(60, 1000); // must exceed 2 × (600 / 20) rows
    TABLECONFIG huge = MakeConfig(0, 100);
    // The sum is 65,832 bytes, 297 too many.
    huge.recordSize = 21800; // 230 + 66 + 3 × (21,800 + 32) + 40 passes 65,535 bytes
    static const TABLECOLUMN wide[1] = {MakeColumn(TCT_TEXT, TCK_DISPLAY, 0, 8)};
    huge.columns = wide;
    huge.columnCount = 1;
    const Case cases[] = {{"windowTooSmall", small, -1},
                          {"blockTooLarge", huge, -1},
                          {"noMemoryForTheStore", MakeConfig(0, 100), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTableHost host;
        // The limit is global, so it is set just before the message and lifted straight after it.
        // Left in place, it would also hit the second attempt below. A value of -1 means that no
        // failure is forced.
        GlobalFailAllocationsAfter(c.allocations);
        EXPECT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&c.config)), TR_STOREFAILED);
        GlobalFailAllocationsAfter(-1);
        EXPECT_EQ(host.state.block, nullptr);
        // Uses the same host on purpose: a failed attempt must leave it as unconfigured as before,
        // or this would be refused as a second configuration.
        const TABLECONFIG good = MakeConfig(0, 100);
        EXPECT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&good)), TR_DONE) << "the host may try again";
    }
}

TEST(Configure, KeepsCopiesAndConvertsWidths)
{
    FakeTableHost host;
    TABLECONFIG config = MakeConfig(TCF_EDITABLE, 1000);
    ASSERT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
    // Differs from the first in flags and row limit, so the values read back below also prove that
    // the refused call changed nothing.
    TABLECONFIG second = MakeConfig(0, 5);
    EXPECT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&second)), TR_INVALID) << "configured once only";

    TABLECONFIG back{};
    ASSERT_EQ(host.send(TM_GETCONFIG, 0, LPARAM(&back)), TR_DONE);
    EXPECT_EQ(back.flags, TCF_EDITABLE);
    EXPECT_EQ(back.maxRows, 1000);
    TABLECOLUMN column{};
    ASSERT_EQ(host.send(TM_GETCOLDESC, 1, LPARAM(&column)), TR_DONE);
    // In integer arithmetic 10 * 4 / 3 is 13, plus 2 makes 15, times 8 gives 120 pixels.
    // Multiplying after the division would give another width, so the order matters.
    EXPECT_EQ(column.width, (10 * 4 / 3 + 2) * 8) << "15 × average width 8";
    EXPECT_EQ(column.offset, 8);
    // There are two columns, so 2 is the first index out of range.
    EXPECT_EQ(host.send(TM_GETCOLDESC, 2, LPARAM(&column)), TR_INVALID);
    // The index has to be checked at its full width. Cut to 32 bits this value is 0, and the
    // message would act on the first column.
    const WPARAM beyondInt = WPARAM(1) << 32; // column 0 once truncated to int
    EXPECT_EQ(host.send(TM_GETCOLDESC, beyondInt, LPARAM(&column)), TR_INVALID);
    EXPECT_EQ(host.send(TM_SHOWCOL, beyondInt, 0), TR_INVALID);
    // The row heading has a column descriptor of its own, outside the numbered columns. Its type
    // TCT_ROWNUMBER is one the host may not use for an ordinary column.
    ASSERT_EQ(host.send(TM_GETROWHEADING, 0, LPARAM(&column)), TR_DONE);
    EXPECT_EQ(column.type, TCT_ROWNUMBER);
    EXPECT_EQ(column.width, (4 + 1) * 8) << "digits of 1000, plus one, times the average width";
    EXPECT_EQ(host.table().rowHeight, 20);
    EXPECT_EQ(host.table().text.size(), 40u);

    // The caller's structures belong to the caller: changing them changes nothing in the table.
    config.maxRows = 1;
    std::int32_t maxRows = 0;
    ASSERT_EQ(host.send(TM_GETMAXRECS, 0, LPARAM(&maxRows)), TR_DONE);
    EXPECT_EQ(maxRows, 1000);
}

// One row and two columns are enough here, since row 1 and column 2 are then the first numbers out
// of range. Each message must refuse its bad argument and leave the stored row as it was.
TEST(Configure, NullPointersAndBadCellsAreRefused)
{
    FakeTableHost host;
    const TABLECONFIG config = MakeConfig(0, 100);
    ASSERT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
    TestRecord r = MakeRecord(5);
    TABLEPARAM add{0, 0, 0, &r};
    ASSERT_EQ(host.send(TM_ADDREC, 0, LPARAM(&add)), TR_DONE);
    // All zero, so a write accepted by mistake would turn the stored value from 5 into 0 and be
    // noticed at the end.
    TestRecord out{};
    struct Case {
        const char* name;
        UINT message;
        TABLEPARAM p;
        bool nullLParam;
    };
    // Row 1 is refused here because the table is not editable. In an editable table the number
    // after the last row is the append row, and reading it or placing the cursor there is allowed.
    const Case cases[] = {
        {"addNullParam", TM_ADDREC, {}, true},
        {"addNullData", TM_ADDREC, {0, 0, 0, nullptr}, false},
        {"readRowBeyond", TM_READREC, {0, 1, 0, &out}, false},
        {"readNegativeRow", TM_READREC, {0, -1, 0, &out}, false},
        {"readCellBadColumn", TM_READCELL, {2, 0, 0, &out}, false},
        {"readCellNegativeColumn", TM_READCELL, {-1, 0, 0, &out}, false},
        {"writeCellBadColumn", TM_WRITECELL, {5, 0, 0, &out}, false},
        {"writeRowBeyond", TM_WRITEREC, {0, 1, 0, &out}, false},
        {"writeNullData", TM_WRITEREC, {0, 0, 0, nullptr}, false},
        {"cursorHiddenRow", TM_SETCURCELL, {0, 1, 0, nullptr}, false},
        {"cursorBadColumn", TM_SETCURCELL, {2, 0, 0, nullptr}, false},
        {"getConfigNull", TM_GETCONFIG, {}, true},
        {"recCountNull", TM_GETRECCOUNT, {}, true},
        {"setColorsNull", TM_SETCOLORS, {}, true},
        {"colColorsBadColumn", TM_SETCOLCOLORS, {3, 0, 0, &out}, false},
        {"rowHeadingNull", TM_SETROWHEADING, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TABLEPARAM p = c.p;
        // The flag chooses between no parameter block at all and a block with a bad row, column or
        // data pointer, as these are separate checks.
        EXPECT_EQ(host.send(c.message, 0, c.nullLParam ? 0 : LPARAM(&p)), TR_INVALID);
    }
    // Reads into the same buffer the refused messages were given, so the 5 can only have come from
    // the table.
    TABLEPARAM read{0, 0, 0, &out};
    ASSERT_EQ(host.send(TM_READREC, 0, LPARAM(&read)), TR_DONE);
    EXPECT_EQ(out.value, 5) << "the row was left alone";
    std::int32_t count = 0;
    ASSERT_EQ(host.send(TM_GETRECCOUNT, 0, LPARAM(&count)), TR_DONE);
    EXPECT_EQ(count, 1);
}

TEST(Configure, CellsColoursAndColumnsRoundTrip)
{
    FakeTableHost host;
    const TABLECONFIG config = MakeConfig(0, 100);
    ASSERT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
    // The rows 0, 1 and 2 get the values 10, 11 and 12 and the matching names, so a write to the
    // wrong row or column would be visible.
    for (std::int32_t v : {10, 11, 12}) {
        TestRecord r = MakeRecord(v);
        TABLEPARAM p{0, 0, 0, &r};
        ASSERT_EQ(host.send(TM_ADDREC, 0, LPARAM(&p)), TR_DONE);
    }
    std::int32_t value = 99;
    // For a cell message the data pointer refers to the field alone, here four bytes, and not to a
    // whole record.
    TABLEPARAM cell{1, 1, 0, &value};
    ASSERT_EQ(host.send(TM_WRITECELL, 0, LPARAM(&cell)), TR_DONE);
    TestRecord r{};
    TABLEPARAM read{0, 1, 0, &r};
    ASSERT_EQ(host.send(TM_READREC, 0, LPARAM(&read)), TR_DONE);
    EXPECT_EQ(r.value, 99);
    EXPECT_STREQ(r.name, "r11") << "only the field was written";
    // As large as the whole name field, since reading a cell fills the field's full size.
    char name[8] = {};
    TABLEPARAM nameCell{0, 2, 0, name};
    ASSERT_EQ(host.send(TM_READCELL, 0, LPARAM(&nameCell)), TR_DONE);
    EXPECT_STREQ(name, "r12");

    // Sent twice: for column 1 through a TABLEPARAM that names the column, and for the whole table
    // with the structure itself as the parameter.
    TABLECOLORS colors{1, 1, 0x112233, 0x445566};
    TABLEPARAM col{1, 0, 0, &colors};
    ASSERT_EQ(host.send(TM_SETCOLCOLORS, 0, LPARAM(&col)), TR_DONE);
    TABLECOLORS back{};
    TABLEPARAM colBack{1, 0, 0, &back};
    ASSERT_EQ(host.send(TM_GETCOLCOLORS, 0, LPARAM(&colBack)), TR_DONE);
    EXPECT_EQ(back.text, 0x445566u);
    ASSERT_EQ(host.send(TM_SETCOLORS, 0, LPARAM(&colors)), TR_DONE);
    ASSERT_EQ(host.send(TM_GETCOLORS, 0, LPARAM(&back)), TR_DONE);
    EXPECT_EQ(back.background, 0x112233u);

    // The value travels in the parameter itself when set, but is returned through a pointer. A
    // real address is used so that a cut to 32 bits would show on a 64-bit platform.
    ASSERT_EQ(host.send(TM_SETUSERDATA, 0, LPARAM(&host)), TR_DONE);
    LPARAM user = 0;
    ASSERT_EQ(host.send(TM_GETUSERDATA, 0, LPARAM(&user)), TR_DONE);
    EXPECT_EQ(user, LPARAM(&host)) << "user data is pointer-sized";

    // Places the cursor in the column that is hidden next, so hiding it has to move the cursor.
    TABLEPARAM cursor{1, 2, 0, nullptr};
    ASSERT_EQ(host.send(TM_SETCURCELL, 0, LPARAM(&cursor)), TR_DONE);
    // The first argument is the column, the second 0 to hide or 1 to show.
    EXPECT_EQ(host.send(TM_SHOWCOL, 1, 0), TR_DONE);
    EXPECT_EQ(host.table().currentColumn, 0) << "the cursor leaves a hidden column";
    EXPECT_EQ(host.send(TM_SHOWCOL, 0, 0), TR_INVALID) << "the last visible column stays";
    EXPECT_EQ(host.send(TM_SHOWCOL, 2, 1), TR_INVALID);
    // A hidden column still exists but cannot hold the cursor, so the message is refused just as
    // for a bad column number.
    TABLEPARAM hidden{1, 0, 0, nullptr};
    EXPECT_EQ(host.send(TM_SETCURCELL, 0, LPARAM(&hidden)), TR_INVALID);
    EXPECT_EQ(host.send(TM_SHOWCOL, 1, 1), TR_DONE);
    // Showing the column again lays out the columns anew, and column 1 starts where column 0 ends.
    EXPECT_EQ(host.table().columnRects[1].left, host.table().columns[0].width);

    // Starts at 7 so that the 0 must have been written by the message.
    std::int16_t changed = 7;
    ASSERT_EQ(host.send(TM_GETROWCHANGED, 0, LPARAM(&changed)), TR_DONE);
    EXPECT_EQ(changed, 0);
    // A handle that is not null, for the same reason: the message has to overwrite it even when
    // there is no editor to report.
    HWND editor = reinterpret_cast<HWND>(1);
    ASSERT_EQ(host.send(TM_GETCELLEDIT, 0, LPARAM(&editor)), TR_DONE);
    EXPECT_EQ(editor, nullptr) << "no editor: a null handle and result 0";
}
