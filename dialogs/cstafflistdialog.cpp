/*
 * Lets the user say which columns of a staff table hold the ids and which field each column goes
 * to. Each list passes the user's choice to m_form and then calls refresh(), which shows the
 * form's new state in the field lists, the summary, the problems and the OK button. No mapping is
 * kept in the widgets, so the result is read through form().
 */
#include "dialogs/cstafflistdialog.h"

#include "dialogs/form_controls.h"
#include "dialogs/user_prompts.h"

#include "editor/command_ids.h"
#include "platform/text_codec.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A list of the columns, "(none)" first; index 0 is no column.
QComboBox* columnList(const std::vector<std::string>& columns, std::optional<std::size_t> chosen, int id,
                      QWidget* parent)
{
    auto* list = Named(new QComboBox(parent), id);
    list->addItem("(none)");
    for (const std::string& column : columns)
        list->addItem(FromWindows1252(column));
    // "(none)" takes entry 0, so column c is entry c + 1: column 2 selects entry 3.
    list->setCurrentIndex(chosen ? static_cast<int>(*chosen) + 1 : 0);
    return list;
}

// Undoes the shift made in columnList: entry 3 gives column 2. Entry 0, and -1 for no selection,
// give no column.
std::optional<std::size_t> columnAt(int index)
{
    return index > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(index - 1)) : std::nullopt;
}

} // namespace

CStaffListDialog::CStaffListDialog(const StaffTable& table, std::vector<std::string> fieldNames,
                                   QWidget* parent)
    : QDialog(parent), m_form(table, std::move(fieldNames)), m_summary(nullptr), m_problems(nullptr)
{
    setObjectName(QString::number(cmd::IMPORT_STAFF));
    setWindowTitle("Import Staff List");
    auto* layout = new QVBoxLayout(this);

    auto* keys = new QFormLayout;
    auto* idList = columnList(m_form.columns(), m_form.idColumn(), IDC_STAFF_ID, this);
    auto* managerList = columnList(m_form.columns(), m_form.managerColumn(), IDC_STAFF_MANAGER, this);
    keys->addRow("Each person's &id:", idList);
    keys->addRow("Their &manager's id:", managerList);
    layout->addLayout(keys);

    auto* fieldsBox = new QGroupBox("Columns to fields", this);
    auto* fields = new QFormLayout(fieldsBox);
    // Converted once and shared by all the field lists. An entry's index is the number that
    // setFieldChoice takes, so the order must stay that of fieldChoices().
    const QStringList choices = [&] {
        QStringList texts;
        for (const std::string& choice : m_form.fieldChoices())
            texts << FromWindows1252(choice);
        return texts;
    }();
    for (std::size_t column = 0; column < m_form.columns().size(); ++column) {
        auto* list = Named(new QComboBox(fieldsBox), IDC_STAFF_FIELD_FIRST + static_cast<int>(column));
        list->addItems(choices);
        // activated reports only choices made by the user, so the setCurrentIndex calls in
        // refresh() don't come back here. The column is captured by value because the loop
        // variable is gone by then.
        connect(list, &QComboBox::activated, this, [this, column](int index) {
            m_form.setFieldChoice(column, static_cast<std::size_t>(index));
            refresh();
        });
        fields->addRow(FromWindows1252(m_form.columns()[column]), list);
        m_fieldLists.push_back(list);
    }
    auto* scroll = new QScrollArea(this);
    // The rows must already be in the box's layout here, as QScrollArea wants the layout set
    // before setWidget. It also takes ownership of the box.
    scroll->setWidget(fieldsBox);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);

    m_summary = Named(new QLabel(this), IDC_STAFF_SUMMARY);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    m_problems = Named(new QListWidget(this), IDC_STAFF_PROBLEMS);
    // A problem is a sentence or two: it wraps to the list's width instead of running off its edge.
    m_problems->setWordWrap(true);
    m_problems->setResizeMode(QListView::Adjust);
    m_problems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_problems->setSpacing(2);
    layout->addWidget(m_problems);

    QDialogButtonBox* buttons = OkCancelButtons(*this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);

    connect(idList, &QComboBox::activated, this, [this](int index) {
        m_form.setIdColumn(columnAt(index));
        refresh();
    });
    connect(managerList, &QComboBox::activated, this, [this](int index) {
        m_form.setManagerColumn(columnAt(index));
        refresh();
    });
    // The first refresh comes last because it uses the summary, the problem list and m_ok, which
    // must exist by then.
    refresh();
}

void CStaffListDialog::refresh()
{
    // Every list is rewritten, not just the one used, so a choice that alters another column's
    // field in the form shows too.
    for (std::size_t column = 0; column < m_fieldLists.size(); ++column) {
        m_fieldLists[column]->setCurrentIndex(static_cast<int>(m_form.fieldChoice(column)));
        // A column that serves as a key can't be given a field. An unset key compares unequal to
        // every column: with id column 0 and no manager column, only list 0 is disabled.
        m_fieldLists[column]->setEnabled(column != m_form.idColumn() && column != m_form.managerColumn());
    }
    m_summary->setText(FromWindows1252(m_form.summary()));
    m_problems->clear();
    for (const StaffProblem& problem : m_form.tree().problems)
        m_problems->addItem(FromWindows1252(StaffProblemText(problem)));
    m_problems->setVisible(!m_form.tree().problems.empty());
    m_ok->setEnabled(m_form.canAccept());
}
