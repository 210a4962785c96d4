#pragma once
#include "dialogs/box_text_form.h"

#include <QDialog>
#include <QFont>

#include <string>

class QPushButton;
class TableWindow;
class UserPrompts;

// The Edit Text Fields form (dialog 1000): the table control 1001 with one row per field, OK (1,
// the default button), Cancel (2) and Help (100, disabled: the program has no help viewer). The form
// decides; the dialog fills the table from it, reads the table back on OK and shows the refusal of
// a date. Keys as in any dialog: Enter presses OK wherever the focus is, Esc cancels, Up and Down move
// between the rows, Tab leaves the Text column for the buttons.
class CBoxTextDialog : public QDialog {
    Q_OBJECT
public:
    // caption: the window title, Windows-1252. Borrows the form and the prompts.
    CBoxTextDialog(const BoxTextForm& form, const std::string& caption, UserPrompts& prompts,
                   QWidget* parent = nullptr);

    // False when the table refused its configuration: the form must not be shown.
    bool isReady() const { return m_ready; }
    TableWindow* table() const { return m_table; }
    // What OK read from the table, one entry per row; empty before OK.
    const BoxTextForm::Cells& cells() const { return m_cells; }

    // OK: reads every text cell. A changed date/time row that is not a date is refused with a
    // message naming its field (exclamation, beep) and the form stays open on that cell.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize tableSize() const;

    const BoxTextForm& m_form;
    UserPrompts& m_prompts;
    QFont m_font;
    TableWindow* m_table = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_ready = false;
    BoxTextForm::Cells m_cells;
};
