#pragma once
#include <QString>
#include <QWidget>

#include <span>

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QRadioButton;

// Gives a form's control its numeric id as objectName, by which tests and the form find it.
template <typename T>
T* Named(T* control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}

// A titled group of exclusive radio buttons, one per text, with the ids firstId, firstId + 1, ...,
// stored into `buttons` (as many as texts); the one at `chosen` is set.
QGroupBox* RadioGroup(const QString& title, int firstId, std::span<const char* const> texts,
                      std::span<QRadioButton*> buttons, int chosen, QWidget* parent);
// The position of the set button, 0 when none is set.
int CheckedIndex(std::span<QRadioButton* const> buttons);
// OK (1, the default button) and Cancel (2) for `dialog`, wired to its accept() and reject().
QDialogButtonBox* OkCancelButtons(QDialog& dialog);
// OK (1), Cancel (2) and Help (100, disabled until the help commands take it) for `dialog`, wired
// to its accept() and reject(); no button is made the default.
QDialogButtonBox* OkCancelHelpButtons(QDialog& dialog);
