#pragma once
#include "table/kstable_types.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kstable {

struct TableBlock;
struct TRect;

// What in-cell editing and the row clipboard need from the window: the editors (ids 200 + c) and
// drop lists (ids 300 + c) of the columns, keyboard focus among them, the clipboard's row block and
// the beep. The window implements it over its child widgets; tests pass a recording fake. Calls for
// a column without that child do nothing (and read as empty). Text is 8-bit, as in the records.
class TableEditorHost {
public:
    virtual ~TableEditorHost() = default;

    // Creates the children an editable table needs: a drop list for columns of types 2 and 3, a
    // validation edit for kind 3, a plain edit (with `limit` characters) for kind 2; all hidden.
    virtual void createEditor(int column, bool validating, int limit) = 0;
    virtual void createList(int column) = 0;
    virtual bool hasEditor(int column) = 0;
    virtual bool hasList(int column) = 0;
    // The table's own text changes come with the editor-update guard raised (TableBlock).
    virtual std::string editorText(int column) = 0;
    virtual void setEditorText(int column, const std::string& text) = 0;
    virtual void showEditor(int column, bool shown) = 0;
    virtual void placeEditor(int column, const TRect& rect) = 0; // client pixels, half-open
    virtual void showList(int column, bool shown) = 0;
    virtual void placeList(int column, const TRect& rect) = 0;
    // Selects the first item that starts with the text, or none.
    virtual void selectListItem(int column, const std::string& text) = 0;
    virtual std::string listItemText(int column) = 0; // the selected item's, "" when none
    // A message for a validation edit → its result; TR_INVALID when the column has none.
    virtual LRESULT sendToEditor(int column, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Asks the editor to paste clipboard text itself (Shift+Insert when no rows can be pasted);
    // nothing happens when the clipboard holds no text.
    virtual void pasteEditorText(int column) = 0;

    virtual bool editorHasFocus(int column) = 0;
    virtual bool listHasFocus(int column) = 0;
    virtual void focusEditor(int column) = 0; // and selects all of its text
    virtual void focusList(int column) = 0;
    virtual void focusTable() = 0;

    // The row block on the clipboard: false when there is none (or the clipboard cannot be read).
    virtual bool clipboardRows(std::vector<std::byte>& block) = 0;
    // Replaces the clipboard's contents by the row block; false when the clipboard cannot be opened.
    virtual bool setClipboardRows(const std::vector<std::byte>& block) = 0;
    virtual void beep() = 0;
};

} // namespace kstable
