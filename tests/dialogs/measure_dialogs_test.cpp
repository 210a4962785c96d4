// The measurement forms as widgets (offscreen), found by their control ids: what they show when
// they open, spins and typing, the unit buttons, a refused value, OK and Cancel, and the
// whole-number edit.
#include "dialogs/scripted_prompts.h"

#include "dialogs/cboxsizedialog.h"
#include "dialogs/clayoutmeasuredialog.h"
#include "dialogs/cmatchsizesdialog.h"
#include "dialogs/cnumberedit.h"
#include "dialogs/cpagesetupdialog.h"
#include "dialogs/spin_button.h"

#include "model/preferences.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
// Finds a child by its control id, which the dialogs use as the object name. The widget type has
// to match too, so a control of another class with that id is not found.
template <typename T>
T* Control(QWidget& dialog, int id)
{
    T* control = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// gtest builds a new fixture for each test, so a unit remembered by one test does not reach the
// next.
class MeasureDialogTest : public testing::Test {
protected:
    MeasureDialogTest() { m_preferences.centimetres = false; }

    QString text(QWidget& dialog, int id) { return Control<QLineEdit>(dialog, id)->text(); }
    // Selecting everything first makes the typed keys replace the old text. Sending keys, rather
    // than setting the text, takes the same path as a user's typing.
    void type(QWidget& dialog, int id, const QString& text)
    {
        QLineEdit* edit = Control<QLineEdit>(dialog, id);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Clicks the arrow of the spin button itself, so the connection between the button and its
    // edit is tested as well.
    void spin(QWidget& dialog, int spinId, StepDirection direction)
    {
        SpinButton* button = Control<SpinButton>(dialog, spinId);
        (direction == StepDirection::Up ? button->upArrow() : button->downArrow())->click();
    }
    // Control 1 is OK in these dialogs, and 2 is Cancel.
    void ok(QWidget& dialog) { Control<QPushButton>(dialog, 1)->click(); }

    Preferences m_preferences;
    WIntlSettings m_intl; // two decimals, no leading zero
    ScriptedPrompts m_prompts;
    // Must stay below the three members it is built from, because members are initialized in the
    // order of their declaration.
    MeasureFormContext m_context{m_preferences, m_intl, m_prompts};
};
} // namespace

TEST_F(MeasureDialogTest, BoxSizeShowsTheLayoutAndFollowsTheSizeChoices)
{
    WLayout layout;
    layout.m_name = "Manager";
    layout.m_sizeFlags = SZ_AUTO_WIDTH | SZ_FIXED_RATIO | SZ_PUSH_BELOW; // Minimum height
    // 2540 units are one inch, so a unit is a thousandth of a centimetre and 127 is 0.05 inch,
    // shown as .05" without the leading zero.
    layout.m_measures[M_LEFT] = WMeasurement(127);
    layout.m_measures[M_MIN_HEIGHT] = WMeasurement(2540);
    CBoxSizeDialog dialog(layout, m_context);

    EXPECT_EQ(dialog.windowTitle(), "Box Size - Manager");
    EXPECT_EQ(text(dialog, 1901), ".05\"");
    EXPECT_EQ(text(dialog, 1910), "1\"");
    // Control 302 is the inch button and 303 the centimetre button in the measurement forms.
    EXPECT_TRUE(Control<QRadioButton>(dialog, 302)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1916)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialog, 1917)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1912)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1915)->isChecked());
    EXPECT_EQ(dialog.focusWidget(), Control<QLineEdit>(dialog, 1901));
    EXPECT_EQ(Control<QLineEdit>(dialog, 1901)->cursorPosition(), 0);

    // Automatic width, Minimum height: no width minimum, and no Fixed Ratio.
    EXPECT_FALSE(Control<QLineEdit>(dialog, 1909)->isEnabled());
    EXPECT_FALSE(Control<SpinButton>(dialog, 109)->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(dialog, 1910)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1911)->isEnabled());
    // SZ_FIXED_RATIO is set in the layout, yet the box shows unticked, because the ratio is not
    // offered while the width is automatic.
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1911)->isChecked());

    // Minimum width: both sizes now have a minimum, so the width edit and Fixed Ratio can be used.
    Control<QRadioButton>(dialog, 1913)->click();
    EXPECT_TRUE(Control<QLineEdit>(dialog, 1909)->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(dialog, 1911)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1911)->isChecked()) << "enabled again, still unticked";
}

TEST_F(MeasureDialogTest, SpinsArrowsAndKeysStepAndOkStoresWhatChanged)
{
    WLayout layout;
    layout.m_sizeFlags = 0; // both minima
    // Starts every measure from 0, so the values stored below come only from the steps and the
    // typing.
    layout.m_measures.fill(WMeasurement(0));
    CBoxSizeDialog dialog(layout, m_context);
    spin(dialog, 101, StepDirection::Up); // fine: 0.05 in
    spin(dialog, 101, StepDirection::Up);
    EXPECT_EQ(text(dialog, 1901), ".1\"");
    EXPECT_EQ(Control<QLineEdit>(dialog, 1901)->selectedText(), ".1\"") << "the whole text is selected";
    spin(dialog, 102, StepDirection::Down); // at 0: refused, nothing changes
    // Zero has no digits left once the leading zero and the empty decimals are dropped, so only
    // the inch mark remains.
    EXPECT_EQ(text(dialog, 1902), "\"");
    // The Up key in the edit does the same as a click on the up arrow, one fine step.
    QTest::keyClick(Control<QLineEdit>(dialog, 1909), Qt::Key_Up);
    EXPECT_EQ(text(dialog, 1909), ".05\"");
    // A typed unit counts over the form's own: 2.5 cm is stored as 2500 although the form shows
    // inches.
    type(dialog, 1910, "2.5 cm");
    Control<QCheckBox>(dialog, 1911)->setChecked(true);

    ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.changed());
    // Two fine steps of 127.
    EXPECT_EQ(layout.m_measures[M_LEFT].value(), 254);
    EXPECT_EQ(layout.m_measures[M_RIGHT].value(), 0);
    EXPECT_EQ(layout.m_measures[M_MIN_WIDTH].value(), 127);
    EXPECT_EQ(layout.m_measures[M_MIN_HEIGHT].value(), 2500);
    // With no automatic flag set, both sizes stay at Minimum and the tick adds only the ratio
    // flag.
    EXPECT_EQ(layout.m_sizeFlags, SZ_FIXED_RATIO);
    EXPECT_TRUE(m_prompts.messages.empty());
}

TEST_F(MeasureDialogTest, RefusedValueKeepsTheFormOpenOnItsEdit)
{
    WLayout layout;
    const WLayout before = layout;
    auto dialog = CLayoutMeasureDialog::boxSpacing(layout, m_context, nullptr);
    // The dialog is shown because the check after OK asks whether it is still visible.
    dialog->show();
    type(*dialog, 2103, "12 parsecs");
    ok(*dialog);
    EXPECT_TRUE(dialog->isVisible());
    // Rejected is also a QDialog's result before it closes, so it is the visibility check above
    // that proves the form is open.
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << "not closed";
    ASSERT_EQ(m_prompts.messages.size(), 1u);
    // The limits are written in the form's unit and style, so the lower limit 0 is just the inch
    // mark.
    EXPECT_EQ(m_prompts.messages[0], "Invalid measurement.\n\nThe value must be between \" and 22\"");
    QLineEdit* edit = Control<QLineEdit>(*dialog, 2103);
    EXPECT_EQ(dialog->focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), "12 parsecs");
    EXPECT_EQ(layout.m_measures, before.m_measures) << "nothing stored";

    // Nor may the unit change while the text is refused; the inch button stays set.
    Control<QRadioButton>(*dialog, 303)->click();
    // Changing the unit has to read every text first, so the unreadable one causes a second
    // message and the change is undone.
    EXPECT_TRUE(Control<QRadioButton>(*dialog, 302)->isChecked());
    EXPECT_EQ(m_prompts.messages.size(), 2u);

    // A number without a unit is read in the form's current unit, here one inch, or 2540.
    type(*dialog, 2103, "1");
    ok(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(layout.m_measures[M_SUB_VGAP].value(), 2540);
}

TEST_F(MeasureDialogTest, UnitButtonsRewriteTheTextsAndOkRemembersTheUnit)
{
    WLayout layout;
    // 1016 is exactly .4 inch but 1.016 cm, which two decimals show as 1.02. Reading that text
    // back would give 1020, so this value reveals a form that stores rounded text.
    layout.m_measures[M_LEFT] = WMeasurement(1016);
    const WLayout before = layout;
    {
        // The block ends this dialog's life before the next one opens, so only the preferences
        // carry the unit over.
        auto dialog = CLayoutMeasureDialog::borderMargins(layout, m_context, nullptr);
        Control<QRadioButton>(*dialog, 303)->click();
        EXPECT_EQ(text(*dialog, 1901), "1.02 cm");
        Control<QRadioButton>(*dialog, 302)->click();
        EXPECT_EQ(text(*dialog, 1901), ".4\"");
        Control<QRadioButton>(*dialog, 303)->click();
        ok(*dialog);
        EXPECT_FALSE(dialog->changed()) << "a unit change alone changes no value";
        EXPECT_EQ(layout.m_measures, before.m_measures);
        EXPECT_TRUE(m_preferences.centimetres);
    }
    {
        // The next form opens in centimetres; its Cancel forgets its own unit change.
        auto dialog = CLayoutMeasureDialog::borderMargins(layout, m_context, nullptr);
        EXPECT_TRUE(Control<QRadioButton>(*dialog, 303)->isChecked());
        spin(*dialog, 101, StepDirection::Up); // coarse: 1 mm
        // A coarse step goes to the next whole millimetre: from 1.016 cm it lands on 1.1, not on
        // 1.116.
        EXPECT_EQ(text(*dialog, 1901), "1.1 cm");
        Control<QRadioButton>(*dialog, 302)->click();
        Control<QPushButton>(*dialog, 2)->click();
        // The form was in inches when it was cancelled, but the remembered unit is still the one
        // from the last OK.
        EXPECT_TRUE(m_preferences.centimetres);
        EXPECT_EQ(layout.m_measures, before.m_measures);
    }
}

TEST_F(MeasureDialogTest, DisabledMinimumWithUnreadableTextDoesNotBlockOk)
{
    WLayout layout;
    layout.m_sizeFlags = 0;
    layout.m_measures[M_MIN_WIDTH] = WMeasurement(700);
    CBoxSizeDialog dialog(layout, m_context);
    // The text goes in while the edit is still enabled, since a disabled edit takes no keys.
    type(dialog, 1909, "wide");
    Control<QRadioButton>(dialog, 1912)->click(); // Automatic: the edit is disabled
    ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(m_prompts.messages.empty());
    // A disabled minimum is not read at OK, so the layout keeps its old 700.
    EXPECT_EQ(layout.m_measures[M_MIN_WIDTH].value(), 700);
    EXPECT_EQ(layout.m_sizeFlags, SZ_AUTO_WIDTH);
}

TEST_F(MeasureDialogTest, PageSetupStoresMarginsStyleAndAlignment)
{
    std::unique_ptr<WTemplate> settings = WTemplate::makeBuiltIn();
    CPageSetupDialog dialog(*settings, m_context);
    EXPECT_EQ(text(dialog, 311), "1\"");
    EXPECT_TRUE(Control<QRadioButton>(dialog, 315)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 318)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 321)->isChecked());
    spin(dialog, 104, StepDirection::Down); // coarse: 0.1 in
    EXPECT_EQ(text(dialog, 314), ".9\"");
    // These three clicks choose the third button of each group, which has index 2.
    Control<QRadioButton>(dialog, 317)->click();
    Control<QRadioButton>(dialog, 320)->click();
    Control<QRadioButton>(dialog, 323)->click();
    ok(dialog);
    EXPECT_TRUE(dialog.changed());
    // Each group's index takes two bits of the flags: 2 + 8 + 32 = 42.
    EXPECT_EQ(settings->m_pageFlags, 2 | 2 << 2 | 2 << 4);
    // The page margins are stored in the border layout's measures. One coarse step of 254 down
    // from 2540 leaves 2286.
    EXPECT_EQ(settings->borderLayout()->m_measures[M_PAGE_BOTTOM].value(), 2286);
}

TEST_F(MeasureDialogTest, MatchSizesShowsAndStoresTheRules)
{
    std::unique_ptr<WTemplate> settings = WTemplate::makeBuiltIn();
    // Only the width rule is set by hand, so its button must differ from the default while the
    // other two groups keep theirs.
    settings->m_widthRule = MATCH_LEVELS;
    CMatchSizesDialog dialog(*settings);
    EXPECT_TRUE(Control<QRadioButton>(dialog, 2001)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 2008)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 2011)->isChecked());
    Control<QRadioButton>(dialog, 2002)->click();
    Control<QRadioButton>(dialog, 2012)->click();
    // Reads the rules from the buttons as they stand, without OK. The width group was not clicked
    // and must still give its opening rule.
    const MatchRules rules = dialog.shownRules();
    EXPECT_EQ(rules.heightRule, MATCH_CHART);
    EXPECT_EQ(rules.widthRule, MATCH_LEVELS);
    EXPECT_EQ(rules.scope, 1);
}

TEST_F(MeasureDialogTest, NumberEditFiltersTypingAndSpins)
{
    CNumberEdit maxChars(2603, CHARS_DIGITS);
    // At most three characters, from 0 to 999. The last argument makes 0 show as the empty text;
    // the second edit below passes false and shows "0".
    maxChars.configure(3, 0, 999, 0, true);
    EXPECT_EQ(maxChars.text(), "") << "0 shows as the empty text";
    SpinButton spinButton(105);
    // The dialogs normally do this wiring. The signal carries the arrow clicks to the edit, and
    // watchKeys makes the Up and Down keys in the edit step too.
    QObject::connect(&spinButton, &SpinButton::stepped, &maxChars, &CNumberEdit::spin);
    spinButton.watchKeys(&maxChars);

    QTest::keyClicks(&maxChars, "1a2-");
    EXPECT_EQ(maxChars.text(), "12") << "only digits are taken";
    // Takes "12" back to "1", so the next step down reaches 0.
    QTest::keyClick(&maxChars, Qt::Key_Backspace);
    QTest::keyClick(&maxChars, Qt::Key_Down);
    EXPECT_EQ(maxChars.text(), "") << "1 stepped down is empty";
    // The empty text counts as 0, so one step up gives 1.
    spinButton.upArrow()->click();
    EXPECT_EQ(maxChars.text(), "1");
    EXPECT_EQ(maxChars.value(), 1);
    EXPECT_EQ(maxChars.maxLength(), 3);

    CNumberEdit spaces(2604, CHARS_DIGITS);
    spaces.configure(2, 0, 99, 0, false);
    EXPECT_EQ(spaces.text(), "0");
    spaces.spin(StepDirection::Down); // refused: beeps, stays
    EXPECT_EQ(spaces.text(), "0");
    EXPECT_EQ(spaces.selectedText(), "0");
}
