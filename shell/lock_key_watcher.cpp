#include "shell/lock_key_watcher.h"

#include <QKeyEvent>

#include <optional>

namespace {
std::optional<LockKeys::Key> LockKeyOf(int key)
{
    switch (key) {
    case Qt::Key_CapsLock:
        return LockKeys::Key::Caps;
    case Qt::Key_NumLock:
        return LockKeys::Key::Num;
    case Qt::Key_ScrollLock:
        return LockKeys::Key::Scroll;
    default:
        return std::nullopt;
    }
}
} // namespace

LockKeyWatcher::LockKeyWatcher(std::unique_ptr<LockKeySource> source, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_keys(m_source.get())
{
}

bool LockKeyWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches the filter once per widget it is offered to (a focus widget that ignores
    // it passes it on to its parents), so only its delivery to the top-level window counts.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            if (const std::optional<LockKeys::Key> lock = LockKeyOf(key->key()))
                m_keys.pressed(*lock);
        }
    }
    return QObject::eventFilter(watched, event);
}
