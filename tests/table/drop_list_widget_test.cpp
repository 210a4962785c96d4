// The drop list of a list column in a configured editable table window: where it opens, the item it
// writes through to the record when picked with the keyboard or the mouse, and the keys it hands
// back to the table.
#include "table_test_support.h"

#include "table/kstable.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// ListColumns() restates this layout by hand as offset and size: name at 0, fruit at 8, value at
// 16. Change both together. A fruit has room for 7 characters, since strcpy adds the terminating
// zero.
struct ListRecord {
    char name[8];
    char fruit[8];
    std::int32_t value;
};

const TABLECOLUMN* ListColumns()
{
    // Static, so the returned pointer stays valid after the call.
    static const TABLECOLUMN s_columns[3] = {MakeColumn(TCT_TEXT, TCK_EDIT, 0, 8),
                                             MakeColumn(TCT_LISTTEXT, TCK_EDIT, 8, 8),
                                             MakeColumn(TCT_LONG, TCK_EDIT, 16, 4)};
    return s_columns;
}

// Two rows (fruits "banana" and "cherry"); the host fills the list of column 1 with three fruits.
struct ListWindow {
    ListWindow()
    {
        NotificationLog::reset();
        table.reset(qobject_cast<TableWindow*>(TableCreateWindow("Kestrine-Table", nullptr, 1001)));
        EXPECT_NE(table, nullptr);
        table->resize(500, 300);
        TABLECONFIG config = MakeConfig(TCF_EDITABLE, 50);
        config.recordSize = sizeof(ListRecord);
        config.columnCount = 3;
        config.columns = ListColumns();
        EXPECT_EQ(table->send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
        for (const char* fruit : {"banana", "cherry"}) {
            // Value-initialised, so name is empty and value is 0; just the fruit tells the two
            // rows apart.
            ListRecord record{};
            std::strcpy(record.fruit, fruit);
            TABLEPARAM p{0, 0, 0, &record};
            EXPECT_EQ(table->send(TM_ADDREC, 0, LPARAM(&p)), TR_DONE);
        }
        HWND child = nullptr;
        EXPECT_EQ(table->send(TM_GETCELLLIST, 1, LPARAM(&child)), TR_DONE);
        list = qobject_cast<QListWidget*>(child);
        EXPECT_NE(list, nullptr);
        if (list != nullptr)
            list->addItems({"apple", "banana", "cherry"});
        table->show();
        // setFocus() takes effect at once only in the active window, so activation has to come
        // first; otherwise focus() could not report the table's children.
        QApplication::setActiveWindow(table.get());
        table->setFocus();
        // Drops what the set-up itself logged, so that a test sees just the notifications of its
        // own steps.
        NotificationLog::reset();
    }
    void setCursor(std::int32_t row, int column)
    {
        TABLEPARAM p{std::int16_t(column), row, 0, nullptr};
        EXPECT_EQ(table->send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
    }
    TABLEPARAM cursor() const
    {
        TABLEPARAM p{};
        table->send(TM_GETCURCELL, 0, LPARAM(&p));
        return p;
    }
    // Fetches the row through the table's own message instead of looking at a widget, so a match
    // shows that a picked item reached the record.
    ListRecord read(std::int32_t row) const
    {
        ListRecord record{};
        TABLEPARAM p{0, row, 0, &record};
        EXPECT_EQ(table->send(TM_READREC, 0, LPARAM(&p)), TR_DONE);
        return record;
    }
    // Finds the child by object name, 200 + column: the editor of column 1 is "201". The result is
    // null when there is no such child.
    QLineEdit* editor(int column) const
    {
        return table->findChild<QLineEdit*>(QString::number(200 + column));
    }
    // The focused child's id ("201", "301"), or the table's own.
    QString focus() const
    {
        const QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w->objectName() : QString();
    }
    std::unique_ptr<TableWindow> table;
    QListWidget* list = nullptr;
};

} // namespace

// Runs one window through opening, a keyboard pick, a mouse pick and closing. Each step builds on
// the one before: row 1 goes from "cherry" to "banana" to "apple".
TEST(DropList, OpensUnderItsCellAndWritesThePickedItemThrough)
{
    ListWindow w;
    ASSERT_NE(w.list, nullptr);
    EXPECT_EQ(w.list->objectName(), "301");
    EXPECT_FALSE(w.list->isVisible()) << "the cursor starts in column 0";
    w.setCursor(1, 1);
    QLineEdit* editor = w.editor(1);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(w.list->isVisible());
    // The editor lies 2 pixels inside the cell (rows are editor height + 4 high); the list opens one
    // row lower, at the cell's left edge.
    EXPECT_EQ(w.list->x(), editor->x() - 2);
    EXPECT_EQ(w.list->y(), editor->y() - 2 + editor->height() + 4);
    EXPECT_EQ(w.list->currentItem()->text(), "cherry") << "the list shows the record's item";
    EXPECT_EQ(w.focus(), "201");

    QTest::keyClick(editor, Qt::Key_Tab);
    ASSERT_EQ(w.focus(), "301") << "Tab on a list column goes to its list first";
    // The log is compared as a whole further down, so anything left from the cursor move or Tab
    // would break the match.
    NotificationLog::reset();
    // The items stand as apple, banana, cherry, so one step up from "cherry" selects "banana". The
    // moved selection alone has to write through, with no confirming key.
    QTest::keyClick(w.list, Qt::Key_Up);
    EXPECT_STREQ(w.read(1).fruit, "banana");
    EXPECT_EQ(editor->text(), "banana");
    EXPECT_EQ(NotificationLog::log(), (std::vector<Notification>{{TN_CELLEDITED, 1, 1}}))
        << "the editor's own text change is no second edit";

    NotificationLog::reset();
    // visualItemRect() answers in viewport coordinates, which is why the click goes to the
    // viewport and not to the list widget.
    const QRect apple = w.list->visualItemRect(w.list->item(0));
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, apple.center());
    EXPECT_STREQ(w.read(1).fruit, "apple");
    EXPECT_EQ(editor->text(), "apple");
    EXPECT_EQ(NotificationLog::log(), (std::vector<Notification>{{TN_CELLEDITED, 1, 1}}));
    EXPECT_STREQ(w.read(0).fruit, "banana") << "other rows stay";

    w.setCursor(1, 2);
    EXPECT_FALSE(w.list->isVisible()) << "the list closes when the cursor leaves its column";
    EXPECT_FALSE(editor->isVisible());
}

// Each case sends one key to the focused child and checks cursor row, cursor column and focus
// together. The column alone is not enough: in column 1 the focus may be in the editor ("201") or
// in the list ("301").
TEST(DropList, HandsTheTableItsKeys)
{
    struct Case {
        const char* name;
        int startColumn; // in row 0; column 1 starts with the focus in its list
        int key;
        Qt::KeyboardModifiers modifiers;
        std::int32_t wantRow;
        int wantColumn;
        const char* wantFocus;
    };
    // With two records the rows are 0 and 1, so a wanted row of 2 is the append row. The two Ctrl
    // keys that go there keep column 1 but leave the focus in the editor, not the list.
    const Case cases[] = {
        {"tabToTheNextColumn", 1, Qt::Key_Tab, {}, 0, 2, "202"},
        {"enterLikeTab", 1, Qt::Key_Return, {}, 0, 2, "202"},
        {"shiftTabBackToTheEditor", 1, Qt::Key_Backtab, Qt::ShiftModifier, 0, 1, "201"},
        {"shiftTabIntoAListColumnOpensItsList", 2, Qt::Key_Backtab, Qt::ShiftModifier, 0, 1, "301"},
        {"homeToTheFirstColumn", 1, Qt::Key_Home, {}, 0, 0, "200"},
        {"endToTheLastColumn", 1, Qt::Key_End, {}, 0, 2, "202"},
        {"ctrlEndToTheAppendRow", 1, Qt::Key_End, Qt::ControlModifier, 2, 1, "201"},
        {"ctrlPageDownToTheBottomRow", 1, Qt::Key_PageDown, Qt::ControlModifier, 2, 1, "201"},
        {"upMovesTheSelectionOnly", 1, Qt::Key_Up, {}, 0, 1, "301"},
        {"escapeIsSwallowed", 1, Qt::Key_Escape, {}, 0, 1, "301"},
        {"shiftInsertWithoutRowsIsSwallowed", 1, Qt::Key_Insert, Qt::ShiftModifier, 0, 1, "301"},
    };
    // The clipboard outlives a single test, and rows left on it would give the Shift+Insert case
    // something to paste.
    QApplication::clipboard()->clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so no case inherits the cursor, focus or records of the
        // last.
        ListWindow w;
        w.setCursor(0, c.startColumn);
        // Setting the cursor puts the focus in the editor; the first Tab moves it on into the
        // list.
        if (c.startColumn == 1)
            QTest::keyClick(w.editor(1), Qt::Key_Tab);
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        NotificationLog::reset();
        QTest::keyClick(from, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(w.cursor().row, c.wantRow);
        EXPECT_EQ(w.cursor().column, c.wantColumn);
        EXPECT_EQ(w.focus().toStdString(), c.wantFocus);
        // Checked for every case, though Shift+Insert is the one key here that could ask for a
        // paste.
        const std::vector<std::uint16_t> codes = NotificationLog::codes();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), TN_PASTED), 0);
    }
}
