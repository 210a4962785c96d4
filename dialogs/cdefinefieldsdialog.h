#pragma once
#include "dialogs/define_fields_form.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class UserPrompts;

// The Define Text Fields form (1300) over DefineFieldsForm: the "&Fields:" list (1302, several
// entries selectable), "&New Name:" (1301, at most 255 characters) and the Add (1303), Delete (1304)
// and Rename (1305) buttons; Enter adds while a name is typed, else it is OK. A refused name beeps, shows the
// message and selects the typed text. After exec() returns Accepted, form().entries() is what OK stores.
class CDefineFieldsDialog : public QDialog {
    Q_OBJECT
public:
    CDefineFieldsDialog(FieldList list, std::vector<FieldEntry> entries, UserPrompts& prompts,
                        QWidget* parent = nullptr);
    const DefineFieldsForm& form() const { return m_form; }

private:
    void refill();
    void updateButtons();
    void refused(const std::optional<std::string>& message);

    DefineFieldsForm m_form;
    UserPrompts& m_prompts;
    QListWidget* m_list;
    QLineEdit* m_name;
    QPushButton* m_ok = nullptr;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_rename;
};
