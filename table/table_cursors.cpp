#include "table/table_cursors.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace kstable {
namespace {

// A two-headed arrow along the axis through (cx, cy) crossed by two bars, drawn once thick in white
// (the outline) and once thin in black.
void drawShape(QPainter& p, bool horizontal, int cx, int cy, const QColor& colour, int grow)
{
    const auto at = [&](int along, int across) {
        return horizontal ? QPoint(cx + along, cy + across) : QPoint(cx + across, cy + along);
    };
    const auto box = [&](int a0, int c0, int a1, int c1) {
        const QPoint p0 = at(a0 - grow, c0 - grow);
        const QPoint p1 = at(a1 + grow, c1 + grow);
        p.fillRect(QRect(p0, p1).normalized(), colour);
    };
    box(-11, 0, 11, 0); // shaft
    box(-2, -8, -1, 8); // the pair of bars
    box(1, -8, 2, 8);
    for (int k = 0; k < 4; ++k) { // arrow heads
        box(-11 + k, -k, -11 + k, k);
        box(11 - k, -k, 11 - k, k);
    }
}

} // namespace

QPoint TCursorHotSpot(TableCursor which)
{
    return which == TableCursor::RowSplit ? QPoint(14, 19) : QPoint(13, 14);
}

QImage TCursorImage(TableCursor which)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QPoint hot = TCursorHotSpot(which);
    const bool horizontal = which != TableCursor::RowSplit;
    drawShape(p, horizontal, hot.x(), hot.y(), Qt::white, 1);
    drawShape(p, horizontal, hot.x(), hot.y(), Qt::black, 0);
    return image;
}

const QCursor& TLoadCursor(TableCursor which)
{
    // Never destroyed: a cursor's pixmap must not outlive the application object at exit.
    static std::array<QCursor*, 3> s_cursors{};
    QCursor*& cursor = s_cursors[std::size_t(which)];
    if (cursor == nullptr) {
        const QPoint hot = TCursorHotSpot(which);
        cursor = new QCursor(QPixmap::fromImage(TCursorImage(which)), hot.x(), hot.y());
    }
    return *cursor;
}

} // namespace kstable
