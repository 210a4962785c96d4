// The Mark Boxes and Select Marked forms: three-state boxes over a mixed selection, and the masks OK
// hands back.
#include "dialogs/cmarkboxesdialog.h"
#include "dialogs/mark_boxes_form.h"

#include "model/wdiagelement.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {
// Gives the index of the control whose bit equals `bit` exactly, or -1 when there is none. The
// tests use it to name a control by its mark, so they do not depend on the order of the controls.
int IndexOf(std::uint16_t bit)
{
    for (int i = 0; i < MarkBoxesForm::CONTROL_COUNT; ++i) {
        if (MarkBoxesForm::Controls()[static_cast<std::size_t>(i)].bit == bit)
            return i;
    }
    return -1;
}
} // namespace

TEST(MarkBoxesForm, EveryMarkHasOneControl)
{
    // Joining the bits of all controls must give MK_ALL: a mark without a control would leave a
    // gap, and a bit outside the set would add one.
    std::uint16_t all = 0;
    for (const MarkBoxesForm::Control& c : MarkBoxesForm::Controls())
        all |= c.bit;
    EXPECT_EQ(all, MK_ALL);
}

TEST(MarkBoxesForm, OneBoxGivesTwoStatesAndAMixedSelectionAThird)
{
    // One box, an assistant: every mark decided.
    const MarkBoxesForm one({MK_ASSISTANT, static_cast<std::uint16_t>(MK_ALL & ~MK_ASSISTANT)});
    // A mark in either mask is already decided for the whole selection, so its box needs no third
    // state.
    for (int i = 0; i < MarkBoxesForm::CONTROL_COUNT; ++i)
        EXPECT_FALSE(one.isTriState(i)) << i;
    EXPECT_EQ(one.state(IndexOf(MK_ASSISTANT)), MarkBoxesForm::Check::Ticked);
    // With nothing touched, the result is the pair of masks the form was built from.
    EXPECT_EQ(one.result(), (MarkMasks{MK_ASSISTANT, static_cast<std::uint16_t>(MK_ALL & ~MK_ASSISTANT)}));

    // Two boxes, one assistant and one not, both invisible.
    MarkBoxesForm mixed({MK_INVISIBLE, static_cast<std::uint16_t>(MK_ALL & ~(MK_INVISIBLE | MK_ASSISTANT))});
    // The assistant bit is in neither mask, which is how a selection that disagrees about a mark
    // is described.
    const int assistant = IndexOf(MK_ASSISTANT);
    EXPECT_TRUE(mixed.isTriState(assistant));
    EXPECT_EQ(mixed.state(assistant), MarkBoxesForm::Check::Undecided);
    EXPECT_FALSE(mixed.result().set & MK_ASSISTANT) << "OK untouched leaves both boxes as they were";
    EXPECT_FALSE(mixed.result().clear & MK_ASSISTANT);
    // A decision moves the mark into one mask: ticked puts it in `set`, unticked in `clear`.
    mixed.setState(assistant, MarkBoxesForm::Check::Ticked);
    EXPECT_TRUE(mixed.result().set & MK_ASSISTANT) << "ticked: both become assistants";
    const int invisible = IndexOf(MK_INVISIBLE);
    mixed.setState(invisible, MarkBoxesForm::Check::Undecided);
    EXPECT_EQ(mixed.state(invisible), MarkBoxesForm::Check::Ticked)
        << "a two-state box refuses the third state";
}

TEST(MarkBoxesForm, SelectMarkedStartsUndecidedEverywhere)
{
    // Two empty masks decide no mark, so every control gets the third state.
    MarkBoxesForm form(MarkMasks{});
    for (int i = 0; i < MarkBoxesForm::CONTROL_COUNT; ++i) {
        EXPECT_TRUE(form.isTriState(i));
        EXPECT_EQ(form.state(i), MarkBoxesForm::Check::Undecided);
    }
    EXPECT_EQ(form.result(), MarkMasks{}) << "OK untouched selects every shown box";
    form.setState(IndexOf(MK_INVISIBLE), MarkBoxesForm::Check::Ticked);
    form.setState(IndexOf(MK_ASSISTANT), MarkBoxesForm::Check::Unticked);
    // The first mask holds the ticked marks and the second the unticked ones. Marks still
    // undecided appear in neither.
    EXPECT_EQ(form.result(), (MarkMasks{MK_INVISIBLE, MK_ASSISTANT}));
}

TEST(MarkBoxesDialog, ShowsTheFormAndReadsTheBoxesBack)
{
    // The same mixed selection as in the form test, now seen through the widgets. The second
    // argument picks the form: false for Mark Boxes, true for Select Marked.
    CMarkBoxesDialog dialog(
        {MK_INVISIBLE, static_cast<std::uint16_t>(MK_ALL & ~(MK_INVISIBLE | MK_ASSISTANT))}, false);
    EXPECT_EQ(dialog.windowTitle(), "Mark Boxes");
    // The check boxes are found by object name, which is the control id as text.
    auto* assistant = dialog.findChild<QCheckBox*>("2406");
    auto* invisible = dialog.findChild<QCheckBox*>("2401");
    ASSERT_TRUE(assistant && invisible);
    EXPECT_TRUE(assistant->isTristate());
    EXPECT_EQ(assistant->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(invisible->isTristate());
    // A click on a two-state box goes straight from ticked to unticked, and the form's result
    // follows at once, without OK.
    invisible->click();
    EXPECT_EQ(invisible->checkState(), Qt::Unchecked);
    EXPECT_TRUE(dialog.form().result().clear & MK_INVISIBLE);

    const CMarkBoxesDialog select(MarkMasks{}, true);
    EXPECT_EQ(select.windowTitle(), "Select Marked Boxes");
}
