/*
 * Merges clicks on two arrows and the Up and Down keys of watched edits into one signal,
 * stepped(). The widget holds no value, so the receiver works out the new text. Keys arrive
 * through an event filter, which an edit gets only by watchKeys().
 */
#include "dialogs/spin_button.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Auto-repeat as a held scroll arrow: the first repeat after 400 ms, then every 60 ms.
constexpr int REPEAT_DELAY_MS = 400;
constexpr int REPEAT_INTERVAL_MS = 60;

QToolButton* Arrow(Qt::ArrowType type, const char* name, QWidget* parent)
{
    auto* arrow = new QToolButton(parent);
    arrow->setObjectName(name);
    arrow->setArrowType(type);
    // While held, the button emits clicked again at each repeat, so no timer is needed here.
    arrow->setAutoRepeat(true);
    arrow->setAutoRepeatDelay(REPEAT_DELAY_MS);
    arrow->setAutoRepeatInterval(REPEAT_INTERVAL_MS);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setFixedSize(16, 11);
    return arrow;
}
} // namespace

SpinButton::SpinButton(int id, QWidget* parent)
    : QWidget(parent), m_up(Arrow(Qt::UpArrow, "up", this)), m_down(Arrow(Qt::DownArrow, "down", this))
{
    setObjectName(QString::number(id));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { emit stepped(StepDirection::Up); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit stepped(StepDirection::Down); });
}

void SpinButton::watchKeys(QLineEdit* edit)
{
    // Qt drops the filter when this spin is destroyed, so the edit may outlive it.
    edit->installEventFilter(this);
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event)
{
    // A held key arrives as repeated KeyPress events, each giving one step. While disabled, the
    // keys go on to the edit.
    if (event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            emit stepped(key == Qt::Key_Up ? StepDirection::Up : StepDirection::Down);
            // Returning true ends delivery, so the edit does not also handle the key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
