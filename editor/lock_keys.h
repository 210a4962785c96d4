#pragma once
#include <optional>

// The state of the three lock keys.
struct LockState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    friend bool operator==(const LockState&, const LockState&) = default;
};

// What the window system tells of each lock: on or off, or nothing where it cannot tell (no such
// extension, or a lock whose indicator no keyboard state drives).
struct LockReading {
    std::optional<bool> caps;
    std::optional<bool> num;
    std::optional<bool> scroll;
};

// Reads the keyboard's lock state from the window system. Implemented where the platform is known;
// tests pass fakes.
class LockKeySource {
public:
    virtual ~LockKeySource() = default;
    virtual LockReading read() const = 0;
};

// Which lock keys are on, for the CAP, NUM and SCRL panes and for the chart view's Scroll Lock mode.
// Qt reports the key presses but not the lock state, so each lock's state comes from the source
// where it can tell; for the others (and without a source) the program keeps a state of its own,
// toggled by each press of the lock key and starting off.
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
