#pragma once
#include "model/measure_text.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

// The small up/down arrow pair beside a number or measurement edit. A press of the upper arrow
// reports StepDirection::Up, the lower one Down; holding an arrow repeats the press. Whoever
// connects to stepped() is the window the spin notifies. watchKeys() lets the Up and Down keys in
// an edit press the arrows too. The arrows take no focus, so the edit keeps it.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(int id, QWidget* parent = nullptr);

    // The Up and Down keys typed in `edit` press the arrows (while this spin is enabled).
    void watchKeys(QLineEdit* edit);
    QToolButton* upArrow() const { return m_up; }
    QToolButton* downArrow() const { return m_down; }

signals:
    void stepped(StepDirection direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
