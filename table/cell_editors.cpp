/*
 * Keeps a table's in-cell edits and drop lists as Qt child widgets and moves row blocks to and
 * from the system clipboard. Widgets are looked up by column number in two maps, and an operation
 * on a column without a widget does nothing or returns an empty, false or invalid result. Keys go
 * to the table's forwarding functions first and reach the Qt widget when those decline. Text and
 * row changes flow back through the two callbacks, whether the user or the program caused them.
 * Validating editors take text, paste and messages through their own send function, while plain
 * edits use the QLineEdit calls.
 */
#include "table/cell_editors.h"

#include "table/ansi_text.h"
#include "table/class_registry.h"
#include "table/editor_key_forwarding.h"
#include "table/table_block.h"
#include "table/validate_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>

namespace kstable {
namespace {

// A plain in-cell edit: the keys the table handles go to it.
class TableCellEdit final : public QLineEdit {
public:
    explicit TableCellEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    bool event(QEvent* event) override
    {
        // Qt uses Tab and Backtab for moving the focus inside event(), before keyPressEvent()
        // would see them, so these two have to be offered to the table here. Other keys wait for
        // keyPressEvent().
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && TForwardEditKey(*this, key))
                return true;
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!TForwardEditKey(*this, event))
            QLineEdit::keyPressEvent(event);
    }
};

// A drop list under the current cell.
class TableDropList final : public QListWidget {
public:
    explicit TableDropList(QWidget* parent) : QListWidget(parent) {}

protected:
    bool event(QEvent* event) override
    {
        // Same early catch as in the edit: left to the base class, Tab would move the focus by
        // Qt's own tab order before the table could move its cursor.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && TForwardListKey(*this, key))
                return true;
        }
        return QListWidget::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!TForwardListKey(*this, event))
            QListWidget::keyPressEvent(event);
    }
};

// Right and bottom are exclusive, so the size is a plain difference: left 10 and right 50 give a
// width of 40. An inverted rectangle becomes an empty one instead of having a negative size.
QRect toQRect(const TRect& r)
{
    return QRect(r.left, r.top, std::max(r.right - r.left, 0), std::max(r.bottom - r.top, 0));
}

} // namespace

CellEditorWidgets::CellEditorWidgets(QWidget& table, const QFont& font) : m_table(table), m_font(font) {}

// Null both for a column that never got an editor and for one whose widget Qt has already
// destroyed, because the map holds QPointers. Callers need just the one null check.
QLineEdit* CellEditorWidgets::edit(int column) const
{
    const auto it = m_edits.find(column);
    return it != m_edits.end() ? it->second.data() : nullptr;
}

QListWidget* CellEditorWidgets::list(int column) const
{
    const auto it = m_lists.find(column);
    return it != m_lists.end() ? it->second.data() : nullptr;
}

QWidget* CellEditorWidgets::editorWidget(int column) const
{
    return edit(column);
}

void CellEditorWidgets::createEditor(int column, bool validating, int limit)
{
    // The casts give both branches of the conditional one common type. The table is the parent and
    // so owns the widget; the map merely refers to it.
    QLineEdit* e = validating ? static_cast<QLineEdit*>(new TableValidateEdit(&m_table))
                              : static_cast<QLineEdit*>(new TableCellEdit(&m_table));
    e->setObjectName(QString::number(TID_EDITOR + column));
    e->setFrame(false);
    e->hide();
    // The font and the length limit are set here for plain edits alone. A limit of 0 or less
    // becomes 1, so the cell still accepts a character.
    if (!validating) {
        e->setFont(m_font);
        e->setMaxLength(std::max(limit, 1));
    }
    // QLineEdit emits textChanged for setText() as well as for typing, so loading a cell also
    // reaches the callback and the receiver must tell the two apart. The callback is tested at
    // each signal, which lets it be assigned after the editors are created. The lambda holds this
    // object's address, so the object must outlive the signals of its widgets.
    QObject::connect(e, &QLineEdit::textChanged, e, [this, column] {
        if (textChanged)
            textChanged(column);
    });
    m_edits[column] = e;
}

void CellEditorWidgets::createList(int column)
{
    auto* l = new TableDropList(&m_table);
    l->setObjectName(QString::number(TID_DROPLIST + column));
    l->setFont(m_font);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->hide();
    // Fires for setCurrentRow() too, so selectListItem() reports a change whenever it moves the
    // current row, including a move to no row at all.
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this, column] {
        if (listChanged)
            listChanged(column);
    });
    m_lists[column] = l;
}

bool CellEditorWidgets::hasEditor(int column)
{
    return edit(column) != nullptr;
}

bool CellEditorWidgets::hasList(int column)
{
    return list(column) != nullptr;
}

std::string CellEditorWidgets::editorText(int column)
{
    QLineEdit* e = edit(column);
    return e != nullptr ? TToAnsi(e->text()) : std::string();
}

void CellEditorWidgets::setEditorText(int column, const std::string& text)
{
    QLineEdit* e = edit(column);
    // The cast yields null for a plain edit and for a missing one, so the second test separates
    // those. The message carries a bare pointer into the text, which the caller keeps alive for
    // the duration of this call.
    if (auto* validating = qobject_cast<TableValidateEdit*>(e))
        validating->send(WM_SETTEXT, 0, LPARAM(text.c_str()));
    else if (e != nullptr)
        e->setText(TFromAnsi(text));
}

void CellEditorWidgets::showEditor(int column, bool shown)
{
    if (QLineEdit* e = edit(column))
        e->setVisible(shown);
}

void CellEditorWidgets::placeEditor(int column, const TRect& rect)
{
    if (QLineEdit* e = edit(column))
        e->setGeometry(toQRect(rect));
}

void CellEditorWidgets::showList(int column, bool shown)
{
    QListWidget* l = list(column);
    if (l == nullptr)
        return;
    l->setVisible(shown);
    // Siblings created later are stacked above the list, so it is brought to the front each time
    // it is shown.
    if (shown)
        l->raise();
}

void CellEditorWidgets::placeList(int column, const TRect& rect)
{
    if (QListWidget* l = list(column))
        l->setGeometry(toQRect(rect));
}

void CellEditorWidgets::selectListItem(int column, const std::string& text)
{
    QListWidget* l = list(column);
    if (l == nullptr)
        return;
    // The first item that begins with the text wins, with case respected: for "Ber" the items
    // "Aachen", "Bern", "Berlin" give row 1. Item order therefore matters when one item's text is
    // the beginning of another's. Empty text is a prefix of an item such as "Aachen", so it picks
    // a row instead of clearing the choice.
    const QString prefix = TFromAnsi(text);
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().startsWith(prefix)) {
            l->setCurrentRow(i);
            return;
        }
    // Without a match no item stays current, and listItemText() then returns an empty string.
    l->setCurrentRow(-1);
}

std::string CellEditorWidgets::listItemText(int column)
{
    QListWidget* l = list(column);
    if (l == nullptr || l->currentItem() == nullptr)
        return {};
    return TToAnsi(l->currentItem()->text());
}

LRESULT CellEditorWidgets::sendToEditor(int column, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A plain edit and a missing editor both fail the cast and give the same invalid result;
    // messages are never passed to a plain edit.
    auto* validating = qobject_cast<TableValidateEdit*>(edit(column));
    return validating != nullptr ? validating->send(message, wParam, lParam) : TR_INVALID;
}

void CellEditorWidgets::pasteEditorText(int column)
{
    // An edit pastes even no text over its selection, which after a cursor move is all of the cell:
    // a clipboard holding only rows (or nothing) must leave the cell alone.
    if (QApplication::clipboard()->text().isEmpty())
        return;
    QLineEdit* e = edit(column);
    if (auto* validating = qobject_cast<TableValidateEdit*>(e))
        validating->send(WM_PASTE, 0, 0);
    else if (e != nullptr)
        e->paste();
}

bool CellEditorWidgets::editorHasFocus(int column)
{
    QLineEdit* e = edit(column);
    return e != nullptr && e->hasFocus();
}

bool CellEditorWidgets::listHasFocus(int column)
{
    QListWidget* l = list(column);
    return l != nullptr && l->hasFocus();
}

void CellEditorWidgets::focusEditor(int column)
{
    QLineEdit* e = edit(column);
    if (e == nullptr)
        return;
    // QLineEdit does not select its text for this focus reason, so the selection is made
    // explicitly. The next typed character then replaces the whole cell.
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
}

void CellEditorWidgets::focusList(int column)
{
    if (QListWidget* l = list(column))
        l->setFocus(Qt::OtherFocusReason);
}

void CellEditorWidgets::focusTable()
{
    m_table.setFocus(Qt::OtherFocusReason);
}

bool CellEditorWidgets::clipboardRows(std::vector<std::byte>& block)
{
    const char* format = TRowClipboardFormat();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The format name is null until the library has been installed. On this path the caller's
    // block keeps its former contents.
    if (format == nullptr || data == nullptr || !data->hasFormat(format))
        return false;
    const QByteArray bytes = data->data(format);
    const auto* first = reinterpret_cast<const std::byte*>(bytes.constData());
    // Replaces the block with a copy, since the byte array ends with this function.
    block.assign(first, first + bytes.size());
    return true;
}

bool CellEditorWidgets::setClipboardRows(const std::vector<std::byte>& block)
{
    const char* format = TRowClipboardFormat();
    if (format == nullptr)
        return false;
    // The clipboard takes ownership of the data object, so it is not deleted here. It carries the
    // row format and no text, which is why pasteEditorText() finds nothing to insert after rows
    // have been copied.
    auto* data = new QMimeData;
    data->setData(format, QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
    QApplication::clipboard()->setMimeData(data);
    return true;
}

void CellEditorWidgets::beep()
{
    QApplication::beep();
}

} // namespace kstable
