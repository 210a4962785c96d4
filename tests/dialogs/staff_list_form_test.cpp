// The Import Staff List form: the guessed key columns, changing them, the field of each column, the
// summary before OK, and the dialog's controls showing the form.
#include "dialogs/cstafflistdialog.h"
#include "dialogs/staff_list_form.h"

#include "persist/archive_bytes.h"
#include "persist/staff_import.h"
#include "persist/text_stream.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <span>
#include <string_view>

namespace {

StaffTable Read(std::string_view text)
{
    // The source views the bytes of the text, so the text must stay alive until ReadStaffTable has
    // finished.
    MemorySource source(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    TextReader reader(source, TextEncoding::Windows1252);
    return ReadStaffTable(reader);
}

const std::vector<std::string> FIELDS = {"Name", "Position"};
// Ann has no manager and Cid names 7, an id no line has, so both stand at the top and Bob goes
// below Ann: two top-level boxes and one problem.
constexpr std::string_view LIST = "Staff No,Name,Role,Site,Reports To\n"
                                  "1,Ann,Director,Oslo,\n2,Bob,Clerk,Oslo,1\n3,Cid,Clerk,Bergen,7\n";

} // namespace

TEST(StaffListForm, GuessesThenFollowsTheChoices)
{
    const StaffTable table = Read(LIST);
    StaffListForm form(table, FIELDS);
    EXPECT_EQ(form.idColumn(), 0u);
    EXPECT_EQ(form.managerColumn(), 4u);
    EXPECT_TRUE(form.canAccept());
    EXPECT_EQ(form.summary(), "3 people in 2 top-level boxes; 1 problem");
    // The id and manager columns fill no field. Name goes to field 0, Role is matched to Position
    // (1) although the words differ, and Site matches nothing, so it gets a new field.
    EXPECT_EQ(form.columnFields(), (std::vector<std::size_t>{STAFF_SKIP, 0, 1, STAFF_NEW_FIELD, STAFF_SKIP}));
    EXPECT_EQ(form.fieldChoice(3), 1u) << "(new field)";

    // Choice 0 is skip and choice 1 the new field, so a choice is not a field index.
    form.setFieldChoice(3, 0);
    EXPECT_EQ(form.columnFields()[3], STAFF_SKIP);
    form.setFieldChoice(3, 99);
    EXPECT_EQ(form.columnFields()[3], STAFF_SKIP) << "out of range is ignored";

    // The manager column taken away: no tree, OK disabled, and the reason shown.
    form.setManagerColumn(std::nullopt);
    EXPECT_FALSE(form.canAccept());
    EXPECT_TRUE(form.tree().places.empty());
    EXPECT_EQ(form.summary(), "Choose the column of each person's id and the column of their manager's id.");
    EXPECT_EQ(form.columnFields()[4], STAFF_NEW_FIELD) << "a column given back fills a field again";
    // Column 0 is already the id column.
    form.setManagerColumn(0);
    EXPECT_EQ(form.summary(), "The id and the manager must be different columns.");
    // Going back to the guessed column brings back the first summary, so the earlier refusals
    // leave nothing behind.
    form.setManagerColumn(4);
    EXPECT_EQ(form.summary(), "3 people in 2 top-level boxes; 1 problem");
}

TEST(StaffListForm, AListWithoutPeopleCannotBeImported)
{
    // The blank line after the header does not count as a person.
    const StaffTable table = Read("id,manager\n\n");
    const StaffListForm form(table, FIELDS);
    EXPECT_FALSE(form.canAccept());
    EXPECT_EQ(form.summary(),
              "The file holds no people: a header line and at least one line below it are needed.");
}

TEST(CStaffListDialog, ShowsTheFormAndForwardsChoices)
{
    const StaffTable table = Read(LIST);
    CStaffListDialog dialog(table, FIELDS);
    // Each control's object name is its id in decimal, so a test can find it without access to the
    // dialog's members.
    auto* id = dialog.findChild<QComboBox*>(QString::number(IDC_STAFF_ID));
    auto* manager = dialog.findChild<QComboBox*>(QString::number(IDC_STAFF_MANAGER));
    auto* summary = dialog.findChild<QLabel*>(QString::number(IDC_STAFF_SUMMARY));
    auto* problems = dialog.findChild<QListWidget*>(QString::number(IDC_STAFF_PROBLEMS));
    auto* ok = dialog.findChild<QPushButton*>("1");
    // findChild gives null for a name it does not find; stop here before the pointers are used.
    ASSERT_TRUE(id && manager && summary && problems && ok);
    EXPECT_EQ(id->currentText(), "Staff No");
    EXPECT_EQ(manager->currentText(), "Reports To");
    EXPECT_EQ(summary->text(), "3 people in 2 top-level boxes; 1 problem");
    ASSERT_EQ(problems->count(), 1);
    EXPECT_EQ(problems->item(0)->text(),
              "Line 4 names the manager 7, who is not in the list; this person is put at the top.");
    EXPECT_TRUE(ok->isEnabled());
    // The field boxes are numbered by column from IDC_STAFF_FIELD_FIRST, so + 2 is the Role
    // column.
    auto* role = dialog.findChild<QComboBox*>(QString::number(IDC_STAFF_FIELD_FIRST + 2));
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->currentText(), "Position");
    EXPECT_FALSE(dialog.findChild<QComboBox*>(QString::number(IDC_STAFF_FIELD_FIRST))->isEnabled())
        << "the id column fills no field";

    // The list gets its real width only once the dialog is shown and laid out, and the wrapping
    // checked below depends on that width.
    dialog.show();
    const QRect shown = problems->visualItemRect(problems->item(0));
    // Measures the text wrapped to the list's width, in a rectangle tall enough not to limit it;
    // the row must be at least that high.
    const QRect needed = problems->fontMetrics().boundingRect(
        QRect(0, 0, problems->viewport()->width(), 10000), Qt::TextWordWrap, problems->item(0)->text());
    EXPECT_LE(shown.right(), problems->viewport()->width()) << "the problem stays inside the list";
    EXPECT_GE(shown.height(), needed.height()) << "every line of the problem is shown";

    manager->setCurrentIndex(0);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // by hand. Entry 0 stands for no column, which leaves the form without a manager column and
    // disables OK.
    emit manager->activated(0);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(dialog.form().managerColumn());
    role->setCurrentIndex(0);
    emit role->activated(0);
    EXPECT_EQ(dialog.form().columnFields()[2], STAFF_SKIP);
}
