#pragma once
#include "table/kstable_export.h"

#include <QCursor>
#include <QImage>

namespace kstable {

// The library's three cursors, drawn in code as 32 × 32 black-and-white images: column resize and
// column split show a horizontal two-headed arrow through a pair of vertical bars (hot spot 13, 14),
// row split a vertical two-headed arrow through a pair of horizontal bars (hot spot 14, 19).
enum class TableCursor { HResize, ColSplit, RowSplit };

KSTABLE_EXPORT QImage TCursorImage(TableCursor which); // ARGB: black, white outline, transparent
KSTABLE_EXPORT QPoint TCursorHotSpot(TableCursor which);
// Made on first use (needs a QGuiApplication) and kept for the library's life.
KSTABLE_EXPORT const QCursor& TLoadCursor(TableCursor which);

} // namespace kstable
