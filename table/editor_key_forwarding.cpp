/*
 * Connects Qt key events in an in-cell editor or drop list to the routing rules of TEditorKeyRoute
 * and TListKeyRoute. Each entry point finds the table as the widget's direct parent, translates
 * the key and modifiers, and asks for the route. If the route is the table, the same event is sent
 * on to it; otherwise the caller is told to handle the key itself.
 */
#include "table/editor_key_forwarding.h"

#include "table/editor_keys.h"
#include "table/kstable.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace kstable {
namespace {

EditorKey keyOf(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        return EditorKey::Escape;
    case Qt::Key_Home:
        return EditorKey::Home;
    case Qt::Key_End:
        return EditorKey::End;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab.
    case Qt::Key_Backtab:
        return EditorKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EditorKey::Enter;
    case Qt::Key_PageUp:
        return EditorKey::PageUp;
    case Qt::Key_PageDown:
        return EditorKey::PageDown;
    case Qt::Key_Up:
        return EditorKey::Up;
    case Qt::Key_Down:
        return EditorKey::Down;
    case Qt::Key_Insert:
        return EditorKey::Insert;
    default:
        return EditorKey::Other;
    }
}

EditorKeyState modifiers(const QKeyEvent& event, TableWindow& table)
{
    EditorKeyState s;
    s.ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
    s.shift = (event.modifiers() & Qt::ShiftModifier) != 0;
    std::int32_t selected = 0;
    // The table is asked only for Ctrl+Insert, the one combination whose route depends on selected
    // rows; for other keys rowsSelected stays false.
    if (s.ctrl && event.key() == Qt::Key_Insert)
        table.send(TM_GETROWSELCOUNT, 0, LPARAM(&selected));
    s.rowsSelected = selected > 0;
    return s;
}

bool forward(TableWindow& table, QKeyEvent* event, KeyRoute route)
{
    if (route != KeyRoute::Table)
        return false;
    // sendEvent delivers before it returns and does not take ownership of the event. The result is
    // true even if the table ignores the key.
    QCoreApplication::sendEvent(&table, event);
    return true;
}

} // namespace

bool TForwardEditKey(QLineEdit& edit, QKeyEvent* event)
{
    auto* table = qobject_cast<TableWindow*>(edit.parentWidget());
    if (table == nullptr)
        return false;
    EditorKeyState s = modifiers(*event, *table);
    s.caret = edit.cursorPosition();
    s.length = int(edit.text().size());
    s.hasSelection = edit.hasSelectedText();
    return forward(*table, event, TEditorKeyRoute(keyOf(event->key()), s));
}

bool TForwardListKey(QAbstractItemView& list, QKeyEvent* event)
{
    auto* table = qobject_cast<TableWindow*>(list.parentWidget());
    if (table == nullptr)
        return false;
    // The caret fields keep their defaults, as the list route does not read them.
    return forward(*table, event, TListKeyRoute(keyOf(event->key()), modifiers(*event, *table)));
}

} // namespace kstable
