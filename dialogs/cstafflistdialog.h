#pragma once
#include "dialogs/staff_list_form.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// Control ids of the Import Staff List form (its objectName is the command's id).
inline constexpr int IDC_STAFF_ID = 2501;
inline constexpr int IDC_STAFF_MANAGER = 2502;
inline constexpr int IDC_STAFF_SUMMARY = 2503;
inline constexpr int IDC_STAFF_PROBLEMS = 2504;
inline constexpr int IDC_STAFF_FIELD_FIRST = 2510; // the field list of column c is 2510 + c

// The open dialog's title and filters for a staff list.
inline constexpr const char* STAFF_LIST_TITLE = "Import Staff List";
inline constexpr const char* STAFF_LIST_FILTERS =
    "Staff Lists (*.csv;*.tsv;*.txt)|*.csv;*.tsv;*.txt|All Files (*.*)|*.*||";

// The Import Staff List form: the id and manager column lists, one field list per column, the
// count of people, top-level boxes and problems, and the problems themselves, all kept current
// while the choices change. StaffListForm decides; the widgets forward and show.
class CStaffListDialog : public QDialog {
    Q_OBJECT
public:
    CStaffListDialog(const StaffTable& table, std::vector<std::string> fieldNames, QWidget* parent = nullptr);

    const StaffListForm& form() const { return m_form; }

private:
    void refresh();

    StaffListForm m_form;
    std::vector<QComboBox*> m_fieldLists;
    QLabel* m_summary;
    QListWidget* m_problems;
    QPushButton* m_ok = nullptr;
};
