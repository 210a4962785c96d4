// The validation edit as a control on its own: created by class name, formatted by message, typed
// into with the keyboard and pasted into from the clipboard.
#include "table/kstable.h"
#include "table/validate_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A null format skips FVM_SETFORMAT and leaves a plain edit. If creation fails the result is
// empty, so callers assert on it first.
std::unique_ptr<TableValidateEdit> CreateEdit(const char* format)
{
    auto* edit = qobject_cast<TableValidateEdit*>(TableCreateWindow("Kestrine-TableValidate", nullptr, 7));
    EXPECT_NE(edit, nullptr);
    if (edit != nullptr && format != nullptr) {
        EXPECT_EQ(edit->send(FVM_SETFORMAT, 0, LPARAM(format)), TR_DONE);
    }
    return std::unique_ptr<TableValidateEdit>(edit);
}

std::string Input(TableValidateEdit& edit)
{
    char buffer[100] = {};
    EXPECT_EQ(edit.send(FVM_GETINPUT, sizeof buffer, LPARAM(buffer)), TR_DONE);
    // The conversion to std::string copies the characters before the local buffer goes away.
    return buffer;
}

} // namespace

TEST(TableValidateEdit, TypingGoesThroughTheFormat)
{
    auto edit = CreateEdit("(###) ###-####");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "(___) ___-____");
    // Ten digits and four literals, the two brackets, the space and the hyphen, make 14.
    EXPECT_EQ(edit->maxLength(), 14);
    // Connected after the format is set, so that the count covers typing alone.
    QSignalSpy changes(edit.get(), &QLineEdit::textChanged);
    edit->setCursorPosition(0);
    // The caret starts on the bracket, and the first digit goes behind it to position 1. The
    // refused letter does not move the caret, so the 2 lands at position 3 and the caret ends at
    // 4.
    QTest::keyClicks(edit.get(), "01x2");
    EXPECT_EQ(edit->text(), "(012) ___-____") << "the letter is refused";
    EXPECT_EQ(changes.count(), 3) << "one change per accepted character";
    EXPECT_EQ(edit->cursorPosition(), 4);
    QTest::keyClicks(edit.get(), "3456789");
    EXPECT_EQ(edit->text(), "(012) 345-6789");
    EXPECT_EQ(Input(*edit), "0123456789");

    QTest::keyClick(edit.get(), Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "(012) 345-678_");
    edit->setCursorPosition(1);
    // Removes the 0 at position 1. The remaining digits 12345678 close up across the bracket, the
    // space and the hyphen, which keep their places.
    QTest::keyClick(edit.get(), Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "(123) 456-78__") << "the rest moves left over the literals";

    QTest::keyClick(edit.get(), Qt::Key_Insert); // overwrite mode
    edit->setCursorPosition(1);
    // In overwrite mode the 9 replaces the 1 and the digits behind it do not shift.
    QTest::keyClicks(edit.get(), "9");
    EXPECT_EQ(edit->text(), "(923) 456-78__");
}

TEST(TableValidateEdit, PasteAndCutGoThroughTheFormat)
{
    auto edit = CreateEdit("##.##.####");
    ASSERT_NE(edit, nullptr);
    QApplication::clipboard()->setText("0703");
    edit->setCursorPosition(0);
    QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
    // The clipboard holds digits without dots; the paste spreads them over the input positions and
    // leaves the caret behind the 3.
    EXPECT_EQ(edit->text(), "07.03.____");
    EXPECT_EQ(edit->cursorPosition(), 5);

    QApplication::clipboard()->setText("19x5");
    // The refused paste must also leave the caret at 5, because the next paste continues from
    // there.
    QTest::keyClick(edit.get(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), "07.03.____") << "text that does not fit is refused whole";
    QApplication::clipboard()->setText("199512");
    QTest::keyClick(edit.get(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), "07.03.1995") << "what lies beyond the last position is dropped";

    // The selection covers the 0, the 7 and the first dot. The clipboard receives the text as
    // shown, dot included, while the format loses just the two digits and the remaining 031995
    // moves left.
    edit->setSelection(0, 3);
    QTest::keyClick(edit.get(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "07.");
    EXPECT_EQ(edit->text(), "03.19.95__");
}

TEST(TableValidateEdit, MessagesSetTextInputAndFormat)
{
    auto edit = CreateEdit(nullptr);
    ASSERT_NE(edit, nullptr);
    std::int16_t count = 0;
    EXPECT_EQ(edit->send(FVM_GETINPUTCOUNT, 0, LPARAM(&count)), TR_INVALID) << "no format: a plain edit";
    EXPECT_EQ(edit->send(WM_SETTEXT, 0, LPARAM("free text")), TR_DONE);
    EXPECT_EQ(edit->text(), "free text");
    QTest::keyClicks(edit.get(), "!");
    EXPECT_EQ(edit->text(), "free text!");

    // Setting a format discards the free text and shows the empty template.
    EXPECT_EQ(edit->send(FVM_SETFORMAT, 0, LPARAM("!!-##")), TR_DONE);
    EXPECT_EQ(edit->text(), "__-__");
    // The letters are converted to upper case, the hyphen is passed over and the 1 is taken. The x
    // does not fit a digit position and ends the assignment, but the message still reports
    // success.
    EXPECT_EQ(edit->send(WM_SETTEXT, 0, LPARAM("ab-1x")), TR_DONE);
    EXPECT_EQ(edit->text(), "AB-1_");
    EXPECT_EQ(edit->send(FVM_SETINPUT, 0, LPARAM("cd42")), TR_DONE);
    EXPECT_EQ(edit->text(), "CD-42");
    EXPECT_EQ(edit->cursorPosition(), 0);
    // The 4 meets a letter position, so the whole input is refused. The count of 4 below shows
    // that the earlier input is still there.
    EXPECT_EQ(edit->send(FVM_SETINPUT, 0, LPARAM("c4")), kstable::FVR_NOMATCH);
    EXPECT_EQ(edit->send(FVM_GETINPUTCOUNT, 0, LPARAM(&count)), TR_DONE);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(edit->send(FVM_SETFORMAT, 0, LPARAM("")), TR_DONE);
    EXPECT_EQ(edit->send(FVM_GETINPUTCOUNT, 0, LPARAM(&count)), TR_INVALID) << "the format is removed";
}
