#pragma once
#include "editor/lock_keys.h"

#include <memory>

// The lock keys as the X server's keyboard extension shows them (its "Caps Lock", "Num Lock" and
// "Scroll Lock" indicators). Null when the program does not run on the xcb platform or the display
// has no such indicators; the program then keeps its own lock state.
std::unique_ptr<LockKeySource> X11LockKeySource();
