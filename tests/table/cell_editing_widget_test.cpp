// A configured editable table window driven with the keyboard: typing into the cell editors,
// moving with Tab and the cursor keys, committing the append row, toggling a check cell, and
// copying rows from one table to another through the clipboard.
#include "table_test_support.h"

#include "table/kstable.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The fields take 14 bytes, but alignment to the 32-bit number rounds sizeof up to 16, and that is
// the record size passed to the table. The columns give the true offsets 0, 8 and 12.
struct WidgetRecord {
    char name[8];
    std::int32_t value;
    std::int16_t done; // a check box that toggles
};

// Both the three-column window and the two-column table in the dialog use this array. The latter
// sets its columnCount to 2 and so leaves out the check column.
const TABLECOLUMN* WidgetColumns()
{
    static const TABLECOLUMN s_columns[3] = {MakeColumn(TCT_TEXT, TCK_EDIT, 0, 8),
                                             MakeColumn(TCT_LONG, TCK_EDIT, 8, 4),
                                             MakeColumn(TCT_CHECKTOGGLE, TCK_EDIT, 12, 2)};
    return s_columns;
}

// A real top-level table window, configured, shown and given the focus, so that key events take
// the same route as a user's typing. The table starts empty, which puts the cursor on the append
// row in column 0.
struct Window {
    Window()
    {
        table.reset(qobject_cast<TableWindow*>(TableCreateWindow("Kestrine-Table", nullptr, 1001)));
        EXPECT_NE(table, nullptr);
        table->resize(500, 300);
        TABLECONFIG config = MakeConfig(TCF_EDITABLE, 50);
        config.flags2 = TCF2_ROWSELECT;
        config.recordSize = sizeof(WidgetRecord);
        config.columnCount = 3;
        config.columns = WidgetColumns();
        EXPECT_EQ(table->send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
        table->show();
        // Qt reports a focus widget only within the active window, so the window is activated
        // before the focus is set. Without this, focus() could return null and the key clicks
        // would have no target.
        QApplication::setActiveWindow(table.get());
        table->setFocus();
    }
    // Asked anew for each key, because Tab and the cursor keys hand the focus from one editor to
    // another or back to the table.
    QWidget* focus() const { return QApplication::focusWidget(); }
    QLineEdit* editor(int column) const
    {
        // Editors are found by object name, 200 plus the column number. A column without an editor
        // gives null, which the first test uses to show that check cells have none.
        return table->findChild<QLineEdit*>(QString::number(200 + column));
    }
    WidgetRecord read(std::int32_t row) const
    {
        WidgetRecord record{};
        TABLEPARAM p{0, row, 0, &record};
        EXPECT_EQ(table->send(TM_READREC, 0, LPARAM(&p)), TR_DONE);
        return record;
    }
    std::int32_t rows() const
    {
        // Starts at -1, so a message that fails to write the count cannot pass for an empty table.
        std::int32_t n = -1;
        table->send(TM_GETRECCOUNT, 0, LPARAM(&n));
        return n;
    }
    TABLEPARAM cursor() const
    {
        TABLEPARAM p{};
        table->send(TM_GETCURCELL, 0, LPARAM(&p));
        return p;
    }
    // Types a row into the append row: a name, Tab, a number, then Down stores it.
    void addRow(const char* name, const char* value)
    {
        // Expects the cursor on the append row in column 0. Each key goes to whichever widget has
        // the focus at that moment, so the number lands in the second editor after Tab.
        QTest::keyClicks(focus(), name);
        QTest::keyClick(focus(), Qt::Key_Tab);
        QTest::keyClicks(focus(), value);
        QTest::keyClick(focus(), Qt::Key_Down);
        // Down keeps the cursor in the number column, so Home has to bring it back to the name
        // column before the next call can type a name.
        QTest::keyClick(focus(), Qt::Key_Home);
        QTest::keyClick(focus(), Qt::Key_Home); // the caret is at the start: to column 0
    }
    std::unique_ptr<TableWindow> table;
};

} // namespace

TEST(TableEditing, TypingTabbingAndCommittingTheAppendRow)
{
    NotificationLog::reset();
    Window w;
    // Stops the test here if an editor is missing, because the later checks call methods on it.
    ASSERT_NE(w.editor(0), nullptr);
    ASSERT_NE(w.editor(1), nullptr);
    EXPECT_EQ(w.editor(2), nullptr) << "check cells have no editor";
    EXPECT_EQ(w.focus(), w.editor(0)) << "the table passes its focus to the current editor";

    QTest::keyClicks(w.focus(), "ab");
    QTest::keyClick(w.focus(), Qt::Key_Tab);
    EXPECT_EQ(w.focus(), w.editor(1));
    QTest::keyClicks(w.focus(), "42");
    // The edits so far went into the append row, which is counted only once Down leaves it.
    EXPECT_EQ(w.rows(), 0) << "still the append row";
    QTest::keyClick(w.focus(), Qt::Key_Down);
    EXPECT_EQ(w.rows(), 1);
    EXPECT_STREQ(w.read(0).name, "ab");
    EXPECT_EQ(w.read(0).value, 42);
    EXPECT_EQ(w.cursor().row, 1) << "on the new append row";
    EXPECT_EQ(w.cursor().column, 1);

    // Every notification in order: two edits, the move to column 1 (whose editor selects all), two
    // edits, the stored row (the cursor moves along with it) and the move down.
    const std::vector<std::uint16_t> expected = {
        TN_CELLEDITED, TN_CELLEDITED, TN_CELLCHANGING, TN_CELLCHANGED,  TN_CELLEDITED,
        TN_CELLEDITED, TN_ADDNEWROW,  TN_CELLCHANGED,  TN_CELLCHANGING, TN_CELLCHANGED};
    EXPECT_EQ(NotificationLog::codes(), expected);

    QTest::keyClick(w.focus(), Qt::Key_Up);
    EXPECT_EQ(w.cursor().row, 0);
    // Moving up reloads the editor of column 1 from the stored record, replacing the empty text of
    // the append row.
    EXPECT_EQ(w.editor(1)->text(), "42");
    QTest::keyClick(w.focus(), Qt::Key_Home);
    EXPECT_EQ(w.cursor().column, 1) << "the first Home only moves the caret";
    QTest::keyClick(w.focus(), Qt::Key_Home);
    EXPECT_EQ(w.cursor().column, 0);
    // End is pressed twice for the same reason as Home: inside an editor the first press may be
    // used up by the caret. The second reaches the last column.
    QTest::keyClick(w.focus(), Qt::Key_End);
    QTest::keyClick(w.focus(), Qt::Key_End);
    EXPECT_EQ(w.cursor().column, 2);
    EXPECT_EQ(w.focus(), w.table.get()) << "a check cell keeps the focus on the table";

    NotificationLog::reset();
    // The check cell has no editor, so the table itself receives Space. Two presses take the field
    // from 0 to 1 and back, each with an edit and a click notification.
    QTest::keyClick(w.focus(), Qt::Key_Space);
    EXPECT_EQ(w.read(0).done, 1);
    QTest::keyClick(w.focus(), Qt::Key_Space);
    EXPECT_EQ(w.read(0).done, 0);
    EXPECT_EQ(NotificationLog::codes(),
              (std::vector<std::uint16_t>{TN_CELLEDITED, TN_BUTTONCLICK, TN_CELLEDITED, TN_BUTTONCLICK}));

    // The first Down moves from row 0 to the append row, row 1. The second finds nothing typed
    // there, so no row is stored and the cursor stays.
    QTest::keyClick(w.focus(), Qt::Key_Down);
    QTest::keyClick(w.focus(), Qt::Key_Down);
    EXPECT_EQ(w.cursor().row, 1) << "Down on an empty append row does nothing";
    QTest::keyClick(w.focus(), Qt::Key_PageUp);
    EXPECT_EQ(w.cursor().row, 0);
}

TEST(TableEditing, TabLeavesTheTableAtItsLastColumn)
{
    // The widgets are created in the order before, table, after, because Qt's default Tab order
    // follows creation order. The dialog is their parent and deletes them.
    QWidget dialog;
    auto* before = new QLineEdit(&dialog);
    auto* table = qobject_cast<TableWindow*>(TableCreateWindow("Kestrine-Table", &dialog, 1001));
    auto* after = new QLineEdit(&dialog);
    ASSERT_NE(table, nullptr);
    table->setGeometry(0, 30, 400, 200);
    TABLECONFIG config = MakeConfig(TCF_EDITABLE, 50);
    config.recordSize = sizeof(WidgetRecord);
    // Only the text and number columns are used, so the last visible column has an editor that can
    // hold the focus.
    config.columnCount = 2;
    config.columns = WidgetColumns();
    ASSERT_EQ(table->send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QWidget* first = table->findChild<QLineEdit*>("200");
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Tab);
    QWidget* second = table->findChild<QLineEdit*>("201");
    EXPECT_EQ(QApplication::focusWidget(), second);
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "from the last visible column Tab leaves";
    // Coming back with Shift+Tab enters at the second editor, since the table's cursor is still in
    // the column it was left from.
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), second);
    // The first Shift+Tab stays inside the table and moves to column 0. The next one, pressed
    // there, passes the focus on.
    QTest::keyClick(second, Qt::Key_Backtab);
    QTest::keyClick(first, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before) << "from the first visible column Shift+Tab leaves";
}

TEST(TableEditing, CopiesTwoRowsIntoAnotherTable)
{
    NotificationLog::reset();
    Window from;
    from.addRow("one", "1");
    from.addRow("two", "2");
    from.addRow("three", "3");
    ASSERT_EQ(from.rows(), 3);
    // Rows 0 and 2 are chosen with a gap between them, to show that copying takes the selected
    // rows and not a range: "two" must not turn up in the other table.
    const std::int32_t selected[] = {0, 2};
    ASSERT_EQ(from.table->send(TM_SETROWSELLIST, 2, LPARAM(selected)), TR_DONE);
    NotificationLog::reset();
    QTest::keyClick(from.focus(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(NotificationLog::log(), (std::vector<Notification>{{TN_COPYING, 0, 2}, {TN_COPIED, 0, 2}}));

    Window to;
    // The target has one stored row, so the two pasted records cover both an existing row and the
    // append row.
    to.addRow("x", "9");
    NotificationLog::reset();
    // Pasting starts at the cursor's row. From row 0, "one" replaces "x" and "three" goes into row
    // 1, the append row.
    QTest::keyClick(to.focus(), Qt::Key_Up);
    QTest::keyClick(to.focus(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(NotificationLog::codes(), (std::vector<std::uint16_t>{TN_CELLCHANGING, TN_CELLCHANGED,
                                                                    TN_CANPASTE, TN_CANPASTE, TN_PASTED}));
    EXPECT_EQ(to.rows(), 1) << "the second row went into the append row";
    EXPECT_STREQ(to.read(0).name, "one");
    // Row 1 can already be read although the count is still 1, because reading that row returns
    // the unstored append row.
    EXPECT_EQ(to.read(1).value, 3);
    EXPECT_EQ(to.editor(0)->text(), "one") << "the editor shows the pasted row";
    // The first Down only moves from row 0 to the filled append row. The second leaves it
    // downwards, and that stores it.
    QTest::keyClick(to.focus(), Qt::Key_Down);
    QTest::keyClick(to.focus(), Qt::Key_Down);
    EXPECT_EQ(to.rows(), 2) << "the pasted append row is stored like a typed one";
    EXPECT_STREQ(to.read(1).name, "three");
}
