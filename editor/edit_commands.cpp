/*
 * Runs the commands that reshape the chart: insertions, Delete, Swap and Undo. The tree functions
 * do the actual editing, while this code decides whether a command may run and follows a
 * successful edit with its bookkeeping. That means marking the document modified, noting the kind
 * of change and then recalculating, with the note always ahead of the recalculation that uses it.
 * Insertions do this in InsertBox, the other commands at the end of onCommand.
 */
#include "editor/edit_commands.h"

#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/tree_edits.h"

#include "model/preferences.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <QGuiApplication>

#include <optional>

namespace {

// No value means that the id is not an insertion; running and enabling both rely on this.
std::optional<InsertDirection> InsertDirectionOf(int id)
{
    switch (id) {
    case cmd::INSERT_ABOVE:
        return InsertDirection::Above;
    case cmd::INSERT_BELOW:
        return InsertDirection::Below;
    case cmd::INSERT_SUBORDINATE:
        return InsertDirection::LastChild;
    case cmd::INSERT_LEFT:
        return InsertDirection::Left;
    case cmd::INSERT_RIGHT:
        return InsertDirection::Right;
    default:
        return std::nullopt;
    }
}

} // namespace

const std::string& UndoTexts::of(UndoKind kind) const
{
    switch (kind) {
    case UndoKind::Nothing:
        break;
    case UndoKind::Insertion:
        return insertion;
    case UndoKind::Deletion:
        return deletion;
    }
    // Returns a reference to a member, so it is valid only as long as this object.
    return nothing;
}

NewBoxLayout NewBoxLayoutFor(int initialLayout, bool shiftHeld)
{
    // The inequality acts as an exclusive or: a setting of 2 without Shift gives SameAsCurrent, 2
    // with Shift gives LevelDefault, and 0 with Shift gives SameAsCurrent.
    return (initialLayout != 0) != shiftHeld ? NewBoxLayout::SameAsCurrent : NewBoxLayout::LevelDefault;
}

EditCommands::EditCommands(ChartDocument& document, EditHost& host, UndoTexts undoTexts)
    : m_document(document), m_host(host), m_undoTexts(std::move(undoTexts))
{
}

void EditCommands::changed()
{
    m_host.setModified(true);
    m_document.recalculate(true);
}

WTreeNode* EditCommands::InsertBox(InsertDirection direction, NewBoxLayout layout, bool quiet)
{
    COrvanelleDoc& doc = m_document.doc();
    WTreeNode* node = InsertNewBox(doc, direction, quiet ? NewBoxLayout::LevelDefault : layout);
    if (!node)
        return nullptr;
    m_host.setModified(true);
    // A quiet caller recalculates when it is done, and only it knows what else it changed.
    if (quiet)
        return node;
    // Only the new box is named as added, in contrast to Delete, Swap and Undo, which note a
    // structure change without a list.
    WDiagElement* added[] = {node->object};
    m_document.noteChange(ChangeKind::Structure, added);
    m_document.recalculate(true);
    // The text dialog opens once the new box has been drawn.
    if (m_document.preferences().autoEdit && !doc.m_template->m_fieldNames.empty() && m_document.postCommand)
        m_document.postCommand(cmd::BOX_TEXT);
    return node;
}

bool EditCommands::onCommand(int id)
{
    CommandState state;
    updateCommand(id, state);
    // The enabler is asked again at run time, so Delete without a current box or Undo with nothing
    // pending ends here, still counted as handled.
    if (!state.handled || !state.enabled)
        return state.handled;
    COrvanelleDoc& doc = m_document.doc();
    if (const std::optional<InsertDirection> direction = InsertDirectionOf(id)) {
        const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        InsertBox(*direction, NewBoxLayoutFor(m_document.preferences().initialLayout, shift), false);
        return true;
    }
    // Stays false after a refused swap or an edit that reports no change, so the document is then
    // neither marked modified nor recalculated.
    bool done = false;
    switch (id) {
    case cmd::EDIT_DELETE:
        done = DeleteBoxes(doc);
        break;
    case cmd::EDIT_SWAP:
        // Enabled whatever the selection, so that a refusal is heard and explained.
        if (const SwapRefusal why = WhySwapRefused(*doc.m_tree); why != SwapRefusal::None)
            m_host.refuseSwap(why);
        else
            done = SwapSelected(doc);
        break;
    case cmd::EDIT_UNDO:
        done = UndoLast(doc);
        break;
    default:
        break;
    }
    if (done) {
        m_document.noteChange(ChangeKind::Structure);
        changed();
    }
    return true;
}

void EditCommands::updateCommand(int id, CommandState& state)
{
    const COrvanelleDoc& doc = m_document.doc();
    if (!doc.m_tree)
        return;
    const WObNTree& tree = *doc.m_tree;
    if (InsertDirectionOf(id)) {
        state = CommandState::of(true);
        return;
    }
    switch (id) {
    case cmd::EDIT_DELETE:
        state = CommandState::of(doc.m_current != nullptr);
        break;
    case cmd::EDIT_SWAP:
        state = CommandState::of(true);
        break;
    case cmd::EDIT_UNDO: {
        const UndoKind pending = PendingUndo(tree);
        state = CommandState::of(pending != UndoKind::Nothing);
        // Set even when nothing is pending, so the menu does not keep the text of an earlier
        // insertion or deletion.
        state.text = m_undoTexts.of(pending);
        break;
    }
    default:
        break;
    }
}
