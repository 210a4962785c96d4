/*
 * Flips an own flag at each lock key press and, when asked for the state, lets the source's
 * reading override the flags it can tell, lock by lock.
 */
#include "editor/lock_keys.h"

void LockKeys::pressed(Key key)
{
    switch (key) {
    case Key::Caps:
        m_own.caps = !m_own.caps;
        return;
    case Key::Num:
        m_own.num = !m_own.num;
        return;
    case Key::Scroll:
        m_own.scroll = !m_own.scroll;
        return;
    }
}

LockState LockKeys::state() const
{
    if (!m_source)
        return m_own;
    const LockReading read = m_source->read();
    return LockState{read.caps.value_or(m_own.caps), read.num.value_or(m_own.num),
                     read.scroll.value_or(m_own.scroll)};
}
