// A host's view of the library: install, create a table window by class name, drive it with
// messages and watch what comes back through the callback.
#include "table_test_support.h"

#include "table/kstable.h"

#include <QScrollBar>
#include <QSizeGrip>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// Its address serves as a non-null instance for TABLEINSTALL; the value is not read here.
const int s_hostInstance = 0;

// Needs at least one install count, otherwise creation fails. A failure is recorded but the test
// goes on with an empty pointer, so callers assert on the result before using it.
std::unique_ptr<TableWindow> CreateTable()
{
    HWND window = TableCreateWindow("Kestrine-Table", nullptr, 1001);
    auto* table = qobject_cast<TableWindow*>(window);
    EXPECT_NE(table, nullptr);
    if (table != nullptr)
        table->resize(400, 300);
    return std::unique_ptr<TableWindow>(table);
}

// Packs the row arguments into a TABLEPARAM that lives just for the duration of the send. The
// value carries the target row for TM_MOVEREC, and data points to the record buffer for
// TM_READREC.
LRESULT RowMessage(TableWindow& table, UINT message, std::int32_t row, std::int32_t value = 0,
                   void* data = nullptr)
{
    TABLEPARAM p{0, row, value, data};
    return table.send(message, 0, LPARAM(&p));
}

std::int32_t Count(TableWindow& table, UINT message)
{
    // Starts at -1 so that a message which reports success without writing a number is not
    // mistaken for a count of zero.
    std::int32_t n = -1;
    EXPECT_EQ(table.send(message, 0, LPARAM(&n)), TR_DONE);
    return n;
}

} // namespace

TEST(TableWindow, ClassRegistryCreatesTablesWithTheirChildren)
{
    auto table = CreateTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->objectName(), "1001");
    // Child controls are found by their numeric id, which is stored as the object name in decimal.
    for (int id : {TID_VSCROLL, TID_HSCROLL, TID_VSCROLLLOWER, TID_HSCROLLRIGHT})
        EXPECT_NE(table->findChild<QScrollBar*>(QString::number(id)), nullptr) << id;
    auto* sizeBox = table->findChild<QSizeGrip*>(QString::number(TID_SIZEBOX));
    ASSERT_NE(sizeBox, nullptr);
    EXPECT_FALSE(sizeBox->isEnabled());
    EXPECT_EQ(table->findChild<QScrollBar*>("103")->height(), 0) << "no row split";

    EXPECT_EQ(TableCreateWindow("Kestrine-Nothing", nullptr, 1), nullptr);
    std::unique_ptr<QWidget> validate(TableCreateWindow("Kestrine-TableValidate", nullptr, 7));
    ASSERT_NE(validate, nullptr);
    EXPECT_EQ(validate->objectName(), "7");

    // The size grip exists from the start but stays disabled until a configuration with
    // TCF_SIZEBOX arrives.
    TABLECONFIG config = MakeConfig(TCF_SIZEBOX, 10);
    ASSERT_EQ(table->send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
    EXPECT_TRUE(sizeBox->isEnabled());
}

// Follows the count through the test: 1 at the start, 2 and 3 after the two installs, 1 after two
// uninstalls, 0 after the third, and 1 again after the last install. The steps depend on that
// starting value, so an unbalanced install elsewhere in the process would upset them.
TEST(TableWindow, InstallCountDecidesWhetherTablesCanBeMade)
{
    // The library installed itself when it was loaded: one count.
    EXPECT_EQ(TABLEINSTALL(&s_hostInstance, nullptr), 0);
    EXPECT_EQ(TABLEINSTALL(nullptr, nullptr), 3) << "no instance: fails, but counts";
    TABLEUNINSTALL();
    TABLEUNINSTALL();
    // Creating and deleting a window does not use up the count, since the next creation still
    // succeeds.
    delete TableCreateWindow("Kestrine-Table", nullptr, 1);
    std::unique_ptr<QWidget> still(TableCreateWindow("Kestrine-Table", nullptr, 1));
    EXPECT_NE(still, nullptr) << "one count is left";
    TABLEUNINSTALL();
    EXPECT_EQ(TableCreateWindow("Kestrine-Table", nullptr, 1), nullptr) << "not installed";
    // Also puts the count back to the one it had on entry, which tests running later in the same
    // process need to create tables.
    EXPECT_EQ(TABLEINSTALL(&s_hostInstance, nullptr), 0) << "installing again after a full uninstall";
    std::unique_ptr<QWidget> table(TableCreateWindow("Kestrine-Table", nullptr, 1));
    EXPECT_NE(table, nullptr);
}

TEST(TableWindow, UnconfiguredAndBadConfigurationsAnswerFour)
{
    auto table = CreateTable();
    std::int32_t n = 0;
    // These messages include reads, changes and a plain window message, to show that the refusal
    // does not depend on the kind of request.
    for (UINT message : {TM_GETRECCOUNT, TM_GETCONFIG, TM_ADDREC, TM_DELETEALL, UINT(WM_SETREDRAW)})
        EXPECT_EQ(table->send(message, 0, LPARAM(&n)), TR_INVALID) << message;
    EXPECT_EQ(table->send(TM_CONFIGURE, 0, 0), TR_INVALID);
    TABLECONFIG config = MakeConfig(0, 10);
    // The single column has a type the table does not accept, while the rest of the configuration
    // stays as MakeConfig built it.
    TABLECOLUMN bad = MakeColumn(99, TCK_DISPLAY, 0, 4);
    config.columns = &bad;
    config.columnCount = 1;
    EXPECT_EQ(table->send(TM_CONFIGURE, 0, LPARAM(&config)), TR_INVALID);
    // A refused configuration must not leave the table half set up, so it still answers as it did
    // before the attempt.
    EXPECT_EQ(table->send(TM_GETRECCOUNT, 0, LPARAM(&n)), TR_INVALID) << "still unconfigured";
    // Rebuilt from scratch because columns and columnCount still describe the bad column. The same
    // table then accepts a good configuration after two refusals.
    config = MakeConfig(0, 10);
    EXPECT_EQ(table->send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
}

// Runs the same changes on the table and on a plain vector of values, then compares the two row by
// row.
TEST(TableWindow, TenThousandRowsThroughMessages)
{
    NotificationLog::reset();
    std::vector<Notification> destroyed;
    // Declared outside the inner block because the reply function writes to it while the table is
    // being destroyed at the end of that block.
    HWND seen = nullptr;
    {
        auto table = CreateTable();
        NotificationLog::answer() = [&](HWND window, std::uint16_t, std::uintptr_t, std::uintptr_t) {
            seen = window;
            return 0u;
        };
        TABLECONFIG config = MakeConfig(TCF_EDITABLE | TCF_CURSORFOLLOWSSCROLL, 13000);
        ASSERT_EQ(table->send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
        std::vector<std::int32_t> model;
        for (std::int32_t i = 0; i < 10000; ++i) {
            TestRecord r = MakeRecord(i);
            TABLEPARAM p{0, 0, 0, &r};
            ASSERT_EQ(table->send(TM_ADDREC, 0, LPARAM(&p)), TR_DONE);
            model.push_back(i);
        }
        // The fixed seed makes mt19937 give the same sequence on every run, so a failing step can
        // be reproduced.
        std::mt19937 random(7);
        for (int step = 0; step < 300; ++step) {
            const auto size = std::int32_t(model.size());
            const std::int32_t from = std::int32_t(random() % size);
            const std::int32_t to = std::int32_t(random() % size);
            // Steps divisible by three delete and the others move: 100 deletions and 200 moves
            // leave 9900 of the 10000 rows.
            if (step % 3 == 0) {
                ASSERT_EQ(RowMessage(*table, TM_DELETEREC, from), TR_DONE);
                model.erase(model.begin() + from);
            } else {
                ASSERT_EQ(RowMessage(*table, TM_MOVEREC, from, to), TR_DONE);
                // The target row counts positions after the record has been taken out. Moving row
                // 2 to 5 puts it at index 5 and shifts the old rows 3 to 5 up to 2 to 4, so the
                // model erases first and inserts afterwards.
                const std::int32_t moved = model[std::size_t(from)];
                model.erase(model.begin() + from);
                model.insert(model.begin() + to, moved);
            }
        }
        // The row count itself is the first number out of range, both as a source and as a target.
        EXPECT_EQ(RowMessage(*table, TM_DELETEREC, std::int32_t(model.size())), TR_ROWRANGE);
        EXPECT_EQ(RowMessage(*table, TM_MOVEREC, 0, std::int32_t(model.size())), TR_ROWRANGE);
        ASSERT_EQ(Count(*table, TM_GETRECCOUNT), std::int32_t(model.size()));
        // Without TCF_VIRTUAL the table holds all its records, so the cache count equals the
        // record count and the cache starts at row 0.
        EXPECT_EQ(Count(*table, TM_GETCACHECOUNT), std::int32_t(model.size()));
        EXPECT_EQ(Count(*table, TM_GETCACHEFIRST), 0);
        for (std::int32_t row = 0; row < std::int32_t(model.size()); ++row) {
            TestRecord r{};
            ASSERT_EQ(RowMessage(*table, TM_READREC, row, 0, &r), TR_DONE);
            ASSERT_EQ(r.value, model[std::size_t(row)]) << "row " << row;
            ASSERT_STREQ(r.name, MakeRecord(model[std::size_t(row)]).name);
        }
        EXPECT_TRUE(NotificationLog::log().empty()) << "a host that drives by messages hears nothing";
    }
    // The log was empty just before the block closed, so this single entry comes from the
    // destruction of the table.
    EXPECT_EQ(NotificationLog::log(), (std::vector<Notification>{{TN_DESTROY, 0, 0}}));
    EXPECT_NE(seen, nullptr) << "the callback names the table";
}

TEST(TableWindow, VirtualScrollNotifiesInOrderAndNeverNests)
{
    auto table = CreateTable();
    table->resize(400, 20 + 16 + 10 * 24);
    // Clears the reply function as well as the log, since an earlier test may have left one
    // behind, and does so before the configuration connects this table to the callback.
    NotificationLog::reset();
    // Room for 200 of 5000 records, so the table has to fetch as it scrolls and cannot hold every
    // row.
    TABLECONFIG config = MakeVirtualConfig(200, 5000);
    ASSERT_EQ(table->send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
    for (const Notification& n : NotificationLog::log())
        EXPECT_EQ(n.code, TN_FETCHREC) << "configuring sends fetches only";
    const std::int32_t heldAfterConfigure = Count(*table, TM_GETCACHECOUNT);
    EXPECT_GT(heldAfterConfigure, 0);

    // Inside TN_VSCROLLING the host moves the cursor far away: the table fetches the rows (fetches
    // are always sent) but reports nothing else from inside the notification.
    NotificationLog::log().clear();
    TableWindow* window = table.get();
    NotificationLog::answer() = [window](HWND, std::uint16_t code, std::uintptr_t, std::uintptr_t) {
        if (code == TN_VSCROLLING) {
            // The cursor message is sent while the table is still inside its own scroll handling,
            // which is the nesting under test.
            TABLEPARAM p{0, 3000, 0, nullptr};
            EXPECT_EQ(window->send(TM_SETCURCELL, 0, LPARAM(&p)), TR_DONE);
        }
        return 0u;
    };
    window->send(WM_VSCROLL, SB_PAGEDOWN, 0);
    const std::vector<std::uint16_t> codes = NotificationLog::codes();
    // Three entries at least means that one or more fetches lie between the opening and the
    // closing notification.
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), TN_VSCROLLING);
    EXPECT_EQ(codes.back(), TN_VSCROLLED);
    for (std::size_t i = 1; i + 1 < codes.size(); ++i)
        EXPECT_EQ(codes[i], TN_FETCHREC) << "no cursor or scroll notification from inside the host";
    std::int32_t top = -1;
    ASSERT_EQ(window->send(TM_GETVSCROLLPOS, 0, LPARAM(&top)), TR_DONE);
    // The view started at row 0, so the top row after one page down is also the page size. The
    // checks below use it as their unit.
    const std::int32_t page = top;
    EXPECT_GT(page, 0);
    TABLEPARAM cursor{};
    ASSERT_EQ(window->send(TM_GETCURCELL, 0, LPARAM(&cursor)), TR_DONE);
    // The cursor set from inside the callback stays at 3000 although the scroll itself went on to
    // the next page.
    EXPECT_EQ(cursor.row, 3000);

    // Refusing TN_VSCROLLING keeps the top row.
    NotificationLog::answer() = [](HWND, std::uint16_t code, std::uintptr_t, std::uintptr_t) {
        // Other codes get 0, so the callback still fills records when TN_FETCHREC arrives.
        return code == TN_VSCROLLING ? 1u : 0u;
    };
    window->send(WM_VSCROLL, SB_PAGEDOWN, 0);
    ASSERT_EQ(window->send(TM_GETVSCROLLPOS, 0, LPARAM(&top)), TR_DONE);
    EXPECT_EQ(top, page);

    // A scroll-bar click goes the same way as the message.
    NotificationLog::reset();
    auto* bar = table->findChild<QScrollBar*>("100");
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The refused scroll left the top at one page, so this click leads to two.
    EXPECT_EQ(bar->value(), 2 * page);
    EXPECT_EQ(NotificationLog::codes().front(), TN_VSCROLLING);
    for (std::int32_t row = 2 * page; row < 2 * page + 10; ++row) {
        TestRecord r{};
        ASSERT_EQ(RowMessage(*table, TM_READREC, row, 0, &r), TR_DONE) << "visible rows are held";
        EXPECT_EQ(r.value, row);
    }
    TestRecord r{};
    // Row 4999 is the last valid row of 5000, so the refusal is about the cache and not the range.
    // Reading and moving such a row give different codes.
    EXPECT_EQ(RowMessage(*table, TM_READREC, 4999, 0, &r), TR_INVALID) << "far rows are not held";
    EXPECT_EQ(RowMessage(*table, TM_MOVEREC, 4999, 0), TR_NOTHELD);
}
