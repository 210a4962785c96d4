#pragma once
#include "table/kstable_export.h"

#include <cstdint>

class QFont;
class QImage;
class QPainter;
class QRect;
class QPalette;

namespace kstable {

struct TableBlock;
class TableHost;

// The image registered for a bitmap id, or null when none is (the id 0 never is).
const QImage* TFindBitmap(std::uint16_t id);

// Paints the client area of a table window within `clip`: the background, and once configured the
// row headings, every pane's header, cells, grid and colours, the split bars and boxes, the cursor
// marks and the feedback of a drag. Marks, grid lines, selections and feedback are drawn by
// inverting what lies below, so the raster paint engine is needed (widget backing store or QImage).
// System colours come from the palette: Base for the window, Text for window text; all text is in
// `font`, the table's copy of the configured font.
KSTABLE_EXPORT void TProcessPaint(TableBlock* t, TableHost& host, QPainter& painter, const QRect& clip,
                                  const QPalette& palette, const QFont& font);

} // namespace kstable
