/*
 * Stands in for the widget side of cell editing by recording what the table asks for in plain maps
 * and counters, which a test then reads back. Creating an editor or list adds the column's entry
 * to `texts` or `lists`, and the text, show and place calls look for that entry first: without it
 * they change nothing, and reading gives an empty string. EditingTableHost hands this recorder to
 * the table through editorHost(), so messages sent to the host leave their traces in `editors`.
 */
#pragma once
// Editors, drop lists and a clipboard without widgets: editor texts, places and visibility per
// column, focus as a column number, and the row block as bytes.
#include "fake_table_host.h"

#include "table/editor_host.h"

#include <map>
#include <string>
#include <vector>

class FakeEditorHost : public kstable::TableEditorHost {
public:
    // operator[] inserts an empty text on first use and keeps an existing one, so creating twice
    // does not clear the column.
    void createEditor(int column, bool, int) override { texts[column]; }
    void createList(int column) override { lists[column]; }
    bool hasEditor(int column) override { return texts.count(column) != 0; }
    bool hasList(int column) override { return lists.count(column) != 0; }
    std::string editorText(int column) override { return hasEditor(column) ? texts[column] : std::string(); }
    void setEditorText(int column, const std::string& text) override
    {
        if (hasEditor(column))
            texts[column] = text;
    }
    void showEditor(int column, bool shown) override
    {
        if (hasEditor(column))
            editorBoxes[column].shown = shown;
    }
    void placeEditor(int column, const kstable::TRect& rect) override
    {
        if (hasEditor(column))
            editorBoxes[column].rect = rect;
    }
    void showList(int column, bool shown) override
    {
        if (hasList(column))
            listBoxes[column].shown = shown;
    }
    void placeList(int column, const kstable::TRect& rect) override
    {
        if (hasList(column))
            listBoxes[column].rect = rect;
    }
    // Accepts any text as the selection, since no items are kept to match it against.
    void selectListItem(int column, const std::string& text) override
    {
        if (hasList(column))
            lists[column] = text;
    }
    std::string listItemText(int column) override { return hasList(column) ? lists[column] : std::string(); }
    LRESULT sendToEditor(int, UINT, WPARAM, LPARAM) override { return TR_INVALID; }
    void pasteEditorText(int) override { ++textPastes; }
    bool editorHasFocus(int column) override { return focus == column; }
    // Lists share the one `focus` number with editors, offset by 300: the list of column 1 is 301,
    // its editor 1, the table -1.
    bool listHasFocus(int column) override { return focus == 300 + column; }
    void focusEditor(int column) override { focus = column; }
    void focusList(int column) override { focus = 300 + column; }
    void focusTable() override { focus = -1; }
    bool clipboardRows(std::vector<std::byte>& block) override
    {
        // An empty block counts as no rows, and the caller's `block` is left untouched.
        if (clipboard.empty())
            return false;
        block = clipboard;
        return true;
    }
    bool setClipboardRows(const std::vector<std::byte>& block) override
    {
        clipboard = block;
        return true;
    }
    void beep() override { ++beeps; }

    // Where an editor or drop list was last placed and whether it is shown.
    struct Box {
        kstable::TRect rect;
        bool shown = false;
    };

    std::map<int, std::string> texts;
    std::map<int, std::string> lists;
    std::map<int, Box> editorBoxes;
    std::map<int, Box> listBoxes;
    std::vector<std::byte> clipboard;
    int focus = -1;
    int beeps = 0;
    int textPastes = 0;
};

// A fake table host with editors and a clipboard.
class EditingTableHost : public FakeTableHost {
public:
    kstable::TableEditorHost* editorHost() override { return &editors; }
    FakeEditorHost editors;
};
