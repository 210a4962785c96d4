/*
 * Runs the selection and mark commands on the document. onCommand lets updateCommand decide
 * whether the command may run, then tries the id as a selection scope, as a mark key and finally
 * as one of the remaining commands. Selection changes lead to a repaint of the marks, while mark
 * changes set the modified state, note the boxes worked on and recalculate, in that order.
 */
#include "editor/selection_commands.h"

#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"

#include "model/wobntree.h"

namespace {
std::optional<SelectScope> ScopeOf(int id)
{
    switch (id) {
    case cmd::EDIT_SELECT_ALL:
        return SelectScope::All;
    case cmd::SELECT_LEVEL:
        return SelectScope::Level;
    case cmd::SELECT_SUBORDINATES:
        return SelectScope::Subordinates;
    case cmd::SELECT_SUBTREE:
        return SelectScope::SubTree;
    case cmd::SELECT_NON_LEAVES:
        return SelectScope::NonLeaves;
    case cmd::SELECT_LEAVES:
        return SelectScope::Leaves;
    default:
        return std::nullopt;
    }
}
} // namespace

SelectionCommands::SelectionCommands(ChartDocument& document, EditHost& host)
    : m_document(document), m_host(host)
{
}

void SelectionCommands::added(std::uint32_t count)
{
    // Selecting boxes that were all selected already causes no repaint.
    if (count > 0)
        m_document.updateAllViews(nullptr, UPDATE_ALL_MARKS);
}

bool SelectionCommands::onCommand(int id)
{
    CommandState state;
    updateCommand(id, state);
    if (!state.handled || !state.enabled)
        return state.handled;
    COrvanelleDoc& doc = m_document.doc();
    // The tree exists here, because without one updateCommand sets no state and the command has
    // already returned.
    WObNTree& tree = *doc.m_tree;
    if (const std::optional<SelectScope> scope = ScopeOf(id)) {
        added(SelectScopeOf(tree, doc.m_current, *scope));
        return true;
    }
    if (const std::optional<MarkMasks> keys = MarkKeyMasks(id)) {
        // The mark keys stay enabled without a current box; SetMarks then returns false and the
        // document isn't marked modified.
        if (SetMarks(doc, *keys)) {
            m_host.setModified(true);
            m_document.noteBoxesWorkedOn(ChangeKind::BoxLayout);
            m_document.recalculate(false);
        }
        return true;
    }
    switch (id) {
    case cmd::CLEAR_SELECTIONS:
        tree.clearSelection();
        m_document.updateAllViews(nullptr, UPDATE_ALL_MARKS);
        return true;
    case cmd::MARK_BOXES:
        // The form opens with the marks the boxes share. Cancel gives nullopt, so SetMarks isn't
        // reached and nothing changes.
        if (const std::optional<MarkMasks> chosen = askMarks(MarkForm::MarkBoxes, CommonMarks(doc));
            chosen && SetMarks(doc, *chosen)) {
            m_host.setModified(true);
            m_document.noteBoxesWorkedOn(ChangeKind::BoxLayout);
            m_document.recalculate(false);
        }
        return true;
    case cmd::SELECT_MARKED:
        // Confirming the form with every mark undecided yields {0, 0}, which adds all shown boxes.
        if (const std::optional<MarkMasks> chosen = askMarks(MarkForm::SelectMarked, MarkMasks{}))
            added(SelectMarked(tree, *chosen));
        return true;
    default:
        return true;
    }
}

void SelectionCommands::updateCommand(int id, CommandState& state)
{
    const COrvanelleDoc& doc = m_document.doc();
    if (!doc.m_tree)
        return;
    const WObNTree& tree = *doc.m_tree;
    const bool current = doc.m_current && WObNTree::isVisible(doc.m_current);
    if (const std::optional<SelectScope> scope = ScopeOf(id)) {
        state = CommandState::of(CanSelect(tree, doc.m_current, *scope));
        return;
    }
    if (MarkKeyMasks(id)) {
        state = CommandState::of(true); // without a current box they do nothing
        return;
    }
    switch (id) {
    case cmd::CLEAR_SELECTIONS:
        state = CommandState::of(tree.selectedCount() > 0);
        break;
    case cmd::MARK_BOXES:
    case cmd::SELECT_MARKED:
        // Calling an empty std::function throws, so both form commands stay disabled until
        // `askMarks` is set.
        state = CommandState::of(current && askMarks != nullptr);
        break;
    default:
        break;
    }
}
