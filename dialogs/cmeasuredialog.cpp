/*
 * Base for dialogs that edit a list of measurements, each with an edit and a spin button, in
 * inches or centimetres. MeasureForm holds the texts, unit and validation; this class passes it
 * keystrokes, spins and unit choices and shows what it answers. Derived dialogs place the fields
 * with field() or fieldBox() and implement store(), which accept() calls once all values are
 * valid.
 */
#include "dialogs/cmeasuredialog.h"

#include "dialogs/dialog_placement.h"
#include "dialogs/form_controls.h"
#include "dialogs/spin_button.h"
#include "dialogs/user_prompts.h"

#include "model/preferences.h"
#include "platform/text_codec.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {
constexpr int FIRST_SPIN_ID = 101;
constexpr int INCH_ID = 302;
constexpr int CM_ID = 303;
constexpr int EDIT_TEXT_LIMIT = 127; // what a spin press or validation reads of an edit
} // namespace

// Creates the controls but leaves their arrangement to the derived class. Edit, spin button and
// form value share one index: field 2 of a form whose first edit is 2101 has edit 2103 and spin
// button 103.
CMeasureDialog::CMeasureDialog(int templateId, std::vector<WMeasurement> values, int firstEditId,
                               StepKind kind, MeasureFormContext& context, QWidget* parent)
    : QDialog(parent), m_context(context),
      m_form(std::move(values), kind, context.preferences.centimetres ? UNIT_CM : UNIT_INCH, context.intl)
{
    setObjectName(QString::number(templateId));
    for (std::size_t i = 0; i < m_form.count(); ++i) {
        auto* edit = Named(new QLineEdit(this), firstEditId + int(i));
        edit->setMaxLength(EDIT_TEXT_LIMIT);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("00.00 cm") + 16);
        auto* spin = new SpinButton(FIRST_SPIN_ID + int(i), this);
        spin->watchKeys(edit);
        // textEdited reports only the user's typing, so a setText() from a spin or a unit change
        // is not sent back to the form as input.
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& text) { typed(i, text); });
        connect(spin, &SpinButton::stepped, this, [this, i](StepDirection d) { spinPressed(i, d); });
        m_edits.push_back(edit);
        m_spins.push_back(spin);
        // The row widget is made by field() on first use.
        m_fields.push_back(nullptr);
    }

    m_unitBox = new QGroupBox("Units", this);
    auto* units = new QHBoxLayout(m_unitBox);
    m_inch = Named(new QRadioButton("&inch", m_unitBox), INCH_ID);
    m_cm = Named(new QRadioButton("&cm", m_unitBox), CM_ID);
    units->addWidget(m_inch);
    units->addWidget(m_cm);
    // clicked, not toggled: a refused unit change sets the old button back without a second try.
    connect(m_inch, &QRadioButton::clicked, this, [this] { unitChosen(UNIT_INCH); });
    connect(m_cm, &QRadioButton::clicked, this, [this] { unitChosen(UNIT_CM); });

    m_buttons = OkCancelButtons(*this);
    showTexts();
}

// Builds the row once and returns the same one afterwards. An index out of range throws at at(),
// before the unchecked accesses below.
QWidget* CMeasureDialog::field(std::size_t i)
{
    if (!m_fields.at(i)) {
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        layout->addWidget(m_edits[i]);
        layout->addWidget(m_spins[i]);
        m_fields[i] = row;
    }
    return m_fields[i];
}

// Labels take consecutive fields from first on: two labels with first 4 use fields 4 and 5. Each
// label's buddy is its edit, so the mnemonic moves the focus there.
QGroupBox* CMeasureDialog::fieldBox(const QString& title, std::initializer_list<const char*> labels,
                                    std::size_t first)
{
    auto* box = new QGroupBox(title, this);
    auto* rows = new QFormLayout(box);
    std::size_t i = first;
    for (const char* label : labels) {
        auto* text = new QLabel(label, box);
        text->setBuddy(m_edits.at(i));
        rows->addRow(text, field(i++));
    }
    return box;
}

// Needs a form with at least eight values, margins in 0 to 3 and text spacing in 4 to 7.
QLayout* CMeasureDialog::textMargins()
{
    auto* columns = new QHBoxLayout;
    columns->addWidget(fieldBox("Margins", {"&Left:", "&Right:", "&Top:", "&Bottom:"}, 0));
    columns->addWidget(
        fieldBox("Text Spacing", {"&Above:", "Top &Middle:", "Bottom Mi&ddle:", "Bel&ow:"}, 4));
    return columns;
}

bool CMeasureDialog::run()
{
    PlaceDialog(*this, m_context.preferences.centerDialogs);
    return exec() == QDialog::Accepted;
}

// Validates everything before storing anything, so one bad field leaves the target unchanged and
// the dialog open. The unit becomes the preference only here, so Cancel also drops a unit change.
void CMeasureDialog::accept()
{
    if (const std::optional<std::size_t> failing = m_form.validateAll()) {
        refuse(*failing);
        return;
    }
    store(m_form.values());
    m_context.preferences.centimetres = m_form.unit() == UNIT_CM;
    QDialog::accept();
}

// The form must know as well as the widgets, since it does the validating and stepping.
void CMeasureDialog::setFieldEnabled(std::size_t i, bool enabled)
{
    m_form.setEnabled(i, enabled);
    m_edits.at(i)->setEnabled(enabled);
    m_spins.at(i)->setEnabled(enabled);
}

// Meant to be called while the dialog is being built: the focus event comes when it is shown and
// then passes through the filter installed here.
void CMeasureDialog::focusFirstEdit()
{
    m_edits.front()->setFocus();
    m_edits.front()->setCursorPosition(0);
    m_caretAtStart = true;
    m_edits.front()->installEventFilter(this);
}

bool CMeasureDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (m_caretAtStart && watched == m_edits.front() && event->type() == QEvent::FocusIn) {
        // Works once, so later visits to the edit keep Qt's usual selection.
        m_caretAtStart = false;
        // The edit selects its text while it takes the focus, after this filter has run.
        QTimer::singleShot(0, m_edits.front(), [edit = m_edits.front()] {
            edit->deselect();
            edit->setCursorPosition(0);
        });
    }
    return QDialog::eventFilter(watched, event);
}

void CMeasureDialog::typed(std::size_t i, const QString& text)
{
    m_form.setText(i, ToWindows1252(text));
}

// A refused step beeps and keeps the text, a successful one shows the form's new text, and both
// leave the edit focused and selected. An ignored press doesn't even move the focus.
void CMeasureDialog::spinPressed(std::size_t i, StepDirection direction)
{
    QLineEdit* edit = m_edits.at(i);
    switch (m_form.spin(i, direction)) {
    case MeasureForm::Spin::Ignored:
        return;
    case MeasureForm::Spin::Refused:
        QApplication::beep();
        break;
    case MeasureForm::Spin::Stepped:
        edit->setText(FromWindows1252(m_form.text(i)));
        break;
    }
    edit->setFocus();
    edit->selectAll();
}

// Qt has already checked the clicked button when this runs, so showTexts() is needed on both paths
// to make the buttons follow the form's unit.
void CMeasureDialog::unitChosen(unsigned unit)
{
    if (const std::optional<std::size_t> failing = m_form.setUnit(unit)) {
        showTexts(); // the old button again
        refuse(*failing);
        return;
    }
    showTexts();
}

// The focus is set before the message opens, so the user is back in the failing field when it
// closes.
void CMeasureDialog::refuse(std::size_t i)
{
    QLineEdit* edit = m_edits.at(i);
    edit->setFocus();
    edit->selectAll();
    m_context.prompts.message(this, MessageIcon::Exclamation, m_form.invalidMessage(), MessageButtons::Ok,
                              MessageAnswer::Ok);
}

// Brings the edits and unit buttons in line with the form. It emits no clicked signal, so it can't
// start another unit change.
void CMeasureDialog::showTexts()
{
    for (std::size_t i = 0; i < m_form.count(); ++i) {
        const QString text = FromWindows1252(m_form.text(i));
        // A field the form counts as modified keeps the text on screen. Equal texts are skipped
        // because setText() would move the cursor and clear the undo history.
        if (!m_form.isModified(i) && m_edits[i]->text() != text)
            m_edits[i]->setText(text);
    }
    (m_form.unit() == UNIT_CM ? m_cm : m_inch)->setChecked(true);
}
