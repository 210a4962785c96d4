/*
 * Decides whether a key pressed in an editor or drop list belongs to the table or stays with the
 * control. Both functions depend on their arguments alone and change nothing, so the caller must
 * fill in the state first.
 */
#include "table/editor_keys.h"

namespace kstable {

KeyRoute TEditorKeyRoute(EditorKey key, const EditorKeyState& s)
{
    switch (key) {
    case EditorKey::Escape:
    case EditorKey::Tab:
    case EditorKey::Enter:
    case EditorKey::PageUp:
    case EditorKey::PageDown:
    case EditorKey::Up:
    case EditorKey::Down:
        return KeyRoute::Table;
    case EditorKey::Home:
        return s.ctrl || (s.caret == 0 && !s.hasSelection) ? KeyRoute::Table : KeyRoute::Editor;
    case EditorKey::End:
        // With text of length 5, End at caret 5 leaves the cell, while at caret 3, or with text
        // selected, it stays in the editor.
        return s.ctrl || (s.caret >= s.length && !s.hasSelection) ? KeyRoute::Table : KeyRoute::Editor;
    case EditorKey::Insert:
        if (s.ctrl && s.rowsSelected)
            return KeyRoute::Table;
        // Also reached by Ctrl+Shift+Insert without selected rows, which goes to the table.
        return s.shift ? KeyRoute::Table : KeyRoute::Editor;
    case EditorKey::Other:
        return KeyRoute::Editor;
    }
    return KeyRoute::Editor;
}

KeyRoute TListKeyRoute(EditorKey key, const EditorKeyState& s)
{
    switch (key) {
    case EditorKey::Escape:
    case EditorKey::Tab:
    case EditorKey::Enter:
    case EditorKey::PageUp:
    case EditorKey::PageDown:
    case EditorKey::Home:
    case EditorKey::End:
        return KeyRoute::Table;
    case EditorKey::Up:
    case EditorKey::Down:
    case EditorKey::Other:
        return KeyRoute::Editor;
    case EditorKey::Insert:
        if ((s.ctrl && s.rowsSelected) || s.shift)
            return KeyRoute::Table;
        return KeyRoute::Editor;
    }
    return KeyRoute::Editor;
}

} // namespace kstable
