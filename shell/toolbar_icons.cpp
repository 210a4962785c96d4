/*
 * Supplies toolbar and program icons, painting them when the desktop theme has none of the
 * requested name. ToolbarIcon chooses a drawing by command id through draw(), while ProgramIcon
 * reuses the chart drawing at double size. The helpers share one QPainter and leave their pen and
 * brush set, so the order of calls within a drawing matters: later shapes cover earlier ones and
 * inherit their colours.
 */
#include "shell/toolbar_icons.h"

#include "editor/command_ids.h"

#include <QPainter>
#include <QPixmap>

namespace {
constexpr int W = 16;
constexpr int H = 15;

// A page with a folded corner.
void page(QPainter& p, int x, int y)
{
    // Uses the caller's pen and leaves the brush white. The outline spans 10 by 13 pixels, so a
    // page at 5,2 ends exactly at the bottom row, 14.
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon(
        {QPoint(x, y), QPoint(x + 6, y), QPoint(x + 9, y + 3), QPoint(x + 9, y + 12), QPoint(x, y + 12)}));
}

// A three-box chart: a superior and two subordinates; `filled` says which are drawn selected
// (bit 0 the superior, bits 1 and 2 the subordinates).
void chart(QPainter& p, int filled)
{
    // The connectors meet the box edges: the superior's bottom at y 5 and the subordinates' tops
    // at y 9, at their middles, x 3 and 12.
    p.drawLine(7, 5, 7, 8);
    p.drawLine(3, 8, 12, 8);
    p.drawLine(3, 8, 3, 9);
    p.drawLine(12, 8, 12, 9);
    const QRect boxes[3] = {QRect(4, 1, 7, 4), QRect(0, 9, 6, 4), QRect(9, 9, 6, 4)};
    for (int i = 0; i < 3; ++i) {
        // For example, 6 is binary 110 and fills both subordinates, 4 fills only the right one,
        // and 1 only the superior.
        p.setBrush((filled >> i) & 1 ? QColor(0, 0, 128) : QColor(Qt::white));
        p.drawRect(boxes[i]);
    }
}

// Draws a minus or plus centred on x. It leaves a thick green pen behind, so it has to follow the
// chart, whose lines would otherwise turn green.
void sign(QPainter& p, int x, bool plus)
{
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawLine(x - 2, 12, x + 2, 12);
    if (plus)
        p.drawLine(x, 10, x, 14);
}

void draw(QPainter& p, int id)
{
    p.setPen(Qt::black);
    switch (id) {
    case cmd::FILE_NEW:
        page(p, 3, 1);
        break;
    case cmd::FILE_OPEN:
        p.setBrush(QColor(255, 255, 128));
        p.drawPolygon(QPolygon(
            {QPoint(1, 4), QPoint(5, 4), QPoint(6, 5), QPoint(13, 5), QPoint(13, 13), QPoint(1, 13)}));
        break;
    case cmd::FILE_SAVE:
        p.setBrush(QColor(0, 0, 160));
        p.drawRect(1, 1, 13, 12);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        break;
    case cmd::EDIT_CUT:
        // No brush has been set yet, and a new painter has none, so the scissors' rings stay
        // hollow.
        p.drawEllipse(2, 9, 4, 4);
        p.drawEllipse(9, 9, 4, 4);
        p.drawLine(5, 9, 10, 1);
        p.drawLine(10, 9, 5, 1);
        break;
    case cmd::EDIT_COPY:
        page(p, 1, 0);
        // The white fill hides the part of the first page that lies beneath.
        page(p, 5, 2);
        break;
    case 33024: // paste below
        p.setBrush(QColor(160, 110, 40));
        p.drawRect(2, 2, 9, 11);
        page(p, 6, 2);
        break;
    case cmd::EDIT_SELECT_ALL:
        chart(p, 7);
        break;
    case 33036: // select sub-tree
        chart(p, 7);
        p.setPen(QPen(Qt::red));
        // chart() leaves a filled brush; without this the red frame would paint over the chart.
        p.setBrush(Qt::NoBrush);
        // An outline reaches one pixel past the given size, so 15 by 14 frames the whole 16 by 15
        // picture.
        p.drawRect(0, 0, 15, 14);
        break;
    case 33034: // select level
        chart(p, 6);
        break;
    case 33035: // select subordinates
        chart(p, 6);
        p.setPen(QPen(Qt::red));
        // Repaints the line below the superior in red, over the black one.
        p.drawLine(7, 5, 7, 8);
        break;
    case 33038: // mark boxes
        chart(p, 0);
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(9, 3, 11, 5);
        p.drawLine(11, 5, 15, 0);
        break;
    // The braces limit the font's scope; without them the later case labels would jump past its
    // initialisation, which C++ forbids.
    case 33799: { // text styles
        QFont font = p.font();
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, W, H), Qt::AlignCenter, "A");
        break;
    }
    case 33794: // define layouts
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 10);
        p.drawLine(4, 5, 11, 5);
        p.drawLine(4, 8, 9, 8);
        break;
    case 33281: // view all
        chart(p, 0);
        break;
    case 33280: // focus
        chart(p, 1);
        break;
    case 33282: // collapse
        chart(p, 1);
        sign(p, 12, false);
        break;
    case 33283: // expand
        chart(p, 1);
        sign(p, 12, true);
        break;
    case 33284: // expand all
        chart(p, 1);
        sign(p, 3, true);
        sign(p, 12, true);
        break;
    case cmd::INSERT_SUBORDINATE: // the new box is the last subordinate
        chart(p, 4);
        break;
    case cmd::FILE_PRINT:
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(1, 6, 13, 6);
        break;
    case cmd::FILE_PRINT_PREVIEW:
        page(p, 1, 1);
        // The page left a white brush, which would fill the lens and hide the page under it.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(7, 5, 5, 5);
        p.drawLine(11, 10, 14, 13);
        break;
    case cmd::CONTEXT_HELP: {
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(1, 1), QPoint(1, 11), QPoint(4, 8), QPoint(7, 12), QPoint(8, 11),
                                QPoint(6, 7), QPoint(9, 7)}));
        QFont font = p.font();
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        // Changed only after the arrow, so that its outline stays black.
        p.setPen(QColor(0, 0, 160));
        p.drawText(QRect(8, 0, 8, H), Qt::AlignCenter, "?");
        break;
    }
    default:
        // An id without a drawing of its own gets an empty frame.
        p.drawRect(2, 2, 11, 10);
        break;
    }
}
} // namespace

QIcon ToolbarIcon(int id, const char* themeName)
{
    if (themeName && QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    QPixmap pixmap(W, H);
    // A new pixmap's content is undefined, so the background has to be cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter, id);
    // Painting has to finish before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

QIcon ProgramIcon()
{
    if (QIcon::hasThemeIcon("orvanelle"))
        return QIcon::fromTheme("orvanelle");
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Doubles the 16-unit drawing to fill the 32-pixel pixmap.
    painter.scale(2.0, 2.0);
    chart(painter, 1);
    painter.end();
    return QIcon(pixmap);
}
