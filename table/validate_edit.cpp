/*
 * Lets a line edit change its text only as far as a format object allows. A key is offered to the
 * table first; with a format set, it then becomes a typed character, a deletion or a paste on
 * m_format, while without one QLineEdit handles it. Messages and committed input method text end
 * in the same format calls. Each edit's answer comes back as an FvChange, from which apply redraws
 * the whole line, so the widget's text is just a copy of the format's line.
 */
#include "table/validate_edit.h"

#include "table/ansi_text.h"
#include "table/editor_key_forwarding.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

using kstable::FvDeleteKey;

namespace {

constexpr int kPlainEditLimit = 32767;

// Keys a formatted edit leaves to the line edit: they move the caret, select or copy, and never
// change the text behind the format's back.
bool isNavigation(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return event.matches(QKeySequence::Copy) || event.matches(QKeySequence::SelectAll);
    }
}

} // namespace

TableValidateEdit::TableValidateEdit(QWidget* parent) : QLineEdit(parent) {}

// The widget is allocated here and Qt deletes it together with its parent; with a null parent the
// caller has to delete it.
HWND TableValidateEdit::create(HWND parent)
{
    return new TableValidateEdit(parent);
}

// Cursor indexes are used as format positions unchanged, which relies on the line showing one
// character per position. A bare caret becomes an empty range.
kstable::FvSelection TableValidateEdit::selection() const
{
    if (!hasSelectedText())
        return {cursorPosition(), cursorPosition()};
    return {selectionStart(), selectionEnd()};
}

void TableValidateEdit::showLine(int caret)
{
    setText(kstable::TFromAnsi(m_format.text()));
    setCursorPosition(caret);
}

void TableValidateEdit::apply(const kstable::FvChange& change, bool beepWhenRefused)
{
    if (change.done)
        showLine(change.caret);
    else if (beepWhenRefused)
        QApplication::beep();
}

// Characters go in one at a time, and the selection is read again for each because apply moves the
// caret. Refused ones do not undo earlier ones: "12a" typed into an empty "###" leaves 12 and
// beeps once.
void TableValidateEdit::typeText(const QString& text)
{
    for (const QChar ch : text) {
        const std::string byte = kstable::TToAnsi(QString(ch));
        if (byte == "?" && ch != u'?') {
            QApplication::beep(); // not a character of the 8-bit set
            continue;
        }
        apply(m_format.typeChar(byte[0], selection()), true);
    }
}

void TableValidateEdit::cutText()
{
    if (!hasSelectedText())
        return;
    // The copy is taken from the visible line, so it includes literals such as brackets, and it
    // stays on the clipboard even if the format then refuses the deletion.
    QApplication::clipboard()->setText(selectedText());
    apply(m_format.deleteSelection(selection(), FvDeleteKey::Delete), false);
}

void TableValidateEdit::pasteText()
{
    const std::string clip = kstable::TToAnsi(QApplication::clipboard()->text());
    apply(m_format.paste(clip, selection()), true);
}

// With a format, the line edit's own editing (context menu, drops, undo) would change the text
// behind the format's back; it has only what goes through the format.
void TableValidateEdit::formatChanged()
{
    const bool formatted = m_format.hasFormat();
    // The limit has to change before showLine, because QLineEdit cuts text to its current maximum
    // length. For "(###) ###-####" it becomes 14, literals included.
    setMaxLength(formatted ? m_format.positions() : kPlainEditLimit);
    setContextMenuPolicy(formatted ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    setAcceptDrops(!formatted);
    setDragEnabled(false);
    showLine(0);
}

bool TableValidateEdit::forwardToTable(QKeyEvent* event)
{
    return kstable::TForwardEditKey(*this, event);
}

bool TableValidateEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab has to be caught here, since QWidget::event uses it to move the focus before
        // keyPressEvent would see it.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && forwardToTable(key))
            return true;
    }
    return QLineEdit::event(event);
}

void TableValidateEdit::keyPressEvent(QKeyEvent* event)
{
    if (forwardToTable(event))
        return;
    if (!m_format.hasFormat()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Backspace:
        apply(m_format.deleteSelection(selection(), FvDeleteKey::Backspace), false);
        return;
    case Qt::Key_Delete:
        if (shift)
            cutText();
        else
            apply(m_format.deleteSelection(selection(), FvDeleteKey::Delete), false);
        return;
    case Qt::Key_Insert:
        if (shift && !ctrl) {
            pasteText();
            return;
        }
        // Insert mode lives in the format, where it decides whether the next character pushes text
        // along or replaces it.
        if (!ctrl)
            m_format.toggleInsertMode();
        QLineEdit::keyPressEvent(event); // Ctrl+Insert copies text
        return;
    case Qt::Key_Escape:
        event->ignore(); // for the parent window
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cutText();
        return;
    }
    if (isNavigation(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (!ctrl && !text.isEmpty() && text.at(0).isPrint()) {
        typeText(text);
        return;
    }
    // Whatever is left, such as the undo shortcut, is ignored and not handed to QLineEdit, which
    // would edit the line without the format knowing.
    event->ignore();
}

void TableValidateEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!m_format.hasFormat()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Only committed text is used; text still being composed is not shown while a format is set.
    typeText(event->commitString());
    event->accept();
}

LRESULT TableValidateEdit::send(UINT msg, WPARAM w, LPARAM l)
{
    if (msg >= FVM_GETINPUTCOUNT && msg <= FVM_SETFORMAT) {
        const LRESULT result = kstable::TFvProcessMessage(m_format, msg, w, l);
        // The line is redrawn only on success, so a refused message leaves text and caret as they
        // were. After FVM_SETINPUT with "(###) ###-####" the caret lands on 1, just past the
        // bracket.
        if (msg == FVM_SETFORMAT && result == TR_DONE)
            formatChanged();
        else if (msg == FVM_SETINPUT && result == TR_DONE)
            showLine(m_format.firstInputPosition());
        return result;
    }
    switch (msg) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(l);
        if (text == nullptr)
            return TR_INVALID;
        if (!m_format.hasFormat()) {
            setText(kstable::TFromAnsi(text));
            return TR_DONE;
        }
        m_format.setText(text);
        showLine(0);
        return TR_DONE;
    }
    case WM_CUT:
        if (m_format.hasFormat())
            cutText();
        else
            cut();
        return TR_DONE;
    case WM_PASTE:
        if (m_format.hasFormat())
            pasteText();
        else
            paste();
        return TR_DONE;
    default:
        return TR_INVALID;
    }
}
