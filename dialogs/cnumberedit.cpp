/*
 * Filters typing and applies spin steps for a whole-number line edit, handing its text as
 * Windows-1252 to m_rules, which decides what is accepted.
 */
#include "dialogs/cnumberedit.h"

#include "platform/text_codec.h"

#include <QApplication>
#include <QKeyEvent>

CNumberEdit::CNumberEdit(int id, unsigned classes, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QString::number(id));
    m_rules.setCharacterClasses(classes);
}

void CNumberEdit::configure(int textLimit, int minimum, int maximum, int initial, bool emptyIsZero)
{
    // The limit goes in before the text because QLineEdit cuts text set later to maxLength.
    m_rules.setRange(minimum, maximum, emptyIsZero);
    setMaxLength(textLimit);
    if (initial != 0 || !emptyIsZero)
        setText(QString::number(initial));
}

std::optional<int> CNumberEdit::value() const
{
    return m_rules.valueOf(ToWindows1252(text()));
}

void CNumberEdit::spin(StepDirection direction)
{
    setFocus();
    const std::optional<std::string> stepped =
        m_rules.step(ToWindows1252(text()), direction == StepDirection::Up ? 1 : -1);
    if (stepped)
        setText(FromWindows1252(*stepped));
    else
        QApplication::beep();
    selectAll();
}

void CNumberEdit::keyPressEvent(QKeyEvent* event)
{
    const std::string typed = ToWindows1252(event->text());
    // A key that yields no text, such as an arrow, skips the loop and reaches QLineEdit. One
    // refused character drops the whole event.
    for (char c : typed) {
        if (!m_rules.accepts(c)) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
