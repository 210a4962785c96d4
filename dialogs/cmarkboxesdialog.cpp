/*
 * Shows a MarkBoxesForm as a column of check boxes and turns the boxes back into a form. The
 * constructor fills the boxes from a temporary form over the starting masks, and form() builds a
 * fresh one from the same masks and the current states. The two converters map the form's three
 * states to Qt's and must stay inverse to each other.
 */
#include "dialogs/cmarkboxesdialog.h"

#include "model/strings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Ticked leaves the switch for the final return, so every path returns a value.
Qt::CheckState ToQt(MarkBoxesForm::Check check)
{
    switch (check) {
    case MarkBoxesForm::Check::Unticked:
        return Qt::Unchecked;
    case MarkBoxesForm::Check::Undecided:
        return Qt::PartiallyChecked;
    case MarkBoxesForm::Check::Ticked:
        break;
    }
    return Qt::Checked;
}

MarkBoxesForm::Check FromQt(Qt::CheckState state)
{
    switch (state) {
    case Qt::Unchecked:
        return MarkBoxesForm::Check::Unticked;
    case Qt::PartiallyChecked:
        return MarkBoxesForm::Check::Undecided;
    case Qt::Checked:
        break;
    }
    return MarkBoxesForm::Check::Ticked;
}
} // namespace

CMarkBoxesDialog::CMarkBoxesDialog(MarkMasks start, bool selectMarked, QWidget* parent)
    : QDialog(parent), m_start(start)
{
    setObjectName("2400");
    setWindowTitle(selectMarked ? LoadString(str::SELECT_MARKED_TITLE) : "Mark Boxes");
    // Needed only to fill the boxes; m_start is what the dialog keeps.
    const MarkBoxesForm form(start);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < MarkBoxesForm::CONTROL_COUNT; ++i) {
        const MarkBoxesForm::Control& control = MarkBoxesForm::Controls()[static_cast<std::size_t>(i)];
        auto* box = new QCheckBox(control.text);
        box->setObjectName(QString::number(control.id));
        // A box without the third state switches between ticked and unticked only, so the user
        // can't make it undecided.
        box->setTristate(form.isTriState(i));
        box->setCheckState(ToQt(form.state(i)));
        layout->addWidget(box);
        m_boxes[static_cast<std::size_t>(i)] = box;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Changes nothing in the dialog, so it can be called repeatedly. Box i always belongs to control
// i, as in the constructor.
MarkBoxesForm CMarkBoxesDialog::form() const
{
    MarkBoxesForm form(m_start);
    for (int i = 0; i < MarkBoxesForm::CONTROL_COUNT; ++i)
        form.setState(i, FromQt(m_boxes[static_cast<std::size_t>(i)]->checkState()));
    return form;
}
