/*
 * Draws a table's client area in layers and keeps the images that bitmap columns look up by id.
 * TProcessPaint fills the backgrounds and builds a Painter for that one call, which draws the row
 * headings, then pane by pane the header, colours, rows, grid and selections, and after them split
 * bars, cursor and drag feedback. The order matters because many marks invert the pixels already
 * there. Records are read one at a time into the table block's work buffer, so a row must be drawn
 * before the next is read. Scroll positions are read once per paint, so the layers agree.
 */
#include "table/table_painter.h"

#include "table/ansi_text.h"
#include "table/column_types.h"
#include "table/kstable.h"
#include "table/pane_geometry.h"
#include "table/row_operations.h"
#include "table/selection.h"
#include "table/table_block.h"
#include "table/table_host.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <unordered_map>

namespace kstable {
namespace {

// The map is built on first use, so it also works during static initialisation elsewhere. It has
// no lock: registering, unregistering and painting must stay on one thread.
std::unordered_map<std::uint16_t, QImage>& bitmaps()
{
    static std::unordered_map<std::uint16_t, QImage> s_bitmaps;
    return s_bitmaps;
}

const QColor kLightGrey(192, 192, 192);

// Red is in the lowest byte, blue in the third, and the top byte is ignored: 0x00FF8000 gives red
// 0, green 128, blue 255.
QColor fromColorRef(std::uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// TRect excludes its right and bottom edge, while a QRect built from two corners includes them,
// hence the -1. {0, 0, 10, 5} becomes 10 wide and 5 high, and an empty TRect stays empty.
QRect toQRect(const TRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Record and title texts are NUL-terminated Windows-1252.
QString fromWindows1252(const char* text)
{
    return TFromAnsi(text);
}

// Values other than 1 and 2 fall back to left. Callers add the vertical flag themselves.
Qt::Alignment horizontalAlignment(std::uint16_t alignment)
{
    return alignment == 1 ? Qt::AlignHCenter : alignment == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

// Inversions: a plain one, and one through the grey (checkerboard) pattern, which on white leaves
// every other pixel dark.
void invert(QPainter& p, const QRect& r)
{
    // XOR with white flips every colour bit, so inverting an area twice restores it. Marks that
    // must stay visible may therefore not overlap. The mode is set back at the end because the
    // ordinary fills rely on it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(r, Qt::white);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void invertGrey(QPainter& p, const QRect& r)
{
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The pattern is laid from the painter's brush origin, not from the rectangle's corner, so a
    // grid line repainted in pieces keeps its dots in step.
    p.fillRect(r, QBrush(Qt::white, Qt::Dense4Pattern));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Both end points are drawn, so callers pass the last pixel, such as rows.bottom - 1. The pen
// keeps this colour afterwards.
void line(QPainter& p, const QColor& colour, int x0, int y0, int x1, int y1)
{
    p.setPen(colour);
    p.drawLine(x0, y0, x1, y1);
}

// Lives for one TProcessPaint call and holds references only valid there. It is filled by
// aggregate initialisation, so the order of the fields, up to windowTextColour at the end, must
// match the initialiser.
struct Painter {
    TableBlock& t;
    TableHost& host;
    QPainter& p;
    QRect clip;
    QColor textColour; // the table's text colour or the system window text
    TPanePositions pos;

    // The text is formatted in the table's shared text buffer, so it must be used before the next
    // call. `number` is the column's index, or -1 for the row heading.
    const char* fieldText(const TABLECOLUMN& column, int number, const std::byte* record)
    {
        return TColData2Str(t, host, column, number, record, t.text.data(), t.text.size());
    }

    void drawButton(const TABLECOLUMN& column, const QRect& textRect, const std::byte* record,
                    const QColor& colour)
    {
        // Starting from zero lets a one-byte field fill only part of the value. Of a longer field
        // just the first two bytes count. The bytes are copied because a field's offset need not
        // be aligned.
        std::int16_t on = 0;
        std::memcpy(&on, record + column.offset, std::min<std::size_t>(column.size, sizeof on));
        // The box takes nine tenths of the character height, rounded down: 16 gives 14, placed 7
        // pixels left of and above the centre.
        const int side = t.charHeight * 9 / 10;
        const QRect box(textRect.center().x() - side / 2, textRect.center().y() - side / 2, side, side);
        p.setPen(colour);
        p.setBrush(Qt::NoBrush);
        const bool radio = column.type == TCT_RADIO || column.type == TCT_RADIOTOGGLE;
        if (radio) {
            p.drawEllipse(box);
            if (on != 0) {
                p.setBrush(colour);
                // The dot is two pixels smaller on each side, which keeps a gap between it and the
                // ring. The brush is cleared again so that later outlines are not filled.
                p.drawEllipse(box.adjusted(2, 2, -2, -2));
                p.setBrush(Qt::NoBrush);
            }
            return;
        }
        p.drawRect(box);
        if (on != 0) {
            p.drawLine(box.topLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomLeft());
        }
    }

    // A bitmap no wider (higher) than the cell is centred, a larger one shows its middle part.
    void drawBitmap(const TABLECOLUMN& column, const QRect& cell, const std::byte* record)
    {
        // As for buttons, a short field leaves the rest zero. Id 0 finds no image, and the cell
        // then shows only its background.
        std::uint16_t id = 0;
        std::memcpy(&id, record + column.offset, std::min<std::size_t>(column.size, sizeof id));
        const QImage* image = TFindBitmap(id);
        if (image == nullptr)
            return;
        // In a cell 30 wide, an image 40 wide gives sx 5 and w 30 and starts at the cell's left
        // edge. One 20 wide gives sx 0 and w 20 and starts 5 pixels in.
        const int sx = std::max((image->width() - cell.width()) / 2, 0);
        const int sy = std::max((image->height() - cell.height()) / 2, 0);
        const int w = std::min(image->width(), cell.width());
        const int h = std::min(image->height(), cell.height());
        const QPoint at(cell.left() + (cell.width() - w) / 2, cell.top() + (cell.height() - h) / 2);
        p.drawImage(at, *image, QRect(sx, sy, w, h));
    }

    // `dx` moves column coordinates to client coordinates. The clip set by drawBody keeps the
    // titles inside their pane.
    void drawHeader(int dx, int firstColumn, int right)
    {
        const QRect header =
            toQRect(TRect{t.header.left + dx, t.header.top, t.header.right + dx, t.header.bottom});
        if (!header.intersects(clip))
            return;
        p.fillRect(header, kLightGrey);
        line(p, Qt::black, header.left(), t.rowHeight - 1, header.right(), t.rowHeight - 1);
        for (int c = firstColumn; c < int(t.columns.size()); ++c) {
            const TRect& r = t.columnRects[std::size_t(c)];
            if (t.columns[std::size_t(c)].visible == 0)
                continue;
            // Columns run from left to right, so the first one starting at or past the pane's
            // right edge ends the loop.
            if (r.left + dx >= right)
                break;
            const int left = r.left + dx;
            const int rightEdge = r.right + dx;
            p.setPen(Qt::white);
            // White on the left and top next to the black dividing line makes each title look
            // raised.
            p.drawLine(left + 1, r.bottom - 3, left + 1, r.top);
            p.drawLine(left + 1, r.top, rightEdge - 2, r.top);
            line(p, Qt::black, left, r.top, left, r.bottom - 1);
            p.setPen(textColour);
            const QRect title(QPoint(left + 2, r.top + 1), QPoint(rightEdge - 3, r.bottom - 2));
            p.drawText(title, Qt::AlignCenter | Qt::TextSingleLine,
                       fromWindows1252(t.columns[std::size_t(c)].title));
        }
    }

    // Paints one pane from the bottom layer up: header, column backgrounds with their vertical
    // grid, rows with the horizontal grid, then selections. Each layer covers or inverts the
    // earlier ones, so swapping them loses grid lines or selection marks.
    void drawBody(int pane)
    {
        // This rectangle includes the header, so an upper pane may draw it. `rows` below leaves it
        // out and gives the place of the first row.
        const TRect paneRect = TPaneRect(t, pane, true, false);
        const QRect paneClip = toQRect(paneRect).intersected(clip);
        if (paneClip.isEmpty())
            return;
        p.save();
        p.setClipRect(paneClip);
        const TRect rows = TPaneRect(t, pane, false, false);
        const int hpos = TPaneHPos(t, pos, pane);
        // With rows.left 50 and a scroll position of 120, dx is -70, and a column at 130 appears
        // at 60.
        const int dx = rows.left - hpos;
        // Starts one column early, because that column's right grid line can fall on the pane's
        // left edge.
        const int firstColumn = std::max(TXPos2Col(t, hpos) - 1, 0);
        const int lastVisible = TGetLastVisibleCol(t);
        const bool upper = TPaneRowSide(t, pane) == 0;
        const bool vgrid = !t.hasFlag(TCF_NOVGRID);
        if (upper)
            drawHeader(dx, firstColumn, paneRect.right);
        // The index is tested first, so no rectangle beyond the last visible column is read.
        const auto inColumns = [&](int c) {
            return c <= lastVisible && t.columnRects[std::size_t(c)].left + dx < paneRect.right;
        };
        const auto gridAt = [&](int x, int top, int bottom) {
            if (vgrid)
                invertGrey(p, QRect(x, top, 1, bottom - top));
        };
        for (int c = firstColumn; inColumns(c); ++c) {
            if (t.columns[std::size_t(c)].visible == 0)
                continue;
            const TRect& r = t.columnRects[std::size_t(c)];
            const TABLECOLORS& colours = t.columnBlocks[std::size_t(c)].colors;
            if (colours.useBackground != 0) {
                p.fillRect(QRect(r.left + dx, rows.top, r.right - r.left, rows.bottom - rows.top),
                           fromColorRef(colours.background));
                // The fill has just covered the previous column's right grid line, which lies at
                // this x, so it is drawn again.
                gridAt(r.left + dx, rows.top, rows.bottom);
            }
            gridAt(r.right + dx, rows.top, rows.bottom);
        }
        const std::int32_t top = TPaneTopRow(t, pos, pane);
        // One buffer serves all rows and is overwritten by each TReadRec. drawRow also expects the
        // row's colours in it, behind the record.
        std::byte* record = t.workBuffer.data();
        for (std::int32_t row = top, y = rows.top; y < rows.bottom; ++row, y += t.rowHeight) {
            // The row starts at dx, not at the pane's edge, so drawRow gets client positions by
            // adding rowRect.left() to a column's coordinates.
            const QRect rowRect(dx, y, t.columnExtent.right, t.rowHeight);
            // The index equal to rowCount, the append row, is tried too. If TReadRec returns 0 the
            // row stays blank.
            if (rowRect.intersects(paneClip) && row <= t.rowCount && TReadRec(t, row, record) != 0)
                drawRow(row, rowRect, record, firstColumn, inColumns, gridAt);
            // Drawn after the row, whose background would cover it, and outside the condition
            // above, so the grid goes on below the last record.
            if (!t.hasFlag(TCF_NOHGRID) && y >= t.header.bottom)
                invertGrey(p, QRect(rowRect.left(), y, rowRect.width(), 1));
        }
        // Comes after the grid so that a selection inverts the finished picture. It replaces the
        // clip, which the restore below puts back.
        if ((t.config.flags2 & TCF2_ROWSELECT) != 0)
            drawSelections(pane, top, dx);
        p.restore();
    }

    // The two callables come from drawBody and carry the pane's limits and grid setting. For text,
    // the row's colour wins over the column's, and that over the table's.
    template <class InColumns, class GridAt>
    void drawRow(std::int32_t row, const QRect& rowRect, const std::byte* record, int firstColumn,
                 const InColumns& inColumns, const GridAt& gridAt)
    {
        TABLECOLORS rowColours{};
        // A TABLECOLORS follows the record's own bytes at recordSize, so the work buffer must have
        // room for both. It is copied out because that offset need not be aligned.
        std::memcpy(&rowColours, record + t.config.recordSize, sizeof rowColours);
        if (rowColours.useBackground != 0)
            p.fillRect(rowRect, fromColorRef(rowColours.background));
        const bool editable = t.isEditable();
        for (int c = firstColumn; inColumns(c); ++c) {
            const TABLECOLUMN& column = t.columns[std::size_t(c)];
            if (column.visible == 0)
                continue;
            const TRect& r = t.columnRects[std::size_t(c)];
            const int left = r.left + rowRect.left();
            // Only a row background covers the vertical lines from drawBody. Without one they are
            // still there, and inverting them again would erase them. The + 1 turns QRect's
            // inclusive bottom into the exclusive end gridAt expects.
            if (rowColours.useBackground != 0)
                gridAt(r.right + rowRect.left(), rowRect.top(), rowRect.bottom() + 1);
            // Leaves room for grid lines and cursor bars: with no shift, a column from 100 to 160
            // has its text between x 102 and 157.
            const QRect textRect(QPoint(left + 2, rowRect.top() + 2),
                                 QPoint(r.right + rowRect.left() - 3, rowRect.top() + t.rowHeight));
            if (!textRect.intersects(clip))
                continue;
            const TABLECOLORS& columnColours = t.columnBlocks[std::size_t(c)].colors;
            QColor colour = textColour;
            if (rowColours.useText != 0)
                colour = fromColorRef(rowColours.text);
            else if (columnColours.useText != 0)
                colour = fromColorRef(columnColours.text);
            if (TIsButtonType(column.type)) {
                drawButton(column, textRect, record, colour);
            } else if (column.type == TCT_BITMAP) {
                drawBitmap(column, QRect(left, rowRect.top(), r.right - r.left, t.rowHeight), record);
            } else {
                const char* text = fieldText(column, c, record);
                if (text[0] == '\0')
                    continue;
                // In an editable table, only TCT_COMBOTEXT and TCK_DISPLAY columns keep their
                // configured alignment. Other texts are drawn from the left.
                const bool aligned = !editable || column.type == TCT_COMBOTEXT || column.kind == TCK_DISPLAY;
                const Qt::Alignment align = aligned ? horizontalAlignment(column.alignment) : Qt::AlignLeft;
                p.setPen(colour);
                p.drawText(textRect, int(align | Qt::AlignTop | Qt::TextSingleLine), fromWindows1252(text));
            }
        }
        static_cast<void>(row);
    }

    // Selected rows over the pane's width (with the row heading in a left pane), selected visible
    // columns over its height (with the header in an upper pane).
    void drawSelections(int pane, std::int32_t top, int dx)
    {
        // The rectangle now takes in header and row heading, which the pane's own clip shuts out,
        // so the clip is replaced instead of narrowed.
        const TRect full = TPaneRect(t, pane, true, true);
        p.setClipRect(toQRect(full).intersected(clip));
        const TRect rows = TPaneRect(t, pane, false, false);
        // Goes one row past the visible count, to reach a row cut off at the bottom. The clip
        // trims what sticks out.
        const std::int32_t last = top + TPaneVisibleRows(t, pane);
        for (std::int32_t row = top; row <= last; ++row)
            if (TRowSelIsSelected(t, row))
                invert(p, QRect(full.left, rows.top + int(row - top) * t.rowHeight, full.right - full.left,
                                t.rowHeight));
        for (std::size_t c = 0; c < t.columns.size(); ++c)
            if (TColSelIsSelected(t, int(c))) {
                const TRect& r = t.columnRects[c];
                invert(p, QRect(r.left + dx, full.top, r.right - r.left, full.bottom - full.top));
            }
    }

    // Draws the heading strip for the upper or lower rows. The upper one starts at 0 and includes
    // the corner with the heading's title, the lower one starts at its first row.
    void drawRowHeading(Area area)
    {
        const TRect rows = TAreaRect(t, area, false, true);
        const int width = t.cellArea.left;
        const TRect strip{0, area == Area::UpperRows ? 0 : rows.top, width, rows.bottom};
        const QRect stripClip = toQRect(strip).intersected(clip);
        if (stripClip.isEmpty())
            return;
        p.save();
        p.setClipRect(stripClip);
        p.setPen(Qt::black);
        const TABLECOLUMN& heading = t.rowHeading;
        if (area == Area::UpperRows) {
            const QRect corner(0, 0, width, t.rowHeight);
            p.fillRect(QRect(0, 0, width, 2), Qt::white);
            p.fillRect(QRect(0, 0, 2, t.rowHeight), Qt::white);
            p.fillRect(QRect(0, t.rowHeight - 3, width, 3), Qt::black);
            p.fillRect(QRect(width - 3, 0, 3, t.rowHeight), Qt::black);
            p.drawText(corner.adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextSingleLine,
                       fromWindows1252(heading.title));
        }
        if (!t.hasFlag(TCF_NOVGRID))
            line(p, Qt::black, width - 1, rows.top, width - 1, rows.bottom - 1);
        // Each area scrolls by itself, so its first row comes from its own position.
        const std::int32_t top = area == Area::UpperRows ? pos.upper : pos.lower;
        std::byte* record = t.workBuffer.data();
        for (std::int32_t row = top, y = rows.top; y < rows.bottom; ++row, y += t.rowHeight) {
            if (!t.hasFlag(TCF_NOHGRID) && y >= t.header.bottom)
                line(p, Qt::black, 0, y, width - 1, y);
            p.setPen(Qt::white);
            p.drawLine(0, y + t.rowHeight - 1, 0, y + 1);
            p.drawLine(0, y + 1, width - 2, y + 1);
            const char* text = "";
            char number[16];
            // These two types are computed from the row index, with no record read: the first row
            // shows 1 as a number and 0 as an index.
            if (heading.type == TCT_ROWNUMBER || heading.type == TCT_ROWINDEX) {
                std::snprintf(number, sizeof number, "%ld",
                              long(row) + (heading.type == TCT_ROWNUMBER ? 1 : 0));
                text = number;
            } else {
                // The append row at index rowCount has a heading only in an editable table and
                // once its content has been changed.
                const bool readable =
                    row < t.rowCount || (t.isEditable() && row == t.rowCount && t.appendRowChanged);
                if (readable && TReadRec(t, row, record) != 0)
                    text = fieldText(heading, -1, record);
            }
            if (text[0] == '\0')
                continue;
            p.setPen(windowTextColour);
            const QRect textRect(QPoint(0, y + 2), QPoint(width - 1, y + t.rowHeight));
            p.drawText(textRect,
                       int(horizontalAlignment(heading.alignment) | Qt::AlignTop | Qt::TextSingleLine),
                       fromWindows1252(text));
        }
        p.restore();
    }

    // A split shows its bar across the whole client area. Without one, the box sits in the scroll
    // bar strip, below the cells for columns and right of them for rows. A virtual table gets no
    // row box.
    void drawSplitBars()
    {
        const int b = t.splitThickness;
        const auto bar = [&](const QRect& r) {
            p.fillRect(r, kLightGrey);
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            // A QPainter outline reaches one pixel beyond the rectangle's width and height, so it
            // is shrunk to stay on the bar.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        };
        if (t.columnSplit)
            bar(QRect(t.columnSplitX, 0, b, t.clientHeight));
        else if ((t.config.flags2 & TCF2_COLSPLITBOX) != 0)
            bar(QRect(0, t.cellArea.bottom, b, t.clientHeight - t.cellArea.bottom));
        if (t.rowSplit)
            bar(QRect(0, t.rowSplitY, t.clientWidth, b));
        else if ((t.config.flags2 & TCF2_ROWSPLITBOX) != 0 && !t.isVirtual())
            bar(QRect(t.cellArea.right, 0, t.clientWidth - t.cellArea.right, b));
    }

    // Marks the current row or cell in each pane that shows it. With neither flag there are lines
    // across the pane and bars at the cell's sides. TCF_CELLCURSOR limits the lines to the cell,
    // TCF_NOCELLBARS drops the bars, and both together draw nothing.
    void drawCursor()
    {
        // An empty editable table still has its append row to mark.
        if (t.rowCount == 0 && !t.isEditable())
            return;
        const int column = t.currentColumn;
        if (column < 0 || column >= int(t.columns.size()) || t.columns[std::size_t(column)].visible == 0)
            return;
        const bool cellCursor = t.hasFlag(TCF_CELLCURSOR);
        const bool noBars = t.hasFlag(TCF_NOCELLBARS);
        for (int pane = 0; pane < TPaneCountOf(t); ++pane) {
            const TRect cell = TSplitGetElementRect(t, pos, pane, t.currentRow, column);
            // An empty rectangle means this pane does not show the cell.
            if (cell.bottom <= cell.top)
                continue;
            const TRect paneRect = TPaneRect(t, pane, false, false);
            p.save();
            p.setClipRect(toQRect(paneRect).intersected(clip));
            if (!(cellCursor && noBars) && cell.top >= t.cellArea.top) {
                const int left = cellCursor ? cell.left : paneRect.left;
                const int right = cellCursor ? cell.right : paneRect.right;
                invert(p, QRect(left, cell.top + 1, right - left, 1));
                invert(p, QRect(left, cell.bottom - 1, right - left, 1));
            }
            if (!noBars) {
                // The bars fit between the two lines without touching them, since overlapping
                // inversions cancel out. In a row 20 high the lines lie at 1 and 19 and the bars
                // cover 2 to 18.
                invert(p, QRect(cell.left - 1, cell.top + 2, 3, t.rowHeight - 3));
                invert(p, QRect(cell.right - 1, cell.top + 2, 3, t.rowHeight - 3));
            }
            p.restore();
        }
    }

    // A negative feedback position means there is nothing to show yet. A column resize line stops
    // at the bottom of the cells, while split bars cross the whole client area.
    void drawDragFeedback()
    {
        const TDragState& d = t.drag;
        if (!d.active || d.feedback < 0)
            return;
        switch (d.mode) {
        case DragMode::ColumnResize:
            invertGrey(p, QRect(d.feedback, 0, 1, t.cellArea.bottom));
            break;
        case DragMode::ColumnSplit:
            invert(p, QRect(d.feedback, 0, t.splitThickness, t.clientHeight));
            break;
        case DragMode::RowSplit:
            invert(p, QRect(0, d.feedback, t.clientWidth, t.splitThickness));
            break;
        case DragMode::None:
        case DragMode::RowSelect:
            break;
        }
    }

    // Used for row heading texts, which do not follow the table's own text colour.
    QColor windowTextColour;
};

} // namespace

// The pointer leads into the map. Registering other ids leaves it valid, registering the same id
// changes the image behind it, and unregistering that id ends its life.
const QImage* TFindBitmap(std::uint16_t id)
{
    const auto found = bitmaps().find(id);
    return id == 0 || found == bitmaps().end() ? nullptr : &found->second;
}

// Must cover all of `clip`, as the window has Qt erase nothing beforehand. Without a table it
// paints just the background.
void TProcessPaint(TableBlock* t, TableHost& host, QPainter& painter, const QRect& clip,
                   const QPalette& palette, const QFont& font)
{
    const QColor window = palette.color(QPalette::Base);
    if (t == nullptr) {
        painter.fillRect(clip, window);
        return;
    }
    const int headingWidth = t->cellArea.left;
    if (headingWidth > 0)
        painter.fillRect(QRect(0, 0, headingWidth, t->clientHeight).intersected(clip), kLightGrey);
    const QColor background = t->colors.useBackground != 0 ? fromColorRef(t->colors.background) : window;
    painter.fillRect(QRect(headingWidth, 0, t->clientWidth - headingWidth, t->clientHeight).intersected(clip),
                     background);
    if (clip.isEmpty())
        return;
    const QColor systemText = palette.color(QPalette::Text);
    const QColor text = t->colors.useText != 0 ? fromColorRef(t->colors.text) : systemText;
    Painter p{*t, host, painter, clip, text, TReadPanePositions(host), systemText};
    painter.setFont(font);
    // In opaque mode the gaps of the grid pattern would be filled as well, instead of leaving the
    // pixels below alone.
    painter.setBackgroundMode(Qt::TransparentMode);
    if (headingWidth > 0) {
        p.drawRowHeading(Area::UpperRows);
        if (t->rowSplit)
            p.drawRowHeading(Area::LowerRows);
    }
    // Panes follow the headings because a selected row also inverts its part of the heading strip.
    for (int pane = 0; pane < TPaneCountOf(*t); ++pane)
        p.drawBody(pane);
    if ((t->config.flags2 & (TCF2_COLSPLITBOX | TCF2_ROWSPLITBOX)) != 0)
        p.drawSplitBars();
    if (!t->hasFlag(TCF_NOCURSOR))
        p.drawCursor();
    p.drawDragFeedback();
}

} // namespace kstable

// Id 0 is refused because it stands for no bitmap. A known id gets the new image. Tables already
// on screen are not repainted from here.
bool TableRegisterBitmap(std::uint16_t id, const QImage& bitmap)
{
    if (id == 0 || bitmap.isNull())
        return false;
    kstable::bitmaps()[id] = bitmap;
    return true;
}

// An unknown id is ignored. Pointers obtained from TFindBitmap for this id must no longer be used.
void TableUnregisterBitmap(std::uint16_t id)
{
    kstable::bitmaps().erase(id);
}
