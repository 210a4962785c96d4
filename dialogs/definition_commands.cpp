/*
 * Runs the commands that open the definition forms or apply default layouts, and carries their
 * effects to the document. onCommand first asks updateCommand whether the command may run, then
 * calls the matching form. What follows a change has a fixed order: the model is altered, the kind
 * of change is noted on the document where boxes are affected, and changed() marks the document
 * modified and recalculates if asked. Forms that work while open report through callbacks instead
 * of their exec() result.
 */
#include "dialogs/definition_commands.h"

#include "dialogs/cdefinefieldsdialog.h"
#include "dialogs/clayoutlistdialogs.h"
#include "dialogs/ctextstylesdialog.h"

#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"
#include "model/corvanelledoc.h"
#include "model/layout_management.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

DefinitionCommands::DefinitionCommands(ChartDocument& document, EditHost& edits, Host host)
    : m_document(document), m_edits(edits), m_host(std::move(host))
{
}

// `renumber` matters only together with `recalculate`; without the latter the document is just
// marked modified.
void DefinitionCommands::changed(bool recalculate, bool renumber)
{
    m_edits.setModified(true);
    if (recalculate)
        m_document.recalculate(renumber);
}

void DefinitionCommands::defineFields(bool border)
{
    COrvanelleDoc& doc = m_document.doc();
    const FieldList list = border ? FieldList::Border : FieldList::Chart;
    CDefineFieldsDialog dialog(list, FieldEntries(*doc.m_template, list), m_host.prompts, m_host.parent());
    if (m_host.place)
        m_host.place(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog edits a copy of the entries, so Cancel needs no undo. A false result here ends
    // the command without marking the document modified.
    if (!ApplyFieldEntries(*doc.m_template, *doc.m_tree, list, dialog.form().entries()))
        return;
    // A chart field added, deleted or renamed reaches every box's texts and every layout; the
    // border's fields reach no box.
    if (!border)
        m_document.noteChange(ChangeKind::Full);
    changed(!border, false);
}

void DefinitionCommands::defineLayouts()
{
    CDefineLayoutsDialog::Hooks hooks;
    // Runs while the dialog is still open, once per reported change, so the boxes must be noted
    // here, before changed() recalculates.
    hooks.changed = [this](const LayoutListChange& change) {
        // Only Use recalculates: the boxes worked on took the selected layout.
        if (change.recalculate)
            m_document.noteBoxesWorkedOn(ChangeKind::BoxLayout);
        changed(change.recalculate, change.renumber);
    };
    hooks.editLayout = m_host.editLayout;
    hooks.place = m_host.place;
    CDefineLayoutsDialog dialog(m_document.doc(), m_host.prompts, std::move(hooks), m_host.parent());
    if (m_host.place)
        m_host.place(dialog);
    // The result is ignored because changes have already been handled by the hook; closing the
    // form in either way takes nothing back.
    dialog.exec();
}

void DefinitionCommands::textStyles()
{
    COrvanelleDoc& doc = m_document.doc();
    // The layouts of the selected boxes, else the current box's.
    std::set<std::string> layouts;
    // Boxes without a layout are skipped, and the set keeps one name for boxes that share a
    // layout.
    for (const WTreeNode* node = doc.m_tree->firstSelected(); node; node = WObNTree::nextSelected(node)) {
        if (const WLayout* layout = node->object->layout())
            layouts.insert(layout->m_name);
    }
    if (layouts.empty() && doc.m_current && doc.m_current->object->layout())
        layouts.insert(doc.m_current->object->layout()->m_name);
    CTextStylesDialog dialog(
        *doc.m_template, std::move(layouts), m_host.prompts,
        [this] {
            // The form may restyle any layout listed, so every box is measured again.
            m_document.noteChange(ChangeKind::Full);
            changed(true, false);
        },
        m_host.parent());
    if (m_host.place)
        m_host.place(dialog);
    dialog.exec();
}

bool DefinitionCommands::onCommand(int id)
{
    // Asking updateCommand again keeps enabling and execution in step: a command that is disabled
    // at this moment does nothing, even if it was invoked from elsewhere than an enabled menu
    // item.
    CommandState state;
    updateCommand(id, state);
    if (!state.handled || !state.enabled)
        return state.handled;
    COrvanelleDoc& doc = m_document.doc();
    switch (id) {
    case cmd::DEFINE_FIELDS:
    case cmd::BORDER_FIELDS:
        defineFields(id == cmd::BORDER_FIELDS);
        return true;
    case cmd::DEFINE_LAYOUTS:
        defineLayouts();
        return true;
    case cmd::DEFAULT_LAYOUTS:
        // Changing the defaults marks the document modified but recalculates nothing.
        if (RunDefaultLayouts(*doc.m_template, m_host.place, m_host.parent()))
            changed(false, false);
        return true;
    case cmd::DELETE_UNUSED_LAYOUTS:
        if (RunDeleteUnused(*doc.m_template, m_host.place, m_host.parent()))
            changed(false, false);
        return true;
    case cmd::USE_DEFAULT:
        // The layouts are assigned before the boxes are noted and recalculated; this is the one
        // command here that always asks for renumbering.
        UseDefaultLayouts(doc);
        m_document.noteBoxesWorkedOn(ChangeKind::BoxLayout);
        changed(true, true);
        return true;
    case cmd::TEXT_STYLES:
        textStyles();
        return true;
    default:
        return false;
    }
}

void DefinitionCommands::updateCommand(int id, CommandState& state)
{
    // Leaves `state` untouched without a tree or template, which the commands dereference.
    const COrvanelleDoc& doc = m_document.doc();
    if (!doc.m_tree || !doc.m_template)
        return;
    switch (id) {
    case cmd::DEFINE_FIELDS:
    case cmd::BORDER_FIELDS:
    case cmd::DEFINE_LAYOUTS:
    case cmd::DEFAULT_LAYOUTS:
    case cmd::TEXT_STYLES:
        state = CommandState::of(true);
        return;
    case cmd::DELETE_UNUSED_LAYOUTS:
        state = CommandState::of(doc.m_template->layouts().anyUnused());
        return;
    case cmd::USE_DEFAULT:
        state = CommandState::of(doc.m_current != nullptr);
        return;
    default:
        return;
    }
}
