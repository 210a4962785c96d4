// The row block on the clipboard: its layout, what a reader refuses, and copy and paste between
// tables through a fake clipboard.
#include "fake_editor_host.h"
#include "table_test_support.h"

#include "table/record_list.h"
#include "table/record_window.h"
#include "table/row_clipboard.h"
#include "table/selection.h"
#include "table/table_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using kstable::TReadRowBlock;

namespace {

// Writes the low byte first: 12345 is 0x3039 and becomes 0x39, 0x30. The caller must make sure
// that at + 1 lies inside the block.
void Put16(std::vector<std::byte>& b, std::size_t at, std::uint16_t v)
{
    b[at] = std::byte(v & 0xFF);
    b[at + 1] = std::byte(v >> 8);
}

// The low word goes first. Writing bytewise also makes offsets possible that are not a multiple of
// 4, such as the row count at 10.
void Put32(std::vector<std::byte>& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, std::uint16_t(v & 0xFFFF));
    Put16(b, at + 2, std::uint16_t(v >> 16));
}

// A block as a table of TestRecords (two columns) would copy it, before any damage.
std::vector<std::byte> ValidBlock(std::uint32_t rows)
{
    // Per row 12 bytes and the record, plus 44 per column and 96. With the 12-byte TestRecord, two
    // rows take 2 × 24 + 88 + 96 = 232 bytes. The vector starts zeroed, and the row contents stay
    // zero.
    std::vector<std::byte> b(kstable::TRowBlockBytes(rows, 2, sizeof(TestRecord)));
    const std::uint16_t signature[5] = {12345, 0, 1, 0, 1};
    for (std::size_t i = 0; i < 5; ++i)
        Put16(b, 2 * i, signature[i]);
    // The row count follows the five signature words as 32 bits; after it come the column count,
    // the record size and the offset of the first row, 16 bits each. For two columns that offset
    // is 184.
    Put32(b, 10, rows);
    Put16(b, 14, 2);
    Put16(b, 16, sizeof(TestRecord));
    Put16(b, 18, 2 * 44 + 96);
    for (int c = 0; c < 2; ++c)
        std::memcpy(b.data() + 52 + 44 * c, &TestColumns()[c], 44);
    return b;
}

// A configured, editable table whose records hold their own row number, with short forms for the
// messages the tests repeat. The constructor uses EXPECT because the ASSERT macros do not work in
// constructors.
struct Table {
    explicit Table(std::int32_t rows, std::int32_t maxRows = 100)
    {
        TABLECONFIG config = MakeConfig(TCF_EDITABLE, maxRows);
        EXPECT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
        for (std::int32_t r = 0; r < rows; ++r) {
            TestRecord record = MakeRecord(r);
            TABLEPARAM p{0, 0, 0, &record};
            EXPECT_EQ(host.send(TM_ADDREC, 0, LPARAM(&p)), TR_DONE);
        }
    }
    // Also reads the append row, the one whose number equals the record count, as long as
    // something has been put there.
    TestRecord read(std::int32_t row)
    {
        TestRecord record{};
        TABLEPARAM p{0, row, 0, &record};
        EXPECT_EQ(host.send(TM_READREC, 0, LPARAM(&p)), TR_DONE);
        return record;
    }
    // Accepts the append row as well; the tests put the cursor there to have a paste start at it.
    void setCursor(std::int32_t row)
    {
        TABLEPARAM p{0, row, 0, nullptr};
        EXPECT_EQ(host.send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
    }
    kstable::TableBlock& t() { return host.table(); }
    EditingTableHost host;
};

} // namespace

TEST(RowBlock, ReaderRefusesDamagedBlocks)
{
    struct Case {
        const char* name;
        std::uint32_t rows;
        std::size_t at; // where a 16- or 32-bit value is overwritten (0: nothing)
        std::uint32_t value;
        bool wide;
        long long sizeChange; // bytes added to (or cut from) the real size
        bool accepted;
    };
    // A count of 0x40000000 times 24 bytes is 0 in 32 bits, so a size computed that narrowly would
    // look small enough. For the limit, 2,723 rows give 65,352 + 184 = 65,536 and are refused,
    // while 2,722 give 65,512 and pass. Both of these blocks are lengthened by 65,535 bytes, so
    // that the length is not what decides.
    const Case cases[] = {
        {"valid", 2, 0, 0, false, 0, true},
        {"largerThanNeeded", 2, 0, 0, false, 16, true},
        {"badSignature", 2, 0, 12346, false, 0, false},
        {"badVersionWord", 2, 8, 2, false, 0, false},
        {"noRows", 2, 10, 0, true, 0, false},
        {"rowCountBeyondLength", 2, 10, 3, true, 0, false},
        {"rowCountWrapsIn32Bits", 2, 10, 0x40000000, true, 0, false},
        {"oneByteShort", 2, 0, 0, false, -1, false},
        {"onlyTheHeader", 2, 0, 0, false, 52 - 232, false},
        {"wrongFirstRowOffset", 2, 18, 2 * 44 + 97, false, 0, false},
        {"noColumns", 2, 14, 0, false, 0, false},
        {"hundredColumns", 2, 14, 100, false, 0, false},
        {"zeroRecordSize", 2, 16, 0, false, 0, false},
        {"reachesTheLimit", 2, 10, (65535 - 184) / 24 + 1, true, 65535, false},
        {"justBelowTheLimit", 2, 10, (65535 - 184 - 1) / 24, true, 65535, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::byte> b = ValidBlock(c.rows);
        // The offset 0 alone does not mean that nothing is written: the bad signature goes to
        // offset 0, and the zero counts are written to other offsets. Only when both are 0 does
        // the block stay as it is.
        if (c.at != 0 || c.value != 0) {
            if (c.wide)
                Put32(b, c.at, c.value);
            else
                Put16(b, c.at, std::uint16_t(c.value));
        }
        // Resized after the overwrite, so that the field is written while the block is still
        // whole. The sum is signed, because a cut such as 52 − 232 would wrap as an unsigned
        // number; added bytes are zero.
        b.resize(std::size_t(std::max<long long>(0, (long long)b.size() + c.sizeChange)));
        EXPECT_EQ(TReadRowBlock(b).has_value(), c.accepted);
    }
    EXPECT_FALSE(TReadRowBlock({}).has_value());
}

TEST(RowBlock, MatchingNeedsTheSameRecordLayout)
{
    const std::vector<std::byte> b = ValidBlock(1);
    const std::optional<kstable::RowBlock> block = TReadRowBlock(b);
    ASSERT_TRUE(block.has_value());
    std::vector<TABLECOLUMN> columns(TestColumns(), TestColumns() + 2);
    EXPECT_TRUE(kstable::TRowBlockMatches(*block, sizeof(TestRecord), columns));
    EXPECT_FALSE(kstable::TRowBlockMatches(*block, sizeof(TestRecord) + 2, columns)) << "record size";
    columns[1].width = 99;
    columns[1].title[0] = 'X';
    EXPECT_TRUE(kstable::TRowBlockMatches(*block, sizeof(TestRecord), columns))
        << "width and title do not count";
    // Starts from a fresh copy each time and raises one field by 1, so a refusal can be put down
    // to that field alone.
    for (auto field : {&TABLECOLUMN::type, &TABLECOLUMN::offset, &TABLECOLUMN::size}) {
        std::vector<TABLECOLUMN> other(TestColumns(), TestColumns() + 2);
        other[1].*field = std::uint16_t(other[1].*field + 1);
        EXPECT_FALSE(kstable::TRowBlockMatches(*block, sizeof(TestRecord), other));
    }
    EXPECT_FALSE(kstable::TRowBlockMatches(*block, sizeof(TestRecord), {TestColumns()[0]})) << "column count";
}

TEST(RowClipboard, CopiesSelectedRowsAndPastesThemIntoAnotherTable)
{
    NotificationLog::reset();
    Table from(6);
    // Given out of order on purpose: the block holds the rows ascending, so row 1 is pasted before
    // row 4.
    const std::int32_t selected[] = {4, 1};
    ASSERT_EQ(from.host.send(TM_SETROWSELLIST, 2, LPARAM(selected)), TR_DONE);
    // Clears what the configuration and the selection have logged, leaving the two copy
    // notifications, each with the row count 2.
    NotificationLog::reset();
    ASSERT_EQ(kstable::TCopy2Clpbrd(from.t(), from.host), TR_DONE);
    EXPECT_EQ(NotificationLog::log(), (std::vector<Notification>{{TN_COPYING, 0, 2}, {TN_COPIED, 0, 2}}));
    const std::vector<std::byte> block = from.host.editors.clipboard;
    // Two rows of 12 + 12 bytes, two descriptors of 44 and the fixed 96 make 232 bytes.
    ASSERT_EQ(block.size(), 2 * (12 + 12) + 2 * 44 + 96u);

    Table to(5);
    to.host.editors.clipboard = block;
    struct Case {
        const char* name;
        std::int32_t cursor;
        bool pasteable;
    };
    // The block has two rows and the table rows 0 to 4 with the append row at 5. From 4 they go
    // into 4 and 5; from 5 the second one would need row 6, which does not exist.
    const Case cases[] = {
        {"fromTheFirstRow", 0, true}, {"lastIntoTheAppendRow", 4, true}, {"beyondTheAppendRow", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        to.setCursor(c.cursor);
        std::int16_t answer = -1;
        EXPECT_EQ(to.host.send(TM_CANPASTE, 0, LPARAM(&answer)), TR_DONE);
        EXPECT_EQ(answer, c.pasteable ? 1 : 0);
    }

    to.setCursor(4);
    NotificationLog::reset();
    ASSERT_EQ(kstable::TPasteFromClpbrd(to.t(), to.host), TR_DONE);
    // The host is asked before anything is written and told afterwards, both times with the number
    // of rows and the first row.
    EXPECT_EQ(NotificationLog::log(), (std::vector<Notification>{{TN_CANPASTE, 2, 4}, {TN_PASTED, 2, 4}}));
    EXPECT_EQ(to.read(4).value, 1) << "ascending: row 1 first";
    EXPECT_STREQ(to.read(4).name, "r1");
    std::int32_t rows = 0;
    to.host.send(TM_GETRECCOUNT, 0, LPARAM(&rows));
    EXPECT_EQ(rows, 5) << "a paste never adds rows";
    EXPECT_EQ(to.read(5).value, 4) << "the second row went into the append row";
    // The second record waits in the append row as an unsaved change, which is why the record
    // count is still 5.
    EXPECT_TRUE(to.t().appendRowChanged);
    EXPECT_TRUE(to.t().editChanged);
    // The row above the cursor is untouched.
    EXPECT_EQ(to.read(3).value, 3);
}

TEST(RowClipboard, RefusalsLeaveClipboardAndRowsAlone)
{
    NotificationLog::reset();
    Table table(3);
    EXPECT_EQ(kstable::TCopy2Clpbrd(table.t(), table.host), TR_INVALID) << "no rows selected";
    EXPECT_TRUE(table.host.editors.clipboard.empty());

    const std::int32_t selected[] = {0};
    ASSERT_EQ(table.host.send(TM_SETROWSELLIST, 1, LPARAM(selected)), TR_DONE);
    // Answers non-zero to both questions, so that the copy and the first paste are each stopped by
    // the host.
    NotificationLog::answer() = [](HWND, std::uint16_t code, std::uintptr_t, std::uintptr_t) {
        return code == TN_COPYING || code == TN_CANPASTE ? 1u : 0u;
    };
    EXPECT_EQ(kstable::TCopy2Clpbrd(table.t(), table.host), TR_REFUSED);
    EXPECT_TRUE(table.host.editors.clipboard.empty());

    // The block itself is valid, so the refusal can only come from the host's answer.
    table.host.editors.clipboard = ValidBlock(1);
    EXPECT_EQ(kstable::TPasteFromClpbrd(table.t(), table.host), TR_REFUSED) << "refused by TN_CANPASTE";
    // With the answer removed the host no longer objects, and the missing last byte is what gets
    // the next paste refused.
    NotificationLog::answer() = nullptr;
    std::vector<std::byte> damaged = ValidBlock(2);
    damaged.resize(damaged.size() - 1);
    table.host.editors.clipboard = damaged;
    EXPECT_EQ(kstable::TPasteFromClpbrd(table.t(), table.host), TR_REFUSED);
    EXPECT_EQ(table.read(0).value, 0);
    // The name is the telling check: the rows in these blocks are zero bytes, so a paste would
    // leave the value at 0 but empty the name.
    EXPECT_STREQ(table.read(0).name, "r0");

    // WM_COPY is a table message: the table is busy, so the host hears nothing.
    NotificationLog::reset();
    EXPECT_EQ(table.host.send(WM_COPY, 0, 0), TR_DONE);
    EXPECT_TRUE(NotificationLog::log().empty());
    EXPECT_FALSE(table.host.editors.clipboard.empty());
}

TEST(RowClipboard, BlocksReachingSixtyFourKilobytesAreNotCopied)
{
    // 17 records of 4000 bytes: 17 × 4012 + 44 + 96 ≥ 65,535.
    static const TABLECOLUMN s_wide[1] = {MakeColumn(TCT_TEXT, TCK_EDIT, 0, 8)};
    TABLECONFIG config = MakeConfig(TCF_EDITABLE, 100);
    config.recordSize = 4000;
    config.columnCount = 1;
    config.columns = s_wide;
    EditingTableHost host;
    ASSERT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
    std::vector<char> record(4000, 'x');
    std::vector<std::int32_t> rows;
    for (std::int32_t r = 0; r < 17; ++r) {
        TABLEPARAM p{0, 0, 0, record.data()};
        ASSERT_EQ(host.send(TM_ADDREC, 0, LPARAM(&p)), TR_DONE);
        rows.push_back(r);
    }
    // Passes the first 16 of the 17 row numbers: 16 × 4,012 + 140 = 64,332 bytes, below the limit.
    // Seventeen rows come to 68,344.
    ASSERT_EQ(host.send(TM_SETROWSELLIST, 16, LPARAM(rows.data())), TR_DONE);
    EXPECT_EQ(host.send(WM_COPY, 0, 0), TR_DONE) << "16 rows fit";
    ASSERT_EQ(host.send(TM_SETROWSELLIST, 17, LPARAM(rows.data())), TR_DONE);
    // Removes the copy of the 16 rows, so that an empty clipboard afterwards shows that the
    // refused copy has written nothing.
    host.editors.clipboard.clear();
    EXPECT_EQ(host.send(WM_COPY, 0, 0), TR_CLIPBOARDSIZE);
    EXPECT_EQ(host.editors.beeps, 1);
    EXPECT_TRUE(host.editors.clipboard.empty());
}

TEST(RowClipboard, PastesOnlyWhereEveryRowCanBeKept)
{
    NotificationLog::reset();
    Table from(6);
    const std::int32_t selected[] = {4, 1};
    ASSERT_EQ(from.host.send(TM_SETROWSELLIST, 2, LPARAM(selected)), TR_DONE);
    ASSERT_EQ(kstable::TCopy2Clpbrd(from.t(), from.host), TR_DONE);

    struct Case {
        const char* name;
        std::int32_t maxRows;
        std::int32_t cursor;
        LRESULT result;
    };
    // A full table of five rows has no append row to take the second row: it could never be stored.
    const Case cases[] = {{"fullTableInside", 5, 3, TR_DONE},
                          {"fullTableIntoTheAppendRow", 5, 4, TR_REFUSED},
                          {"roomForOneMoreRow", 6, 4, TR_DONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table to(5, c.maxRows);
        to.host.editors.clipboard = from.host.editors.clipboard;
        to.setCursor(c.cursor);
        NotificationLog::reset();
        EXPECT_EQ(kstable::TPasteFromClpbrd(to.t(), to.host), c.result);
        // The first pasted record is the source's row 1. After a refusal the row still holds its
        // own number, so the first record was not written either.
        EXPECT_EQ(to.read(c.cursor).value, c.result == TR_DONE ? 1 : c.cursor);
        // A refused paste ends with the question to the host; TN_PASTED must not follow.
        EXPECT_EQ(NotificationLog::codes().back(), c.result == TR_DONE ? TN_PASTED : TN_CANPASTE);
    }

    // A virtual table whose record window ends at the cursor's row takes none of the two rows.
    TABLECONFIG config = MakeVirtualConfig(100, 1000);
    config.flags |= TCF_EDITABLE;
    EditingTableHost to;
    ASSERT_EQ(to.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
    to.editors.clipboard = from.host.editors.clipboard;
    // Both cursors use the same table. At row 5 the record window is left as it was fetched; at
    // row 20 it is cut short first.
    for (const std::int32_t cursor : {5, 20}) {
        SCOPED_TRACE(cursor);
        TABLEPARAM p{0, cursor, 0, nullptr};
        ASSERT_EQ(to.send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
        kstable::TableBlock& t = to.table();
        const bool trimmed = cursor == 20;
        // Deletes records from the end of the row list until the row after the cursor is no longer
        // held, which makes the cursor's row the last one in the window. For cursor 5 the
        // condition is false at once.
        while (trimmed && kstable::TIsRowHeld(t, cursor + 1))
            ASSERT_EQ(kstable::MCRecDel(t.rowList, std::uint16_t(kstable::MCGetCurRecCount(t.rowList) - 1)),
                      0);
        NotificationLog::reset();
        // Row 20 itself is held and could take the first record, but the paste is all or nothing:
        // the second row has no place, so the result is TR_NOTHELD.
        EXPECT_EQ(kstable::TPasteFromClpbrd(t, to), trimmed ? TR_NOTHELD : TR_DONE);
        TestRecord record{};
        TABLEPARAM read{0, cursor, 0, &record};
        ASSERT_EQ(to.send(TM_READREC, 0, LPARAM(&read)), TR_DONE);
        EXPECT_EQ(record.value, trimmed ? cursor : 1) << "fetched rows hold their row number";
        // The paste at row 5 sets the flag, so for row 20 this also shows that the earlier change
        // is no longer pending.
        EXPECT_EQ(t.editChanged, !trimmed);
        EXPECT_EQ(NotificationLog::codes().back(), trimmed ? TN_CANPASTE : TN_PASTED);
    }
}
