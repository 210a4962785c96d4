// The Edit Text Fields dialog over the real table control: what the table holds when it opens,
// typing and the keys of the form, and OK refusing a date.
#include "dialogs/scripted_prompts.h"

#include "dialogs/box_text_table.h"
#include "dialogs/cboxtextdialog.h"

#include "model/intl_settings.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wtextlayout.h"
#include "table/kstable.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Fields 0 "Name" (text), 1 "Hired" (date/time), 2 a name of 25 characters (text).
class BoxTextDialogTest : public testing::Test {
protected:
    // Field 2 gets no text, so its cell starts empty. The date is set in its stored form, year
    // first with a 24-hour time, which differs from what the table shows.
    void SetUp() override
    {
        layout.addFields(1, FK_TEXT, ZONE_CENTER, GROUP_CENTER, false);
        layout.addFields(2, FK_DATE, ZONE_CENTER, GROUP_CENTER, false);
        layout.addFields(3, FK_TEXT, ZONE_CENTER, GROUP_CENTER, false);
        box.setLayout(&layout);
        box.setText(0, "Ada");
        box.setText(1, "199401312345");
    }
    // Called by each test itself instead of by SetUp, so that a test can change the box before the
    // form is built from it.
    void open()
    {
        form = std::make_unique<BoxTextForm>(box, names, DateRules{intl, 8, 0});
        dialog = std::make_unique<CBoxTextDialog>(*form, "Edit Text Fields", prompts);
        ASSERT_TRUE(dialog->isReady());
        dialog->show();
        // Keys are sent to the focus widget, and there is none until a window of the application
        // is active; hence the wait below.
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    TableWindow& table() { return *dialog->table(); }
    QLineEdit* editor() { return dialog->findChild<QLineEdit*>("201"); }
    TABLEPARAM cursor()
    {
        TABLEPARAM p{};
        table().send(TM_GETCURCELL, 0, LPARAM(&p));
        return p;
    }
    std::string cell(int column, int row)
    {
        char text[BoxTextRecord::TEXT_SIZE] = {};
        TABLEPARAM p{static_cast<std::int16_t>(column), row, 0, text};
        EXPECT_EQ(table().send(TM_READCELL, 0, LPARAM(&p)), TR_DONE);
        // The length is bounded by the size of the column's field, so the string ends there even
        // when no zero byte follows the text.
        return std::string(text, strnlen(text, column == 0 ? BoxTextRecord::NAME_SIZE : sizeof text));
    }
    void type(const QString& text) { QTest::keyClicks(editor(), text); }
    // Sends the key to whichever widget has the focus, unlike type(), which always writes to the
    // editor. That lets a test follow the focus out of the table and press a button with Return.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    const WIntlSettings intl;
    std::vector<std::string> names{"Name", "Hired", "ABCDEFGHIJKLMNOPQRSTUVWXY"};
    WLayout layout;
    WDiagElement box;
    ScriptedPrompts prompts;
    // Declared before the dialog, which is built over it: members are destroyed in reverse order,
    // so the dialog goes first.
    std::unique_ptr<BoxTextForm> form;
    std::unique_ptr<CBoxTextDialog> dialog;
};
} // namespace

// Checks the opening state through table messages and the object names of the child widgets. The
// stored 199401312345 must appear as 1/31/94 11:45 PM, and the name of 25 letters must stop at its
// 20th, T.
TEST_F(BoxTextDialogTest, OpensWithOneRowPerFieldAndTheCursorInTheFirstText)
{
    open();
    EXPECT_EQ(dialog->objectName(), "1000");
    EXPECT_EQ(dialog->windowTitle(), "Edit Text Fields");
    EXPECT_EQ(table().objectName(), "1001");
    std::int32_t rows = 0;
    table().send(TM_GETRECCOUNT, 0, LPARAM(&rows));
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cell(0, 0), "Name");
    EXPECT_EQ(cell(1, 0), "Ada");
    EXPECT_EQ(cell(1, 1), "1/31/94 11:45 PM") << "a date in its editing style";
    EXPECT_EQ(cell(0, 2), "ABCDEFGHIJKLMNOPQRST") << "a long name shows its first 20 characters";
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(cursor().column, 1);
    EXPECT_EQ(cursor().row, 0);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->maxLength(), 256);
    EXPECT_TRUE(editor()->hasFocus());
    auto* ok = dialog->findChild<QPushButton*>("1");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_NE(dialog->findChild<QPushButton*>("2"), nullptr);
    EXPECT_NE(dialog->findChild<QPushButton*>("100"), nullptr);
}

// Up and Down move between rows, nothing reaches the Field column, Enter is OK.
TEST_F(BoxTextDialogTest, TypedRowsAreReadBackByOkOnEnter)
{
    open();
    // Selecting first makes the typing replace "Ada"; row 2 is empty and needs no selection.
    editor()->selectAll();
    type("Bob");
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(cursor().row, 2);
    type("Carol");
    // The column is checked after each key, so a single one slipping into the Field column is
    // caught at once.
    for (Qt::Key k : {Qt::Key_Home, Qt::Key_Home, Qt::Key_Left}) {
        key(k);
        EXPECT_EQ(cursor().column, 1) << "the Field column refuses the cursor";
    }
    key(Qt::Key_Backtab);
    EXPECT_EQ(cursor().column, 1);
    // One and a half row heights down is the middle of the second band, below the heading. With a
    // font height of 16 a row is 20 high and the click lands at y = 30, between 20 and 40.
    const int rowHeight = QFontMetrics(table().font()).height() + 4;
    QTest::mouseClick(&table(), Qt::LeftButton, {}, QPoint(5, rowHeight * 3 / 2)); // the name of row 0
    EXPECT_EQ(cursor().column, 1);
    EXPECT_EQ(cursor().row, 2) << "a click on a name does not move the cursor";
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<QPushButton*>("1")) << "Tab leaves the table";
    // The OK button has the focus by now, so this Return goes to it and not to the editor.
    key(Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The untouched date comes back in its shown form; turning it into the stored form is left to
    // the form's store().
    const BoxTextForm::Cells expected{"Bob", "1/31/94 11:45 PM", "Carol"};
    EXPECT_EQ(dialog->cells(), expected);
}

// The typed text is still in the editor when Escape arrives. Empty cells show that cancelling
// collected nothing, neither the new text nor the old.
TEST_F(BoxTextDialogTest, EscapeCancelsWithoutReading)
{
    open();
    type("changed");
    key(Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->cells().empty());
}

// The cursor leaves the date row before OK is clicked, so finding it on row 1 afterwards proves
// that the refusal brought it back.
TEST_F(BoxTextDialogTest, RefusedDateKeepsTheFormOpenOnItsCell)
{
    open();
    key(Qt::Key_Down);
    editor()->selectAll();
    type("soon");
    key(Qt::Key_Up);
    dialog->findChild<QPushButton*>("1")->click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0],
              "The text of the field \"Hired\" is not a date or time.\n\nCorrect it, or clear the field.");
    EXPECT_TRUE(dialog->isVisible());
    // Rejected is also the result a dialog has before it closes, so only together with the
    // visibility check does this show that the form is still open.
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << "not closed";
    EXPECT_EQ(cursor().row, 1);
    EXPECT_EQ(cursor().column, 1);

    // The refused "soon" is replaced as a whole; the second OK must then succeed on the same open
    // form.
    editor()->selectAll();
    type("2/1/94 9:30");
    key(Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    form->store(box, dialog->cells());
    // The month comes first and an hour without AM or PM is taken as it stands: 2/1/94 9:30
    // becomes 1994, 02, 01, 09, 30.
    EXPECT_EQ(box.text(1), "199402010930");
}

// Calls the notification handler directly, without a window. Answer 3 refuses a move into column 0
// while it is still pending; once the cell has changed, the same column gets 0, as does a move
// into column 1.
TEST(BoxTextTable, NotificationsRefuseOnlyTheFieldColumn)
{
    TABLECELL old{1, 0, 0, 0};
    struct Case {
        const char* name;
        std::uint16_t code;
        std::int16_t column;
        std::uint32_t answer;
    };
    const Case cases[] = {
        {"intoFieldColumn", TN_CELLCHANGING, 0, 3},
        {"intoTextColumn", TN_CELLCHANGING, 1, 0},
        {"changedIntoFieldColumn", TN_CELLCHANGED, 0, 0},
        {"appendRow", TN_ADDNEWROW, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target lies in row 1 and the old cell in row 0, so every case changes the row, and
        // the column alone decides between the first two.
        TABLECELL target{c.column, 1, 0, 0};
        EXPECT_EQ(BoxTextNotify(nullptr, c.code, std::uintptr_t(&old), std::uintptr_t(&target), 0), c.answer);
    }
}

// More fields than one table takes: the table refuses its configuration and the form does not open.
TEST(BoxTextTable, TooManyFieldsAreRefused)
{
    const WIntlSettings intl;
    const std::vector<std::string> names(13107, "F");
    WDiagElement box;
    const BoxTextForm form(box, names, DateRules{intl, 8, 0});
    ScriptedPrompts prompts;
    CBoxTextDialog dialog(form, "Edit Text Fields", prompts);
    // The constructor returns normally even when the table refuses, so isReady() has to be asked
    // before the dialog is shown, as open() does.
    EXPECT_FALSE(dialog.isReady());
}

// A text of 600 characters from a file shows its first 256; an OK that changed another row keeps
// all of it.
TEST_F(BoxTextDialogTest, LongTextSurvivesAnOkThatChangedAnotherRow)
{
    // Two letters make the cut visible: the first 256 characters are all x, and the 344 y can
    // survive only if the full text is kept.
    const std::string long600 = std::string(256, 'x') + std::string(344, 'y');
    box.setText(0, long600);
    open();
    EXPECT_EQ(cell(1, 0), std::string(256, 'x'));
    // Two steps pass the date row and reach the empty row 2, leaving the long text unedited.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    type("added");
    key(Qt::Key_Return);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    form->store(box, dialog->cells());
    // Had store() written back what the cell showed, only the 256 x would be left here.
    EXPECT_EQ(box.text(0), long600);
    EXPECT_EQ(box.text(2), "added");
}
