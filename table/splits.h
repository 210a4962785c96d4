#pragma once
#include "table/kstable_export.h"

namespace kstable {

struct TableBlock;
class TableHost;

enum class SplitKind { Column, Row };

// Sets the column split at client x or the row split at client y (`at`), or removes that split
// when the position is not valid (cell left < x < cell right − b; cell top < y < cell bottom − b).
// A new column split shows, right of it, the columns from the one at x in the left pane; a new row
// split starts the lower pane at the upper pane's row at y. The cursor's pane keeps the sides of the
// splits that remain. Everything is laid out again and invalidated, repainted at once with the
// redraw flag. → true when a split was set, or when removing, whether one existed.
KSTABLE_EXPORT bool TSplitSetNewSplitPos(TableBlock& t, TableHost& host, SplitKind kind, int at);

} // namespace kstable
