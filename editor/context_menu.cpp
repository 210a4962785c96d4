#include "editor/context_menu.h"

#include "editor/command_ids.h"

namespace {
// The clipboard commands.
constexpr int PASTE_BELOW = 33024;
constexpr int PASTE_LEFT = 33025;
constexpr int PASTE_RIGHT = 33026;
} // namespace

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
                0,
                cmd::EDIT_CUT,
                cmd::EDIT_COPY,
                PASTE_BELOW,
                PASTE_LEFT,
                PASTE_RIGHT,
                0,
                cmd::EDIT_DELETE,
                cmd::MARK_BOXES,
                0,
                cmd::COLLAPSE,
                cmd::EXPAND,
                cmd::FOCUS};
    return {cmd::BORDER_TEXT,     cmd::BORDER_LAYOUT,    0, PASTE_BELOW,     0,
            cmd::EDIT_SELECT_ALL, cmd::CLEAR_SELECTIONS, 0, cmd::EXPAND_ALL, cmd::VIEW_ALL};
}
