/*
 * Supplies the chart view's context menu as a flat list of command ids, one list for a box and one
 * for empty space.
 */
#include "editor/context_menu.h"

#include "editor/command_ids.h"

std::vector<int> ContextMenuCommands(bool onBox)
{
    if (onBox)
        return {cmd::BOX_TEXT,
                cmd::LAYOUT_EDIT,
                0,
                cmd::INSERT_ABOVE,
                cmd::INSERT_BELOW,
                cmd::INSERT_LEFT,
                cmd::INSERT_RIGHT,
                cmd::INSERT_SUBORDINATE,
                0,
                cmd::EDIT_CUT,
                cmd::EDIT_COPY,
                cmd::PASTE_BELOW,
                cmd::PASTE_LEFT,
                cmd::PASTE_RIGHT,
                0,
                cmd::EDIT_DELETE,
                cmd::MARK_BOXES,
                0,
                cmd::COLLAPSE,
                cmd::EXPAND,
                cmd::FOCUS};
    // Like the list above, this one neither starts nor ends with 0 and has no two zeros in a row,
    // so each separator stands between items.
    return {cmd::BORDER_TEXT,     cmd::BORDER_LAYOUT,    0, cmd::PASTE_BELOW, 0,
            cmd::EDIT_SELECT_ALL, cmd::CLEAR_SELECTIONS, 0, cmd::EXPAND_ALL,  cmd::VIEW_ALL};
}
