/*
 * Runs three dialogs that manage a chart's layouts: the list with its buttons, the default layout
 * of each slot, and the deletion of unused layouts. The list dialog keeps its state in m_form:
 * control signals go into the form, button clicks call it, and refill() and updateButtons() copy
 * the result back to the widgets. The two smaller dialogs only collect choices, and their Run
 * functions write these to the template after OK. Names are Windows-1252 strings in the model and
 * QStrings in the controls, so they are converted at each crossing.
 */
#include "dialogs/clayoutlistdialogs.h"

#include "dialogs/form_controls.h"
#include "dialogs/user_prompts.h"

#include "model/corvanelledoc.h"
#include "model/layout_management.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"
#include "platform/text_codec.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The widgets are created without a parent and are owned by the dialog once the grid takes them.
// doc and prompts are held by reference and must outlive the dialog.
CDefineLayoutsDialog::CDefineLayoutsDialog(COrvanelleDoc& doc, UserPrompts& prompts, Hooks hooks,
                                           QWidget* parent)
    : QDialog(parent), m_doc(doc), m_form(doc), m_prompts(prompts), m_hooks(std::move(hooks)),
      m_list(Named(new QListWidget, 1402)), m_name(Named(new QLineEdit, 1401)),
      m_new(Named(new QPushButton("Ne&w"), 1404)), m_rename(Named(new QPushButton("&Rename"), 1406)),
      m_use(Named(new QPushButton("&Use"), 1403)), m_edit(Named(new QPushButton("&Edit..."), 1408)),
      m_delete(Named(new QPushButton("&Delete..."), 1405)), m_close(Named(new QPushButton("&Close"), 1))
{
    setObjectName("1400");
    setWindowTitle("Define Layouts");
    m_name->setMaxLength(static_cast<int>(DefineLayoutsForm::MAX_NAME));
    auto* defaults = Named(new QPushButton("De&faults..."), 1407);
    auto* grid = new QGridLayout(this);
    auto* nameLabel = new QLabel("&New Name:");
    nameLabel->setBuddy(m_name);
    auto* listLabel = new QLabel("&Layouts:");
    listLabel->setBuddy(m_list);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 1, 0);
    grid->addWidget(listLabel, 2, 0);
    // The list spans rows 3 to 8 while the seven buttons fill rows 0 to 6 of the other column, so
    // the list reaches below the last button.
    grid->addWidget(m_list, 3, 0, 6, 1);
    int row = 0;
    // The order in the braces is the order from top to bottom: Close in row 0, Defaults in row 6.
    for (QPushButton* button : {m_close, m_new, m_rename, m_use, m_edit, m_delete, defaults})
        grid->addWidget(button, row++, 1);

    // The form holds the typed name, so the buttons are worked out again after each keystroke.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.setNewName(ToWindows1252(text));
        updateButtons();
    });
    // With no current row the text arrives empty, which the form takes as no selection.
    connect(m_list, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        m_form.select(text.isEmpty() ? std::nullopt : std::optional(ToWindows1252(text)));
        updateButtons();
    });
    // newLayout() returns a message when it refuses. That path skips afterButton(), so nothing is
    // reported and the typed name stays in the edit to be corrected.
    connect(m_new, &QPushButton::clicked, this, [this] {
        LayoutListChange change;
        if (const std::optional<std::string> message = m_form.newLayout(change))
            return refused(*message);
        afterButton(change);
    });
    connect(m_rename, &QPushButton::clicked, this, [this] {
        LayoutListChange change;
        if (const std::optional<std::string> message = m_form.rename(change))
            return refused(*message);
        afterButton(change);
    });
    connect(m_use, &QPushButton::clicked, this, [this] {
        LayoutListChange change;
        m_form.use(change);
        afterButton(change);
    });
    connect(m_edit, &QPushButton::clicked, this, [this] {
        // The editor marks and recalculates the chart itself when its OK changed the layout.
        if (WLayout* layout = m_form.selectedLayout(); layout && m_hooks.editLayout)
            m_hooks.editLayout(*layout);
        // The form is refilled whether or not an editor ran, and the empty change keeps
        // afterButton() from reporting an edit that the editor has already reported.
        m_form.refill();
        afterButton({});
    });
    // The sub-dialog writes to the template directly and not through m_form, so the form must be
    // refilled before afterButton() shows its names. Only the first flag of the change, modified,
    // can be set here.
    connect(defaults, &QPushButton::clicked, this, [this] {
        const bool changed = RunDefaultLayouts(*m_doc.m_template, m_hooks.place, this);
        m_form.refill();
        afterButton({changed, false, false});
    });
    // Works on the names picked in the sub-dialog, not on the layout selected in this list.
    connect(m_delete, &QPushButton::clicked, this, [this] {
        const bool changed = RunDeleteUnused(*m_doc.m_template, m_hooks.place, this);
        m_form.refill();
        afterButton({changed, false, false});
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    refill();
    m_name->setFocus();
}

// Rebuilds the list widget from the form's names and puts the current row back on the form's
// selection.
void CDefineLayoutsDialog::refill()
{
    // Without the blocker, clear() and the first added items would send currentTextChanged, and
    // its handler would overwrite the form's selection while the loop still compares against it.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const std::string& name : m_form.names()) {
        m_list->addItem(FromWindows1252(name));
        if (m_form.selected() == name)
            m_list->setCurrentRow(m_list->count() - 1);
    }
    // States the empty selection outright, so that the list never shows a current row the form
    // doesn't have.
    if (!m_form.selected())
        m_list->setCurrentRow(-1);
    updateButtons();
}

// Takes every enabled state from the form, so call it after anything that changes the typed name
// or the selection.
void CDefineLayoutsDialog::updateButtons()
{
    m_new->setEnabled(m_form.canNew());
    m_rename->setEnabled(m_form.canRename());
    m_use->setEnabled(m_form.canUse());
    m_edit->setEnabled(m_form.canEdit());
    m_delete->setEnabled(m_form.canDelete());
    // While a name is typed Enter makes the layout, so Close never drops the typed name.
    (m_form.canNew() ? m_new : m_close)->setDefault(true);
}

// Common end of the buttons that were not refused. The change is reported first, then the edit,
// list and buttons are brought in line with the form.
void CDefineLayoutsDialog::afterButton(const LayoutListChange& change)
{
    if (change.modified && m_hooks.changed)
        m_hooks.changed(change);
    {
        // The text comes from the form, so its textChanged must not be sent back there. refill()
        // updates the buttons afterwards, which the blocked signal would otherwise have done.
        const QSignalBlocker block(m_name);
        m_name->setText(FromWindows1252(m_form.newName()));
    }
    refill();
    m_name->setFocus();
}

// The whole name is selected once the message is closed, so typing replaces the refused one.
void CDefineLayoutsDialog::refused(const std::string& message)
{
    QApplication::beep();
    m_prompts.message(this, MessageIcon::Exclamation, message, MessageButtons::Ok, MessageAnswer::Ok);
    m_name->setFocus();
    m_name->selectAll();
}

// Builds one combo box per slot. The control id is 601 plus the slot, so slot 3 gets id 604 and
// the label "&3:".
CDefaultLayoutsDialog::CDefaultLayoutsDialog(const WTemplate& settings, QWidget* parent)
    : QDialog(parent), m_form(settings)
{
    setObjectName("600");
    setWindowTitle("Default Layouts");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    auto* levels = new QGroupBox("Level Dependent");
    auto* levelRows = new QFormLayout(levels);
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        auto* combo = Named(new QComboBox, 601 + static_cast<int>(slot));
        // Only the level slots can be left without a layout; the default slot offers real names
        // alone.
        if (slot != DEFAULT_SLOT)
            combo->addItem(DefaultLayoutsForm::NO_LAYOUT);
        for (const std::string& name : m_form.names())
            combo->addItem(FromWindows1252(name));
        // The combo isn't editable, so a name that is not among its items changes nothing and the
        // first item stays current.
        combo->setCurrentText(FromWindows1252(m_form.shown()[slot]));
        m_slots[slot] = combo;
        if (slot == DEFAULT_SLOT)
            top->addRow("&Default:", combo);
        else
            levelRows->addRow(QStringLiteral("&%1:").arg(slot), combo);
    }
    layout->addLayout(top);
    layout->addWidget(levels);
    layout->addWidget(OkCancelButtons(*this));
}

// The result is indexed by slot, as apply() receives it, and a level slot without a layout yields
// the NO_LAYOUT text.
std::array<std::string, 9> CDefaultLayoutsDialog::choices() const
{
    std::array<std::string, 9> choices;
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot)
        choices[slot] = ToWindows1252(m_slots[slot]->currentText());
    return choices;
}

CDeleteUnusedDialog::CDeleteUnusedDialog(const WTemplate& settings, QWidget* parent)
    : QDialog(parent), m_list(Named(new QListWidget, 1402))
{
    setObjectName("700");
    setWindowTitle("Delete Unused Layouts");
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const std::string& name : UnusedLayoutNames(settings))
        m_list->addItem(FromWindows1252(name));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    QDialogButtonBox* buttons = OkCancelButtons(*this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Nothing is selected at the start, so OK opens disabled and follows the selection from then
    // on.
    ok->setEnabled(false);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this, ok] { ok->setEnabled(!m_list->selectedItems().isEmpty()); });
    layout->addWidget(buttons);
}

std::vector<std::string> CDeleteUnusedDialog::chosen() const
{
    std::vector<std::string> names;
    for (const QListWidgetItem* item : m_list->selectedItems())
        names.push_back(ToWindows1252(item->text()));
    return names;
}

// The template is written only after OK; Cancel returns false and leaves it alone. An unset place
// leaves the position to Qt.
bool RunDefaultLayouts(WTemplate& settings, const std::function<void(QDialog&)>& place, QWidget* parent)
{
    CDefaultLayoutsDialog dialog(settings, parent);
    if (place)
        place(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return dialog.form().apply(settings, dialog.choices());
}

// Follows the same course as RunDefaultLayouts(), but the result comes from the number of layouts
// deleted: 0 means the chart is unchanged.
bool RunDeleteUnused(WTemplate& settings, const std::function<void(QDialog&)>& place, QWidget* parent)
{
    CDeleteUnusedDialog dialog(settings, parent);
    if (place)
        place(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return DeleteLayoutsNamed(settings, dialog.chosen()) > 0;
}
