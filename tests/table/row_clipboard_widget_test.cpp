// Rows copied from a virtual table window (its rows fetched through TN_FETCHREC) and pasted through
// the system clipboard into other table windows: an ordinary and a virtual editable table take
// them, a full table and one with another record layout refuse them and keep their rows.
#include "table_test_support.h"

#include "table/kstable.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr const char* kRowFormat = "application/x-kstable-row-format";

// Builds a real window, so messages, focus and keys go through the widget itself. Added rows hold
// 100, 101 and so on, values apart from the 3 and 7 that get pasted; a virtual table passes rows =
// 0. The window is shown, activated and focused at the end because the key clicks and the focus
// check depend on it.
std::unique_ptr<TableWindow> MakeTable(const TABLECONFIG& config, std::int32_t rows)
{
    std::unique_ptr<TableWindow> table(
        qobject_cast<TableWindow*>(TableCreateWindow("Kestrine-Table", nullptr, 1001)));
    EXPECT_NE(table, nullptr);
    table->resize(400, 300);
    EXPECT_EQ(table->send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
    for (std::int32_t r = 0; r < rows; ++r) {
        TestRecord record = MakeRecord(100 + r);
        TABLEPARAM p{0, 0, 0, &record};
        EXPECT_EQ(table->send(TM_ADDREC, 0, LPARAM(&p)), TR_DONE);
    }
    table->show();
    QApplication::setActiveWindow(table.get());
    table->setFocus();
    return table;
}

// A failed read is reported but does not end the test, since ASSERT_ macros cannot stand in a
// function that returns a value; the caller then gets whatever the zeroed record holds.
TestRecord Read(TableWindow& table, std::int32_t row)
{
    TestRecord record{};
    TABLEPARAM p{0, row, 0, &record};
    EXPECT_EQ(table.send(TM_READREC, 0, LPARAM(&p)), TR_DONE);
    return record;
}

// The notifications other than the record window's fetches.
std::vector<Notification> Told()
{
    std::vector<Notification> out;
    for (const Notification& n : NotificationLog::log())
        if (n.code != TN_FETCHREC)
            out.push_back(n);
    return out;
}

QByteArray ClipboardRows()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr ? data->data(kRowFormat) : QByteArray();
}

// Holds up to 100 of 1000 rows. The flags are added with an OR so that those set by
// MakeVirtualConfig stay.
TABLECONFIG VirtualConfig(std::uint16_t flags)
{
    TABLECONFIG config = MakeVirtualConfig(100, 1000);
    config.flags |= flags;
    return config;
}

} // namespace

TEST(RowClipboardWindows, CopiesFromAVirtualTableIntoOthers)
{
    NotificationLog::reset();
    QApplication::clipboard()->clear();
    std::unique_ptr<TableWindow> from = MakeTable(VirtualConfig(0), 0);
    // Row 7 comes before row 3 here, so the pastes below, which expect 3 first, show that rows are
    // copied in table order and not in the order of the selection list.
    const std::int32_t selected[] = {7, 3};
    ASSERT_EQ(from->send(TM_SETROWSELLIST, 2, LPARAM(selected)), TR_DONE);
    NotificationLog::reset();
    QTest::keyClick(from.get(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Told(), (std::vector<Notification>{{TN_COPYING, 0, 2}, {TN_COPIED, 0, 2}}));
    const QByteArray copied = ClipboardRows();
    // 48 + 88 + 96 = 232 bytes. This is an ASSERT because the comparison after the refused copy
    // would prove nothing with an empty clipboard.
    ASSERT_EQ(copied.size(), 2 * (12 + 12) + 2 * 44 + 96);

    // Row 900 lies outside the record window: nothing is placed and TN_COPIED reports no rows.
    const std::int32_t farAway[] = {3, 900};
    ASSERT_EQ(from->send(TM_SETROWSELLIST, 2, LPARAM(farAway)), TR_DONE);
    NotificationLog::reset();
    QTest::keyClick(from.get(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Told(), (std::vector<Notification>{{TN_COPYING, 0, 2}, {TN_COPIED, 0, 0}}));
    // The message returns the reason, which the key press cannot.
    EXPECT_EQ(from->send(WM_COPY, 0, 0), TR_NOTHELD);
    EXPECT_EQ(ClipboardRows(), copied) << "the clipboard keeps the rows copied before";

    // The configuration holds just a pointer to these columns, so they must outlive the tables
    // made from it. Record size and column count are taken over from the plain table, so the
    // refusal has to come from the columns themselves.
    static const TABLECOLUMN s_otherLayout[2] = {MakeColumn(TCT_TEXT, TCK_EDIT, 0, 8),
                                                 MakeColumn(TCT_ULONG, TCK_DISPLAY, 8, 4)};
    TABLECONFIG plain = MakeConfig(TCF_EDITABLE, 50);
    TABLECONFIG full = MakeConfig(TCF_EDITABLE, 4);
    TABLECONFIG other = plain;
    other.columns = s_otherLayout;
    struct Case {
        const char* name;
        TABLECONFIG config;
        std::int32_t rows; // added (a virtual table fetches its own: row r holds r)
        std::int32_t cursor;
        bool pasted;
    };
    // In the full table the cursor is on row 3, the last of 4, so the second copied row would need
    // row 4. Neither row may be written then, not even the one that fits.
    const Case cases[] = {
        {"ordinaryTable", plain, 4, 1, true},
        {"virtualTable", VirtualConfig(TCF_EDITABLE), 0, 10, true},
        {"fullTableHasNoAppendRowToFill", full, 4, 3, false},
        {"otherRecordLayout", other, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TableWindow> to = MakeTable(c.config, c.rows);
        TABLEPARAM cell{0, c.cursor, 0, nullptr};
        ASSERT_EQ(to->send(TM_SETCURCELL, 0, LPARAM(&cell)), TR_DONE);
        // Setting the current cell puts a line edit on it, which takes the focus and so receives
        // the paste key first.
        auto* editor = to->findChild<QLineEdit*>("200");
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        const TestRecord before = Read(*to, c.cursor);
        const TestRecord next = Read(*to, c.cursor + 1);
        // -1 is neither answer, so a result that was not filled in fails.
        std::int16_t pasteable = -1;
        EXPECT_EQ(to->send(TM_CANPASTE, 0, LPARAM(&pasteable)), TR_DONE);
        EXPECT_EQ(pasteable, c.pasted ? 1 : 0);
        NotificationLog::reset();
        QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
        const std::vector<Notification> told = Told();
        const bool notified = std::count(told.begin(), told.end(), Notification{TN_PASTED, 2, c.cursor}) == 1;
        EXPECT_EQ(notified, c.pasted);
        EXPECT_EQ(Read(*to, c.cursor).value, c.pasted ? 3 : before.value) << "ascending: row 3 first";
        EXPECT_EQ(Read(*to, c.cursor + 1).value, c.pasted ? 7 : next.value);
        EXPECT_STREQ(Read(*to, c.cursor).name, c.pasted ? "r3" : before.name);
        EXPECT_EQ(editor->text().toStdString(), c.pasted ? "r3" : before.name)
            << "a refused paste pastes no text over the editor's selection";
        std::int32_t count = -1;
        to->send(TM_GETRECCOUNT, 0, LPARAM(&count));
        EXPECT_EQ(count, c.rows != 0 ? c.rows : 1000) << "a paste never adds rows";
    }
}
