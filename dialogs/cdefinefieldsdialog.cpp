/*
 * Lets the user add, rename and delete the names in a field list, with the edits made in a
 * DefineFieldsForm and the widgets serving as its view. Typing and selecting push their state into
 * the form, a button then runs an edit there, and refill rebuilds the list from the form's
 * entries. After a change of text or selection updateButtons asks the form again which edits are
 * possible. Names are Windows-1252 in the form and QString in the widgets.
 */
#include "dialogs/cdefinefieldsdialog.h"

#include "model/strings.h"
#include "dialogs/user_prompts.h"

#include "platform/text_codec.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

CDefineFieldsDialog::CDefineFieldsDialog(FieldList list, std::vector<FieldEntry> entries,
                                         UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_form(std::move(entries)), m_prompts(prompts), m_list(new QListWidget),
      m_name(new QLineEdit), m_add(new QPushButton("&Add")), m_delete(new QPushButton("&Delete")),
      m_rename(new QPushButton("&Rename"))
{
    setObjectName("1300");
    setWindowTitle(DisplayText(
        LoadString(list == FieldList::Chart ? str::DEFINE_FIELDS_TITLE : str::DEFINE_BORDER_FIELDS_TITLE)));
    m_list->setObjectName("1302");
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_name->setObjectName("1301");
    m_name->setMaxLength(static_cast<int>(DefineFieldsForm::MAX_NAME));
    m_add->setObjectName("1303");
    m_delete->setObjectName("1304");
    m_rename->setObjectName("1305");

    auto* grid = new QGridLayout(this);
    auto* nameLabel = new QLabel("&New Name:");
    nameLabel->setBuddy(m_name);
    auto* listLabel = new QLabel("&Fields:");
    listLabel->setBuddy(m_list);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 1, 0);
    grid->addWidget(listLabel, 2, 0);
    grid->addWidget(m_list, 3, 0, 4, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    // Set before refill runs at the end of the constructor, because updateButtons dereferences
    // m_ok.
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    grid->addWidget(buttons, 0, 1, 3, 1);
    grid->addWidget(m_add, 3, 1);
    grid->addWidget(m_delete, 4, 1);
    grid->addWidget(m_rename, 5, 1);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Cancel just closes the dialog: edits already made stay in m_form, so the caller must check
    // the result of exec() before using them.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.setNewName(ToWindows1252(text));
        updateButtons();
    });
    // Row numbers serve as indices into entries(), which holds because refill adds the items in
    // that order and nothing sorts the list.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        std::set<std::size_t> rows;
        for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
            rows.insert(static_cast<std::size_t>(index.row()));
        m_form.setSelection(std::move(rows));
        updateButtons();
    });
    // Clearing a typed name fires textChanged, which empties the form's new name as well and
    // updates the buttons again.
    auto afterEdit = [this] {
        refill();
        m_name->clear();
        m_name->setFocus();
    };
    connect(m_add, &QPushButton::clicked, this, [this, afterEdit] {
        if (const std::optional<std::string> message = m_form.add())
            refused(message);
        else
            afterEdit();
    });
    connect(m_rename, &QPushButton::clicked, this, [this, afterEdit] {
        if (const std::optional<std::string> message = m_form.rename())
            refused(message);
        else
            afterEdit();
    });
    connect(m_delete, &QPushButton::clicked, this, [this, afterEdit] {
        m_form.deleteSelected();
        afterEdit();
    });
    refill();
    m_name->setFocus();
}

void CDefineFieldsDialog::refill()
{
    // Without the block, clear() could report the lost selection to the form in the middle of the
    // rebuild. With it, the form's selection has to be emptied by hand below.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const FieldEntry& entry : m_form.entries())
        m_list->addItem(FromWindows1252(entry.name));
    m_form.setSelection({});
    updateButtons();
}

void CDefineFieldsDialog::updateButtons()
{
    m_add->setEnabled(m_form.canAdd());
    m_rename->setEnabled(m_form.canRename());
    m_delete->setEnabled(m_form.canDelete());
    // While a name is typed Enter adds it, so OK never drops the typed name.
    (m_form.canAdd() ? m_add : m_ok)->setDefault(true);
}

// The message must hold a value, since it is dereferenced; both callers test that first. The typed
// name stays in place so that the user can correct it.
void CDefineFieldsDialog::refused(const std::optional<std::string>& message)
{
    QApplication::beep();
    m_prompts.message(this, MessageIcon::Exclamation, *message, MessageButtons::Ok, MessageAnswer::Ok);
    m_name->setFocus();
    m_name->selectAll();
}
