#pragma once
#include "table/kstable_export.h"

class QAbstractItemView;
class QKeyEvent;
class QLineEdit;

namespace kstable {

// Hands a key pressed in an in-cell editor to its table (the editor's parent) when the table
// handles it (TEditorKeyRoute, TListKeyRoute). → true when the table got it; false, and nothing
// done, for a key the editor keeps or an editor whose parent is not a table.
KSTABLE_EXPORT bool TForwardEditKey(QLineEdit& edit, QKeyEvent* event);
KSTABLE_EXPORT bool TForwardListKey(QAbstractItemView& list, QKeyEvent* event);

} // namespace kstable
