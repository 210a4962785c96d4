/*
 * Edits the prefix, suffix, format, width and alignment of a text layout through
 * TextFieldOptionsForm. Most controls write each change straight into m_form, and m_field is
 * written by applyTo() in accept(), which Cancel doesn't reach. The three manual widths differ: an
 * edit only sets a flag in m_widthEdited, and readWidths() collects the flagged ones before a unit
 * switch and on OK. showEnabling() and showWidths() bring the form's state back to the controls.
 */
#include "dialogs/ctextfieldoptionsdialog.h"

#include "dialogs/form_controls.h"
#include "dialogs/cnumberedit.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/spin_button.h"
#include "model/strings.h"
#include "dialogs/user_prompts.h"

#include "model/intl_settings.h"
#include "platform/text_codec.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The fallback is static so that the returned reference stays valid after the call.
const WIntlSettings& intlOf(const TextFieldSetup& setup)
{
    static const WIntlSettings s_defaults;
    return setup.intl ? *setup.intl : s_defaults;
}

// Hundredths of a millimetre per unit shown in the width edits, and their fine step.
double perUnit(unsigned unit)
{
    // The factor works both ways: 2.50 cm is stored as 2.50 * 1000 = 2500, and 2500 is shown as
    // 2500 / 1000.
    return unit == UNIT_CM ? 1000.0 : WMeasurement::PER_INCH;
}
} // namespace

// Any unit other than UNIT_CM counts as inches, so the rest of the dialog needs to test for
// UNIT_CM only.
CTextFieldOptionsDialog::CTextFieldOptionsDialog(WTextLayout& field, const TextFieldSetup& setup,
                                                 QWidget* parent)
    : QDialog(parent), m_field(field), m_setup(setup), m_form(field, intlOf(setup)),
      m_unit(setup.unit == UNIT_CM ? UNIT_CM : UNIT_INCH)
{
    setObjectName("2600");
    setWindowTitle(LoadString(str::FIELD_OPTIONS_CAPTION));
    auto* top = new QVBoxLayout(this);
    auto* texts = new QFormLayout;
    top->addLayout(texts);

    auto* prefix = Named(new QLineEdit(FromWindows1252(m_form.prefix()), this), 2601);
    auto* suffix = Named(new QLineEdit(FromWindows1252(m_form.suffix()), this), 2602);
    connect(prefix, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_form.setPrefix(ToWindows1252(t)); });
    connect(suffix, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_form.setSuffix(ToWindows1252(t)); });
    texts->addRow("&Prefix:", prefix);
    texts->addRow("&Suffix:", suffix);
    auto addCheck = [this](QLayout* layout, int id, const char* text, std::uint16_t bit) {
        auto* box = Named(new QCheckBox(text, this), id);
        // Checked before the signal is connected, so showing the initial state doesn't write it
        // back to the form.
        box->setChecked(m_form.option(bit));
        connect(box, &QCheckBox::toggled, this, [this, bit](bool on) { m_form.setOption(bit, on); });
        layout->addWidget(box);
        return box;
    };
    addCheck(top, 2617, "Show P&refix if Field empty", TL_SHOW_PREFIX_EMPTY);
    addCheck(top, 2618, "Sho&w Suffix if Field empty", TL_SHOW_SUFFIX_EMPTY);

    m_format = Named(new QComboBox(this), 2605);
    for (const std::string& entry : m_form.formatEntries())
        m_format->addItem(FromWindows1252(entry));
    m_format->setCurrentIndex(m_form.formatIndex());
    connect(m_format, &QComboBox::activated, this, [this](int index) { m_form.setFormatIndex(index); });
    auto* formatLabel = new QLabel("F&ormat:", this);
    formatLabel->setBuddy(m_format);
    texts->addRow(formatLabel, m_format);
    // The format's enabling is set just once, here; showEnabling() doesn't touch it.
    formatLabel->setEnabled(m_form.enabling().format);
    m_format->setEnabled(m_form.enabling().format);

    // Width: Automatic with spaces and a character limit, or Manual in three parts.
    auto* width = new QGroupBox("Width", this);
    auto* grid = new QGridLayout(width);
    auto* automatic = Named(new QRadioButton("&Automatic", width), 2606);
    auto* manual = Named(new QRadioButton("&Manual", width), 2607);
    (m_form.option(TL_AUTO_WIDTH) ? automatic : manual)->setChecked(true);
    // One connection covers both buttons: choosing Manual unchecks Automatic, which emits
    // toggled(false) and clears TL_AUTO_WIDTH.
    connect(automatic, &QRadioButton::toggled, this, [this](bool on) {
        m_form.setOption(TL_AUTO_WIDTH, on);
        showEnabling();
    });
    grid->addWidget(automatic, 0, 0);
    grid->addWidget(manual, 0, 2);
    m_spaces = addNumberEdit(2604, 104, SPACES_RULE, m_form.spacesText());
    m_maxChars = addNumberEdit(2603, 105, MAX_CHARS_RULE, m_form.maxCharsText());
    // textChanged rather than textEdited, because a spin press changes the number through setText,
    // which textEdited doesn't report.
    connect(m_spaces, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_form.setSpacesText(ToWindows1252(t)); });
    connect(m_maxChars, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_form.setMaxCharsText(ToWindows1252(t));
        showEnabling();
    });
    auto* spacesLabel = new QLabel("Spac&es:", width);
    auto* maxLabel = new QLabel("Ma&x Chars:", width);
    spacesLabel->setBuddy(m_spaces);
    maxLabel->setBuddy(m_maxChars);
    grid->addWidget(spacesLabel, 1, 0);
    // addNumberEdit returns the edit, whose parent is the box that also holds the spin. Placing or
    // disabling the box acts on both.
    grid->addWidget(m_spaces->parentWidget(), 1, 1);
    grid->addWidget(maxLabel, 2, 0);
    grid->addWidget(m_maxChars->parentWidget(), 2, 1);
    m_autoControls = {spacesLabel, m_spaces->parentWidget(), maxLabel, m_maxChars->parentWidget()};
    m_truncateStart = addCheck(top, 2624, "Tr&uncate start of Text", TL_TRUNCATE_START);
    m_markTruncated = addCheck(top, 2623, "In&dicate Truncated Text", TL_MARK_TRUNCATED);
    // addCheck has put this box into the top layout. Adding it to the grid takes it out of there
    // and makes the group box its parent.
    grid->addWidget(m_truncateStart, 3, 0, 1, 2);
    grid->addWidget(m_markTruncated, 4, 0, 1, 2);

    const char* widthLabels[3] = {"&Before:", "&Text:", "A&fter:"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* edit = Named(new QDoubleSpinBox(width), 2608 + static_cast<int>(i));
        edit->setDecimals(2);
        // Only the user's changes get here, since showWidths() blocks the signals while it fills
        // the edits.
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this, i] { m_widthEdited[i] = true; });
        auto* label = new QLabel(widthLabels[i], width);
        label->setBuddy(edit);
        grid->addWidget(label, 1 + static_cast<int>(i), 2);
        grid->addWidget(edit, 1 + static_cast<int>(i), 3);
        m_widths[i] = edit;
        // Labels take the even places and edits the odd ones: width 1 fills places 2 and 3. Place
        // 6 is left for the alignment box.
        m_manualControls[2 * i] = label;
        m_manualControls[2 * i + 1] = edit;
    }
    // Radio buttons are exclusive among their parent's: each set gets a parent of its own.
    auto* alignBox = new QWidget(width);
    auto* alignRow = new QHBoxLayout(alignBox);
    const char* alignLabels[3] = {"Left", "Center", "Right"};
    for (int a = 0; a < 3; ++a) {
        auto* radio = Named(new QRadioButton(alignLabels[a], alignBox), 2620 + a);
        radio->setChecked(m_form.alignment() == a);
        // A change of alignment toggles two buttons; only the one switched on reports its code.
        connect(radio, &QRadioButton::toggled, this, [this, a](bool on) {
            if (on)
                m_form.setAlignment(a);
        });
        alignRow->addWidget(radio);
        m_align[static_cast<std::size_t>(a)] = radio;
    }
    grid->addWidget(alignBox, 4, 2, 1, 2);
    m_manualControls[6] = alignBox;
    auto* units = new QWidget(width);
    auto* unitRow = new QHBoxLayout(units);
    auto* inch = Named(new QRadioButton("&inch", units), 302);
    auto* cm = Named(new QRadioButton("&cm", units), 303);
    (m_unit == UNIT_CM ? cm : inch)->setChecked(true);
    connect(cm, &QRadioButton::toggled, this, [this](bool on) {
        // The edited widths must be read while m_unit is still the old unit, since readWidths()
        // converts with it. An edited 2.00 cm is stored as 2000 first and then shown in inches.
        readWidths();
        m_unit = on ? UNIT_CM : UNIT_INCH;
        showWidths();
    });
    unitRow->addWidget(inch);
    unitRow->addWidget(cm);
    grid->addWidget(units, 5, 2, 1, 2);
    top->addWidget(width);

    top->addWidget(OkCancelHelpButtons(*this));

    showWidths();
    showEnabling();
    PlaceDialog(*this, setup.centerDialogs);
}

CNumberEdit* CTextFieldOptionsDialog::addNumberEdit(int editId, int spinId, const NumberEditRule& rule,
                                                    const std::string& text)
{
    // The whole-number edit with its spin: digits only, as many as the rule allows; the arrows (and
    // Up and Down in the edit) step by one and beep where the value would leave its limits.
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* edit = new CNumberEdit(editId, CHARS_DIGITS, box);
    edit->configure(rule.maxDigits, rule.minimum, rule.maximum, 0, rule.emptyIsZero);
    // Replaces what configure() may have shown with the form's own text, which need not be a
    // number. The length limit is already in force and applies to it.
    edit->setText(QString::fromStdString(text));
    row->addWidget(edit);
    auto* spin = new SpinButton(spinId, box);
    spin->watchKeys(edit);
    connect(spin, &SpinButton::stepped, edit, &CNumberEdit::spin);
    row->addWidget(spin);
    return edit;
}

void CTextFieldOptionsDialog::showEnabling()
{
    const TextFieldOptionsForm::Enabling e = m_form.enabling();
    // The spaces flag covers the Max Chars edit as well. The two truncation boxes follow a flag of
    // their own and so are not in m_autoControls.
    for (QWidget* w : m_autoControls)
        w->setEnabled(e.spaces);
    for (QWidget* w : m_manualControls)
        w->setEnabled(e.manual);
    m_truncateStart->setEnabled(e.truncation);
    m_markTruncated->setEnabled(e.truncation);
}

void CTextFieldOptionsDialog::showWidths()
{
    const double per = perUnit(m_unit);
    for (std::size_t i = 0; i < 3; ++i) {
        QDoubleSpinBox* edit = m_widths[i];
        // Without the block, setRange and setValue would mark the width as edited, and its rounded
        // text would replace the exact value. A width of 1234 shows as 1.23 cm and would come back
        // as 1230.
        const QSignalBlocker block(edit);
        edit->setSuffix(m_unit == UNIT_CM ? " cm" : "\"");
        // The range has to be in the new unit before the value is set, because setValue clamps to
        // the range in force.
        edit->setRange(0.0, WMeasurement::MEASURE_MAX / per);
        edit->setSingleStep(0.05); // 0.05 in or 0.5 mm
        edit->setValue(m_form.widths()[i].value() / per);
    }
}

void CTextFieldOptionsDialog::readWidths()
{
    // Only an edited width is read back, so an untouched one keeps its full precision.
    const double per = perUnit(m_unit);
    for (std::size_t i = 0; i < 3; ++i) {
        if (!m_widthEdited[i])
            continue;
        WMeasurement value;
        // Rounded, not cut, since the product can fall just below the whole number meant. A value
        // that setValue refuses leaves the form's width as it was, and the flag is cleared either
        // way.
        if (value.setValue(static_cast<std::uint32_t>(std::lround(m_widths[i]->value() * per))))
            m_form.setWidth(i, value);
        m_widthEdited[i] = false;
    }
}

void CTextFieldOptionsDialog::accept()
{
    // The widths are the only values that may not have reached the form yet, so they are read
    // before it is checked and applied.
    readWidths();
    const TextFieldOptionsForm::Refusal refusal = m_form.refusal();
    if (refusal != TextFieldOptionsForm::Refusal::None) {
        // Any refusal other than Spaces is treated as one of Max Chars. The dialog stays open with
        // the refused text selected, and m_field is not written; without prompts only the message
        // is left out.
        const bool spaces = refusal == TextFieldOptionsForm::Refusal::Spaces;
        QLineEdit* edit = spaces ? m_spaces : m_maxChars;
        if (m_setup.prompts)
            m_setup.prompts->message(this, MessageIcon::Exclamation,
                                     LoadString(spaces ? str::INVALID_SPACES : str::INVALID_MAX_CHARS),
                                     MessageButtons::Ok, MessageAnswer::Ok);
        edit->setFocus();
        edit->selectAll();
        return;
    }
    m_form.applyTo(m_field);
    QDialog::accept();
}
