#pragma once

class WObNTree;
struct WTreeNode;

// Where a cursor key moves the current box. Every rule walks the shown boxes of the view (not
// deleted, not hidden, inside the focused sub-tree) in chart order, so the keys never leave a
// focused sub-tree.
enum class NavMove {
    Up,    // the superior; from a top-level box the last box of the deepest shown level
    Down,  // the next box one level deeper (normally the first subordinate); else the first box
    Left,  // the previous box of the same level; else the last box one level higher; else as Up
    Right, // the next box of the same level; else the first box one level deeper; else the first box
    First, // Home
    Last,  // End
};

// The box a move lands on from `current` (null: none, when Down and Right take the first shown box
// and every other move the last). Null only when no box is shown; the caller then beeps. A hidden
// or deleted `current` counts as none; any other must lie in the view (inside the focused sub-tree).
WTreeNode* NavigateFrom(const WObNTree& tree, const WTreeNode* current, NavMove move);

// The keys the chart view handles itself; the other keys of the view are accelerators.
enum class ViewKey { Left, Right, Up, Down, Home, End, PageUp, PageDown, Space };

// What a key does, decided without the view.
struct KeyAction {
    enum class Kind {
        MoveCurrent,     // `move` the current box
        ScrollLines,     // relative scroll by (dx, dy) line steps
        ScrollPages,     // relative scroll by (dx, dy) page steps
        ScrollToEdge,    // per axis: −1 to the scroll minimum, +1 to the maximum, 0 stays
        ToggleSelection, // toggle the current box's selection
    };
    Kind kind;
    NavMove move = NavMove::First;
    int dx = 0;
    int dy = 0;
    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// Scroll Lock turns the cursor keys, Home and End into scrolling; Ctrl turns Page Up and Page Down
// into horizontal page steps and, under Scroll Lock, Home and End into corner jumps. Ctrl leaves the
// cursor keys alone.
KeyAction DecideKey(ViewKey key, bool ctrl, bool scrollLock);
