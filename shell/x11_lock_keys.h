#pragma once
#include "editor/lock_keys.h"

#include <memory>

// The lock keys as the X server's keyboard extension shows them (its "Caps Lock", "Num Lock" and
// "Scroll Lock" indicators). Null when the program does not run on the xcb platform or the display
// lacks the extension; a lock whose indicator is missing or driven by nothing is left to the
// program's own state.
std::unique_ptr<LockKeySource> X11LockKeySource();
