#pragma once
#include "editor/lock_keys.h"

#include <QObject>

#include <memory>

// The program's lock keys: read from the window system where it can (X11), else toggled by the key
// presses this filter sees on their way to any window of the program. Install it on the application.
class LockKeyWatcher : public QObject {
    Q_OBJECT
public:
    // source: the window system's reading, or null.
    explicit LockKeyWatcher(std::unique_ptr<LockKeySource> source, QObject* parent = nullptr);

    const LockKeys& keys() const { return m_keys; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<LockKeySource> m_source;
    LockKeys m_keys;
};
