/*
 * Paints the cursors in code and hands them out by id. The constructor draws each id once through
 * Drawn, which puts a box and an arrow on a transparent canvas and picks the hot spot; lookups
 * then only index the array. Because pixmaps are involved, a QGuiApplication must exist before a
 * ViewCursors is constructed.
 */
#include "editor/view_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace {
// The shapes below use fixed coordinates for this size, so changing it alone does not scale them.
constexpr int SIZE = 32;

// A filled arrow from `tail` to `tip` with a head of the given length: black with a white rim, so it
// shows on light and dark charts alike.
void DrawArrow(QPainter& p, QPointF tail, QPointF tip, qreal head)
{
    const QLineF shaft(tail, tip);
    QLineF back(tip, tail);
    // Shortened to the head length, this line ends at the middle of the head's base; for a head of
    // 7 each wing reaches 0.6 × 7 = 4.2 pixels sideways.
    back.setLength(head);
    const QLineF side = back.normalVector();
    const QPointF wing = (side.p2() - side.p1()) * 0.6;
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(back.p2() + wing);
    arrow.lineTo(back.p2() - wing);
    arrow.closeSubpath();
    // White goes first and two pixels wider, so the black pass leaves a rim of one pixel on each
    // side.
    for (const auto& [colour, width] :
         std::array<std::pair<Qt::GlobalColor, qreal>, 2>{{{Qt::white, 4}, {Qt::black, 2}}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colour);
        p.drawLine(QLineF(tail, back.p2()));
        p.drawPath(arrow);
    }
}

// Callers pass half-pixel corners so that the one-pixel outline covers whole pixels and stays
// sharp under antialiasing.
void DrawBox(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
}

QPixmap Canvas()
{
    QPixmap pixmap(SIZE, SIZE);
    pixmap.fill(Qt::transparent);
    return pixmap;
}
QCursor Drawn(int id)
{
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPoint hot(SIZE / 2, SIZE / 2);
    switch (id) {
    case 100: {
        DrawBox(p, QRectF(10.5, 14.5, 18, 12));
        QPainterPath pointer; // the arrow pointer, tip at the hot spot
        pointer.moveTo(1, 1);
        pointer.lineTo(1, 17);
        pointer.lineTo(5, 13);
        pointer.lineTo(8, 20);
        pointer.lineTo(10, 19);
        pointer.lineTo(7, 12);
        pointer.lineTo(12, 12);
        pointer.closeSubpath();
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::black);
        p.drawPath(pointer);
        hot = QPoint(1, 1);
        break;
    }
    case 101:
    case 102: {
        const bool up = id == 101;
        DrawBox(p, QRectF(7.5, up ? 18.5 : 1.5, 17, 12));
        DrawArrow(p, QPointF(16, up ? 18 : 14), QPointF(16, up ? 2 : 30), 7);
        hot = QPoint(16, up ? 2 : 30);
        break;
    }
    case 103:
    case 104: {
        const bool left = id == 103;
        DrawBox(p, QRectF(left ? 18.5 : 1.5, 10.5, 12, 11));
        DrawArrow(p, QPointF(left ? 17 : 15, 16), QPointF(left ? 2 : 30, 16), 7);
        hot = QPoint(left ? 2 : 30, 16);
        break;
    }
    default:
        return QCursor(Qt::ArrowCursor);
    }
    // Painting must finish before the pixmap is copied into the cursor.
    p.end();
    return QCursor(pixmap, hot.x(), hot.y());
}
} // namespace

ViewCursors::ViewCursors()
{
    for (int id = FIRST; id <= LAST; ++id)
        m_cursors[static_cast<std::size_t>(id - FIRST)] = Drawn(id);
}

const QCursor& ViewCursors::of(int id) const
{
    if (id < FIRST || id > LAST)
        return m_arrow;
    return m_cursors[static_cast<std::size_t>(id - FIRST)];
}
