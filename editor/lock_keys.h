#pragma once
#include <optional>

// The state of the three lock keys.
struct LockState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    friend bool operator==(const LockState&, const LockState&) = default;
};

// Reads the keyboard's lock state from the window system; nullopt where it cannot (no such
// extension, no display). Implemented where the platform is known; tests pass fakes.
class LockKeySource {
public:
    virtual ~LockKeySource() = default;
    virtual std::optional<LockState> read() const = 0;
};

// Which lock keys are on, for the CAP, NUM and SCRL panes and for the chart view's Scroll Lock mode.
// Qt reports the key presses but not the lock state, so the state comes from the source while it
// answers; without one (or while it cannot read) the program keeps a state of its own, toggled by
// each press of a lock key and starting with every lock off.
class LockKeys {
public:
    // The lock key that a key press toggles.
    enum class Key { Caps, Num, Scroll };

    // source: borrowed for the object's life; null keeps the own state only.
    explicit LockKeys(const LockKeySource* source = nullptr) : m_source(source) {}

    // A lock key went down: toggles the own state.
    void pressed(Key key);
    LockState state() const;

private:
    const LockKeySource* m_source;
    LockState m_own;
};
