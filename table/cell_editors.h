#pragma once
#include "table/editor_host.h"

#include <QPointer>

#include <functional>
#include <map>

class QFont;
class QLineEdit;
class QListWidget;
class QWidget;

namespace kstable {

// The editors (ids 200 + c: a plain edit or a TableValidateEdit) and drop lists (ids 300 + c) of a
// table window as its child widgets, and the row block on the system clipboard (MIME type
// application/x-kstable-row-format). Text changes of the editors and choices in the lists are
// reported through the two callbacks with the column; the table decides what they mean.
class CellEditorWidgets final : public TableEditorHost {
public:
    // `font` is the table's configured font, kept by the caller for the editors' life.
    CellEditorWidgets(QWidget& table, const QFont& font);
    CellEditorWidgets(const CellEditorWidgets&) = delete;
    CellEditorWidgets& operator=(const CellEditorWidgets&) = delete;

    std::function<void(int column)> textChanged;
    std::function<void(int column)> listChanged;

    QWidget* editorWidget(int column) const; // null when the column has none

    void createEditor(int column, bool validating, int limit) override;
    void createList(int column) override;
    bool hasEditor(int column) override;
    bool hasList(int column) override;
    std::string editorText(int column) override;
    void setEditorText(int column, const std::string& text) override;
    void showEditor(int column, bool shown) override;
    void placeEditor(int column, const TRect& rect) override;
    void showList(int column, bool shown) override;
    void placeList(int column, const TRect& rect) override;
    void selectListItem(int column, const std::string& text) override;
    std::string listItemText(int column) override;
    LRESULT sendToEditor(int column, UINT message, WPARAM wParam, LPARAM lParam) override;
    void pasteEditorText(int column) override;
    bool editorHasFocus(int column) override;
    bool listHasFocus(int column) override;
    void focusEditor(int column) override;
    void focusList(int column) override;
    void focusTable() override;
    bool clipboardRows(std::vector<std::byte>& block) override;
    bool setClipboardRows(const std::vector<std::byte>& block) override;
    void beep() override;

private:
    QLineEdit* edit(int column) const;
    QListWidget* list(int column) const;

    QWidget& m_table;
    const QFont& m_font;
    std::map<int, QPointer<QLineEdit>> m_edits;
    std::map<int, QPointer<QListWidget>> m_lists;
};

} // namespace kstable
