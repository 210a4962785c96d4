/*
 * Connects the outline commands to the operations on the tree. onCommand first asks updateCommand,
 * so a command runs under the same conditions that enable it, and then refreshes the document only
 * if the operation reports a change.
 */
#include "editor/outline_commands.h"

#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/outline.h"

#include "model/wobntree.h"

bool OutlineCommands::onCommand(int id)
{
    CommandState state;
    updateCommand(id, state);
    // Returning `handled` keeps a known but disabled command apart from an id that updateCommand
    // left untouched.
    if (!state.handled || !state.enabled)
        return state.handled;
    COrvanelleDoc& doc = m_document.doc();
    bool changed = false;
    switch (id) {
    case cmd::COLLAPSE:
        changed = Collapse(doc);
        break;
    case cmd::EXPAND:
        changed = Expand(doc);
        break;
    case cmd::EXPAND_ALL:
        changed = ExpandAll(*doc.m_tree);
        break;
    case cmd::FOCUS:
        changed = ToggleFocus(doc);
        break;
    case cmd::VIEW_ALL:
        changed = ViewAll(*doc.m_tree);
        break;
    default:
        break;
    }
    // An enabled Focus can still change nothing: CanFocus asks for some box, ToggleFocus for a
    // shown current one.
    if (changed) {
        m_document.noteChange(ChangeKind::View);
        m_document.recalculate(false);
    }
    return true;
}

void OutlineCommands::updateCommand(int id, CommandState& state)
{
    const COrvanelleDoc& doc = m_document.doc();
    // onCommand relies on this exit when it dereferences the tree.
    if (!doc.m_tree)
        return;
    const WObNTree& tree = *doc.m_tree;
    switch (id) {
    case cmd::COLLAPSE:
        state = CommandState::of(CanCollapse(doc));
        break;
    case cmd::EXPAND:
        state = CommandState::of(CanExpand(doc));
        break;
    case cmd::EXPAND_ALL:
        state = CommandState::of(CanExpandAll(tree));
        break;
    case cmd::FOCUS:
        state = CommandState::of(CanFocus(tree), tree.isFocused());
        break;
    case cmd::VIEW_ALL:
        state = CommandState::of(CanViewAll(tree));
        break;
    default:
        break;
    }
}
