#pragma once
#include "table/kstable_export.h"

namespace kstable {

// Keys that the in-cell editors and drop lists may hand to their table.
enum class EditorKey { Escape, Home, End, Tab, Enter, PageUp, PageDown, Up, Down, Insert, Other };

// Where a key pressed inside an in-cell editor goes: the editor handles it, or its table does.
enum class KeyRoute { Editor, Table };

// What the choice depends on: modifiers, the editor's caret and selection, and whether the table
// has selected rows (Ctrl+Insert then copies rows instead of text).
struct EditorKeyState {
    bool ctrl = false;
    bool shift = false;
    int caret = 0;
    int length = 0;
    bool hasSelection = false;
    bool rowsSelected = false;
};

// An edit (plain or validating) inside a table. Esc, Tab, Enter, the page keys, Up and Down go to
// the table; Home and End go there with Ctrl, or when the caret already sits at that end with
// nothing selected (else they move the caret). Ctrl+Insert copies rows when rows are selected;
// Shift+Insert always goes to the table, which pastes rows when it can and otherwise asks the
// editor to paste text.
KSTABLE_EXPORT KeyRoute TEditorKeyRoute(EditorKey key, const EditorKeyState& state);

// A drop list inside a table: Tab, Enter, the page keys, Home, End and Esc go to the table; Up and
// Down move the list's selection; Insert as in an edit (the table swallows a Shift+Insert it cannot
// paste, as a list has no text to paste).
KSTABLE_EXPORT KeyRoute TListKeyRoute(EditorKey key, const EditorKeyState& state);

} // namespace kstable
