/*
 * Builds the pieces that forms share: numbered radio groups and the standard button rows. Callers
 * find the controls by objectName or through the array RadioGroup fills, and read the choice back
 * with CheckedIndex. Qt parents own all that is created here.
 */
#include "dialogs/form_controls.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cassert>

QGroupBox* RadioGroup(const QString& title, int firstId, std::span<const char* const> texts,
                      std::span<QRadioButton*> buttons, int chosen, QWidget* parent)
{
    // Because `chosen` must be a valid position, an empty group is not allowed.
    assert(texts.size() == buttons.size() && chosen >= 0 && std::size_t(chosen) < buttons.size());
    auto* box = new QGroupBox(title, parent);
    auto* rows = new QVBoxLayout(box);
    auto* exclusive = new QButtonGroup(box);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // With firstId 10, three texts get the ids 10, 11 and 12.
        buttons[i] = Named(new QRadioButton(texts[i], box), firstId + int(i));
        exclusive->addButton(buttons[i]);
        rows->addWidget(buttons[i]);
    }
    buttons[std::size_t(chosen)]->setChecked(true);
    return box;
}

int CheckedIndex(std::span<QRadioButton* const> buttons)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            return int(i);
    }
    return 0;
}

namespace {
QDialogButtonBox* FormButtons(QDialog& dialog, bool help)
{
    // The dialog owns the box, but the caller still has to add it to a layout.
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName("2");
    // Enabled once the help commands connect it to the form's topic.
    if (help)
        Named(buttons->addButton(QDialogButtonBox::Help), 100)->setEnabled(false);
    // accept() is virtual: a form that validates first overrides it.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
} // namespace

QDialogButtonBox* OkCancelHelpButtons(QDialog& dialog)
{
    return FormButtons(dialog, true);
}

QDialogButtonBox* OkCancelButtons(QDialog& dialog)
{
    QDialogButtonBox* buttons = FormButtons(dialog, false);
    // Made the default explicitly, so Enter triggers OK unless another button takes that role.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    return buttons;
}
