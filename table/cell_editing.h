#pragma once
#include "table/kstable_export.h"
#include "table/kstable_types.h"

#include <cstdint>

namespace kstable {

struct TableBlock;
class TableHost;

// In-cell editing of an editable table: the editor of the current cell (a child laid over it,
// TableEditorHost) mirrors the current row's field, and every change typed into it is written
// through to the record at once. A host without an editor host (TableHost::editorHost() null) has
// no editors: the cursor still moves, nothing is edited.

// Creates the editors and drop lists of an editable table from its configuration (widths still in
// characters): a drop list for types 2 and 3; a validation edit for kind 3; a plain edit for kind 2
// and types 1–7 and 11–14, limited to min(width, size) characters for types 1–6, the width for
// type 7, 5 for types 11 and 13, 10 for 12 and 14.
KSTABLE_EXPORT void TCreateCellEditors(TableBlock& t, TableHost& host, const TABLECONFIG& config);

// TRecBufToCurSel: loads the current cell's editor (and drop list) from the record, with the
// editor-update guard raised; an unchanged append row gives empty text. Clears the edit-changed
// flag; the append-row-changed flag stays.
KSTABLE_EXPORT void TRecBufToCurSel(TableBlock& t, TableHost& host);
// TCurSelToRecBuf: when the edit-changed flag is set, converts the editor's text into the current
// row's field and writes the row. → false when the row could not be read or written.
KSTABLE_EXPORT bool TCurSelToRecBuf(TableBlock& t, TableHost& host);
// TAdjustCurRowCtl: lays the editor over the current cell of the cursor's pane (inset by 2) and the
// drop list one row lower; both go below the client area while the row is not visible in the pane.
KSTABLE_EXPORT void TAdjustCurRowCtl(TableBlock& t, TableHost& host);

// The editors' part of a cursor move, around the scroll: `leave` after the new cell is stored
// (hides the old column's editor when the column changed and the old drop list, reloads the editor),
// `enter` after scrolling (places and shows the editor and list; when the focus was in the table,
// gives it to the editor with all its text selected).
KSTABLE_EXPORT void TCellEditorsLeave(TableBlock& t, TableHost& host, int oldColumn);
KSTABLE_EXPORT void TCellEditorsEnter(TableBlock& t, TableHost& host, bool focusWasInTable);
// Hides a column's editor and drop list (a hidden column shows neither, whatever the cursor did).
KSTABLE_EXPORT void THideCellEditors(TableBlock& t, TableHost& host, int column);

// The write-through of an editor's text change (ignored under the editor-update guard and for an
// editor that is not the current column's): sets the edit-changed flag, converts and writes the
// field, makes the drop list follow, flags a changed append row and sends TN_CELLEDITED.
KSTABLE_EXPORT void TEditorTextChanged(TableBlock& t, TableHost& host, int column);
// The same for a choice in a drop list: the editor takes the item's text first.
KSTABLE_EXPORT void TListSelectionChanged(TableBlock& t, TableHost& host, int column);

// TIsRowEmpty: the append row (as current row) is empty until it has changed; any other row when
// its record is all zero and, as current row, its editor holds no text.
KSTABLE_EXPORT bool TIsRowEmpty(TableBlock& t, TableHost& host, std::int32_t row);

// Down on a changed append row: stores the editor's text, offers the record with TN_ADDNEWROW (the
// host may lower the insertion row or keep the row unstored), adds or inserts it and moves the
// cursor to the new append row. A full table keeps the row where it is; a store failure too. → true
// when the row was stored.
KSTABLE_EXPORT bool TStoreAppendRow(TableBlock& t, TableHost& host);

// TProcessButtonClicked: a click or Space on the current cell of a check or radio column (kind 2 or 3)
// of an editable table. Toggle types (17, 33) flip the field and send TN_CELLEDITED; unless that
// answers nonzero TN_BUTTONCLICK follows (the only notification of types 16 and 32). The row is
// written and the cell repainted. Other cells → false.
KSTABLE_EXPORT bool TProcessButtonClicked(TableBlock& t, TableHost& host, std::int32_t row, int column);

// The keys of the table itself (also those its editors hand over).
enum class TableKey { Tab, Enter, Space, PageUp, PageDown, End, Home, Up, Down, Insert, Other };

// TProcessKeyDown: moves the cursor (with scrolling and TN_CELLCHANGING/TN_CELLCHANGED), scrolls
// by pages, stores the append row, toggles buttons, copies (Ctrl+Insert) and pastes (Shift+Insert:
// rows when they can be pasted, else the focused editor pastes text). Only when the table has rows or
// is editable. → true when the key was the table's.
KSTABLE_EXPORT bool TProcessKeyDown(TableBlock& t, TableHost& host, TableKey key, bool ctrl, bool shift);

// Whether Tab (with or without Shift) stays in the table: not from the last visible column forwards,
// nor from the first backwards.
KSTABLE_EXPORT bool TWantsTab(const TableBlock& t, bool shift);

// An FVM_ message sent to the table for a column (wParam): forwarded to that column's validation
// edit with a buffer size of 200, the append-row-changed flag kept, and FVM_SETFORMAT's text change
// not taken as an edit. → the editor's result, 4 for a column that is not kind 3 or has no editor.
KSTABLE_EXPORT LRESULT TForwardValidateMessage(TableBlock& t, TableHost& host, UINT message, WPARAM column,
                                               LPARAM lParam);

} // namespace kstable
