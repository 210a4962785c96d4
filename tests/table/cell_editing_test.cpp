// In-cell editing without widgets: cursor keys, the write-through of editor text, the append row
// and button cells, on an editable table of four columns over EditRecord.
#include "fake_editor_host.h"
#include "table_test_support.h"

#include "table/cell_editing.h"
#include "table/table_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using kstable::TableKey;

namespace {

// The members lie at offsets 0, 8, 12 and 14 without padding, 16 bytes in all. EditColumns repeats
// these offsets and sizes by hand, so a change to one must be made in the other.
struct EditRecord {
    char name[8];
    std::int32_t value;
    std::int16_t toggle; // a check box that toggles
    std::int16_t check;  // a check box that only notifies
};

// The array is static because the configuration carries only a pointer to it, which has to stay
// valid after this function returns.
const TABLECOLUMN* EditColumns()
{
    static const TABLECOLUMN s_columns[4] = {
        MakeColumn(TCT_TEXT, TCK_EDIT, 0, 8), MakeColumn(TCT_LONG, TCK_EDIT, 8, 4),
        MakeColumn(TCT_CHECKTOGGLE, TCK_EDIT, 12, 2), MakeColumn(TCT_CHECK, TCK_EDIT, 14, 2)};
    return s_columns;
}

// A configured table on a fake host, filled with the given number of rows and driven by the
// helpers below. Row r holds the name "n" plus r and the value r, so a test can tell from a record
// which row it came from.
struct EditTable {
    explicit EditTable(std::int32_t rows)
    {
        NotificationLog::reset();
        TABLECONFIG config = MakeConfig(TCF_EDITABLE, 8);
        config.recordSize = sizeof(EditRecord);
        config.columnCount = 4;
        config.columns = EditColumns();
        EXPECT_EQ(host.send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
        for (std::int32_t r = 0; r < rows; ++r) {
            // Zeroing the record leaves both check fields at 0, which the button test takes as its
            // starting state. The remainder by 100 keeps the name to three characters, well within
            // its eight bytes.
            EditRecord record{};
            std::snprintf(record.name, sizeof record.name, "n%d", int(r % 100));
            record.value = r;
            TABLEPARAM p{0, 0, 0, &record};
            EXPECT_EQ(host.send(TM_ADDREC, 0, LPARAM(&p)), TR_DONE);
        }
        // Cleared again after filling, so that a test's log starts with its own first action.
        NotificationLog::reset();
    }
    // Also works for the append row: asking for row rowCount returns the text typed there before
    // it is stored.
    EditRecord read(std::int32_t row)
    {
        EditRecord record{};
        TABLEPARAM p{0, row, 0, &record};
        EXPECT_EQ(host.send(TM_READREC, 0, LPARAM(&p)), TR_DONE);
        return record;
    }
    // Adds one character at a time to the fake editor of the current column and reports each
    // change, as typing would. "abc" therefore reaches the table as "a", "ab" and "abc". The
    // column is fetched once, so the text goes to one editor whatever the notifications do.
    void type(const std::string& text)
    {
        const int column = t().currentColumn;
        for (std::size_t n = 1; n <= text.size(); ++n) {
            host.editors.texts[column] += text[n - 1];
            kstable::TEditorTextChanged(t(), host, column);
        }
    }
    // Passes the key straight to the table's key handling, without a window or focus. The result
    // tells whether the table took the key.
    bool key(TableKey k, bool ctrl = false, bool shift = false)
    {
        return kstable::TProcessKeyDown(t(), host, k, ctrl, shift);
    }
    kstable::TableBlock& t() { return host.table(); }
    EditingTableHost host;
};

} // namespace

TEST(CellEditing, KeysMoveTheCursor)
{
    struct Case {
        const char* name;
        std::int32_t row;
        int column;
        TableKey key;
        bool ctrl;
        bool shift;
        std::int32_t wantRow;
        int wantColumn;
    };
    // Five rows (0 … 4) and the append row 5; ten rows fit the pane.
    const Case cases[] = {
        {"tabToTheNextColumn", 2, 0, TableKey::Tab, false, false, 2, 1},
        {"tabFromTheLastColumnWraps", 2, 3, TableKey::Tab, false, false, 3, 0},
        {"enterLikeTab", 2, 1, TableKey::Enter, false, false, 2, 2},
        {"shiftTabBack", 2, 1, TableKey::Tab, false, true, 2, 0},
        {"shiftTabAtTheFirstStays", 2, 0, TableKey::Tab, false, true, 2, 0},
        {"homeToTheFirstColumn", 2, 3, TableKey::Home, false, false, 2, 0},
        {"endToTheLastColumn", 2, 0, TableKey::End, false, false, 2, 3},
        {"ctrlHomeToRowZero", 3, 2, TableKey::Home, true, false, 0, 2},
        {"ctrlEndToTheAppendRow", 1, 1, TableKey::End, true, false, 5, 1},
        {"upAtRowZeroStays", 0, 1, TableKey::Up, false, false, 0, 1},
        {"up", 3, 1, TableKey::Up, false, false, 2, 1},
        {"downIntoTheAppendRow", 4, 0, TableKey::Down, false, false, 5, 0},
        {"downOnAnEmptyAppendRowStays", 5, 0, TableKey::Down, false, false, 5, 0},
        {"ctrlPageDownToTheBottomRow", 1, 0, TableKey::PageDown, true, false, 5, 0},
        {"pageUpAtTheTopGoesToTheTopRow", 4, 0, TableKey::PageUp, false, false, 0, 0},
    };
    // A fresh table for each case keeps one case's cursor and rows from leaking into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditTable table(5);
        TABLEPARAM p{std::int16_t(c.column), c.row, 0, nullptr};
        ASSERT_EQ(table.host.send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
        // The key counts as handled even in the cases where the cursor stays where it is.
        EXPECT_TRUE(table.key(c.key, c.ctrl, c.shift));
        EXPECT_EQ(table.t().currentRow, c.wantRow);
        EXPECT_EQ(table.t().currentColumn, c.wantColumn);
        // Reaching the append row by itself stores nothing, so the count stays at 5 even where the
        // cursor ends on row 5.
        EXPECT_EQ(table.t().rowCount, 5);
    }
}

TEST(CellEditing, HostCanKeepTheCursorOutOfAColumn)
{
    EditTable table(3);
    // The host refuses by answering TN_CELLCHANGING with a nonzero value. The notification's last
    // argument points to the cell the cursor is about to enter, so the host can judge the target
    // and not the cell being left.
    NotificationLog::answer() = [](HWND, std::uint16_t code, std::uintptr_t, std::uintptr_t b) {
        return code == TN_CELLCHANGING && reinterpret_cast<const TABLECELL*>(b)->column == 0 ? 3u : 0u;
    };
    TABLEPARAM p{2, 1, 0, nullptr};
    ASSERT_EQ(table.host.send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
    table.key(TableKey::Home);
    EXPECT_EQ(table.t().currentColumn, 2) << "refused";
    // Shift+Tab goes from column 2 to column 1, which the host does not object to, so this move
    // succeeds after the refused one.
    table.key(TableKey::Tab, false, true);
    EXPECT_EQ(table.t().currentColumn, 1);
    // The refused Home leaves a lone TN_CELLCHANGING, and the accepted Shift+Tab adds the pair.
    // The log has been running since before TM_SETCURCELL, so this also shows that placing the
    // cursor by message notifies nobody.
    EXPECT_EQ(NotificationLog::codes(),
              (std::vector<std::uint16_t>{TN_CELLCHANGING, TN_CELLCHANGING, TN_CELLCHANGED}));
}

TEST(CellEditing, EveryChangeIsWrittenThrough)
{
    EditTable table(2);
    TABLEPARAM p{0, 1, 0, nullptr};
    ASSERT_EQ(table.host.send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
    EXPECT_EQ(table.host.editors.texts[0], "n1") << "the editor is loaded from the record";
    // Emptying the editor and reporting it stores an empty name first. Otherwise the typed letters
    // would be appended to "n1".
    table.host.editors.texts[0].clear();
    kstable::TEditorTextChanged(table.t(), table.host, 0);
    NotificationLog::reset();
    table.type("abc");
    // One notification for each character typed, since every change is written to the record at
    // once and not when the cell is left.
    EXPECT_EQ(
        NotificationLog::log(),
        (std::vector<Notification>{{TN_CELLEDITED, 1, 0}, {TN_CELLEDITED, 1, 0}, {TN_CELLEDITED, 1, 0}}));
    EXPECT_STREQ(table.read(1).name, "abc");
    // The changed mark belongs to the cursor's row and is set by the edits above, although their
    // text is already in the record.
    std::int16_t changed = 0;
    table.host.send(TM_GETROWCHANGED, 0, LPARAM(&changed));
    EXPECT_EQ(changed, 1);

    // A text the field cannot take whole: the number column converts up to the first non-digit.
    table.key(TableKey::Tab);
    table.host.editors.texts[1] = "  -12x";
    kstable::TEditorTextChanged(table.t(), table.host, 1);
    EXPECT_EQ(table.read(1).value, -12);

    // The table's own loading of the editor is no edit.
    NotificationLog::reset();
    // While editorGuard is above zero, the same call that stored -12 a moment ago sends no
    // notification. It is a counter, so each increment needs its own decrement, or later typing
    // would be ignored.
    ++table.t().editorGuard;
    kstable::TEditorTextChanged(table.t(), table.host, 1);
    --table.t().editorGuard;
    EXPECT_TRUE(NotificationLog::log().empty());
}

// Follows a typed append row from its first character until Down stores it, then the case where
// the host refuses. Until it is stored, the row is not part of rowCount and appendRowChanged marks
// it as filled in.
TEST(CellEditing, AppendRowIsStoredWhenLeftDownwards)
{
    struct Case {
        const char* name;
        std::int32_t insertAt; // what the host answers through TN_ADDNEWROW's insertion row
        std::int32_t newRow;
    };
    const Case cases[] = {{"appended", 3, 3}, {"hostMovesItToTheTop", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditTable table(3);
        // With three rows stored, numbers 0 to 2 are taken and row 3 is the append row.
        TABLEPARAM p{0, 3, 0, nullptr};
        ASSERT_EQ(table.host.send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
        EXPECT_EQ(table.host.editors.texts[0], "") << "an unchanged append row shows nothing";
        table.type("new");
        EXPECT_TRUE(table.t().appendRowChanged);
        NotificationLog::reset();
        const std::int32_t insertAt = c.insertAt;
        // TN_ADDNEWROW passes a pointer to the insertion row, which the host may overwrite before
        // the record is stored. Answering 0 accepts the row. The number is captured by value, so
        // the function does not depend on this loop iteration.
        NotificationLog::answer() = [insertAt](HWND, std::uint16_t code, std::uintptr_t, std::uintptr_t b) {
            if (code == TN_ADDNEWROW)
                *reinterpret_cast<std::int32_t*>(b) = insertAt;
            return 0u;
        };
        table.key(TableKey::Down);
        // Four rows now put the new append row at 4 in both cases, even when the host had the
        // record inserted at 0.
        EXPECT_EQ(table.t().rowCount, 4);
        EXPECT_STREQ(table.read(c.newRow).name, "new");
        // Storing the row moves the cursor along with it (TN_CELLCHANGED), then Down moves it on.
        EXPECT_EQ(table.t().currentRow, 4) << "the cursor lands on the new append row";
        EXPECT_FALSE(table.t().appendRowChanged);
        EXPECT_EQ(table.host.editors.texts[0], "");
        // The first TN_CELLCHANGED has no TN_CELLCHANGING before it: the cursor follows the stored
        // row without asking the host. Only the step made by Down itself is put to the host first.
        EXPECT_EQ(NotificationLog::codes(),
                  (std::vector<std::uint16_t>{TN_ADDNEWROW, TN_CELLCHANGED, TN_CELLCHANGING, TN_CELLCHANGED}));
    }

    // A host answering nonzero keeps the row unstored; a full table never stores it.
    EditTable table(3);
    TABLEPARAM p{0, 3, 0, nullptr};
    ASSERT_EQ(table.host.send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
    table.type("x");
    NotificationLog::answer() = [](HWND, std::uint16_t code, std::uintptr_t, std::uintptr_t) {
        return code == TN_ADDNEWROW ? 1u : 0u;
    };
    table.key(TableKey::Down);
    // After the refusal the count is unchanged, the row is still marked as changed and the typed
    // text is kept, so nothing the user entered is lost.
    EXPECT_EQ(table.t().rowCount, 3);
    EXPECT_TRUE(table.t().appendRowChanged);
    EXPECT_STREQ(table.read(3).name, "x");
}

TEST(CellEditing, SpaceOnButtonCells)
{
    struct Case {
        const char* name;
        int column;
        std::int16_t toggle;
        std::vector<std::uint16_t> codes;
    };
    // A toggling cell first changes its own field and reports the edit, then reports the click. A
    // plain check cell reports the click alone and leaves the field to the host.
    const Case cases[] = {
        {"toggleFlipsAndNotifies", 2, 1, {TN_CELLEDITED, TN_BUTTONCLICK}},
        {"checkOnlyNotifies", 3, 0, {TN_BUTTONCLICK}},
        {"textCellIsNoButton", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditTable table(2);
        TABLEPARAM p{std::int16_t(c.column), 1, 0, nullptr};
        ASSERT_EQ(table.host.send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
        table.key(TableKey::Space);
        EXPECT_EQ(NotificationLog::codes(), c.codes);
        EXPECT_EQ(table.read(1).toggle, c.toggle);
        // The plain check field stays 0 in every case, including the one where Space is pressed on
        // that very cell.
        EXPECT_EQ(table.read(1).check, 0);
    }
}

// TWantsTab decides whether the table keeps the Tab key or lets the focus go elsewhere. Tab leaves
// from the last column and Shift+Tab from the first. Once the key does reach TProcessKeyDown, Tab
// in the last column wraps to the next row instead.
TEST(CellEditing, TabLeavesTheTableAtItsEnds)
{
    EditTable table(1);
    const struct {
        int column;
        bool shift;
        bool stays;
    } cases[] = {{0, false, true}, {3, false, false}, {0, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        // The number names the case: 31 stands for column 3 with Shift.
        SCOPED_TRACE(c.column * 10 + c.shift);
        // The column is set directly because the question needs only the cursor's position, not a
        // real move with its notifications.
        table.t().currentColumn = std::int16_t(c.column);
        EXPECT_EQ(kstable::TWantsTab(table.t(), c.shift), c.stays);
    }
}
