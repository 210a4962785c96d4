// A configured table window rendered offscreen into an image, checked pixel by pixel where it
// matters, and driven with clicks, drags and keys.
#include "table_test_support.h"

#include "table/kstable.h"
#include "table/table_cursors.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Records of a name, a value, a check mark and a bitmap id.
struct PaintRecord {
    char name[8];
    std::int32_t value;
    std::int16_t check;
    std::uint16_t bitmap;
};

// The last two numbers before each title are the field's offset and size in PaintRecord: 0 and 8,
// 8 and 4, 12 and 2, 14 and 2. Changing the struct means changing them here.
const TABLECOLUMN s_paintColumns[4] = {
    {TCT_TEXT, 0, TCK_DISPLAY, 8, 1, 0, 8, "Name"},
    {TCT_LONG, 2, TCK_DISPLAY, 6, 1, 8, 4, "Value"},
    {TCT_CHECK, 1, TCK_DISPLAY, 4, 1, 12, 2, "On"},
    {TCT_BITMAP, 1, TCK_DISPLAY, 4, 1, 14, 2, "Pic"},
};

// Pixels of an RGB32 image read back with an alpha of 0xFF, so the colours compared here must
// carry it.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// configure builds and fills a window and then asks it for its column widths; the tests turn these
// into pixel positions through lefts and rowHeight. It must therefore run before render, show or
// the point helpers. A second call replaces the window.
class PaintedTable : public ::testing::Test {
protected:
    void configure(std::uint16_t flags, std::uint16_t flags2, int rows = 20)
    {
        NotificationLog::reset();
        table.reset(qobject_cast<TableWindow*>(TableCreateWindow("Kestrine-Table", nullptr, 1001)));
        ASSERT_NE(table, nullptr);
        table->resize(420, 300);
        // Fixed colours, so that the background is white and inverted pixels are black whatever
        // the style of the platform.
        QPalette palette = table->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        table->setPalette(palette);
        TABLECONFIG config = MakeConfig(flags, 100);
        config.flags2 = flags2;
        config.recordSize = sizeof(PaintRecord);
        config.columnCount = 4;
        config.columns = s_paintColumns;
        ASSERT_EQ(table->send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
        // Odd rows have their check mark on, and every third row, from row 0, holds bitmap id 7;
        // tests below rely on both.
        for (int i = 0; i < rows; ++i) {
            PaintRecord r{};
            std::snprintf(r.name, sizeof r.name, "n%d", i % 1000);
            r.value = i;
            r.check = std::int16_t(i % 2);
            r.bitmap = std::uint16_t(i % 3 == 0 ? 7 : 0);
            TABLEPARAM p{0, -1, 0, &r};
            ASSERT_EQ(table->send(TM_ADDREC, 0, LPARAM(&p)), TR_DONE);
        }
        TABLECOLUMN heading{};
        table->send(TM_GETROWHEADING, 0, LPARAM(&heading));
        headingWidth = (flags2 & TCF2_ROWHEADING) != 0 ? heading.width : 0;
        lefts.assign(1, headingWidth);
        for (WPARAM c = 0; c < 4; ++c) {
            TABLECOLUMN descriptor{};
            table->send(TM_GETCOLDESC, c, LPARAM(&descriptor));
            widths.push_back(descriptor.width);
            lefts.push_back(lefts.back() + descriptor.width);
        }
        rowHeight = QFontMetrics(*TestFont()).height() + 4;
    }
    QImage render()
    {
        QImage image(table->size(), QImage::Format_RGB32);
        // Magenta matches none of the expected colours, so a spot the table leaves unpainted
        // fails.
        image.fill(Qt::magenta);
        table->render(&image);
        return image;
    }
    void show()
    {
        table->show();
        QApplication::setActiveWindow(table.get());
        table->setFocus();
        QApplication::processEvents();
    }
    // Client point inside row r (upper pane, no scrolling) at x.
    QPoint rowPoint(int x, int row) const { return QPoint(x, rowHeight * (row + 1) + rowHeight / 2); }
    int cellLeft(int column) const { return lefts[std::size_t(column)]; }
    // lefts has one entry more than there are columns, so column 3 finds its right edge in entry
    // 4.
    int centre(int column) const { return (lefts[std::size_t(column)] + lefts[std::size_t(column) + 1]) / 2; }

    std::unique_ptr<TableWindow> table;
    std::vector<int> lefts; // of the columns in client pixels, then the right edge of the last
    std::vector<int> widths;
    int headingWidth = 0;
    // The header is as high as a row, so row r begins at rowHeight * (r + 1): with a height of 20,
    // row 2 begins at 60 and rowPoint gives y = 70.
    int rowHeight = 0;
};

} // namespace

TEST_F(PaintedTable, GridLinesAreDottedAndCanBeSwitchedOff)
{
    configure(TCF_NOCURSOR, 0);
    const QImage image = render();
    const int y = rowHeight * 3; // the top of row 2
    // Across a blank stretch of the row's top line every other pixel is inverted.
    int dark = 0;
    // Ten neighbouring pixels hold five dark ones whichever of them the dots begin with. The + 1
    // steps past the column's own edge line.
    for (int x = cellLeft(2) + 1; x < cellLeft(2) + 11; ++x)
        dark += image.pixel(x, y) == kBlack ? 1 : 0;
    EXPECT_EQ(dark, 5);
    EXPECT_EQ(image.pixel(cellLeft(2) + 3, y + 1), kWhite) << "one pixel high";
    int darkVertical = 0;
    for (int v = y + 1; v < y + 11; ++v)
        darkVertical += image.pixel(cellLeft(1), v) == kBlack ? 1 : 0;
    EXPECT_EQ(darkVertical, 5) << "the column edge";

    configure(TCF_NOCURSOR | TCF_NOHGRID | TCF_NOVGRID, 0);
    const QImage plain = render();
    for (int x = cellLeft(2) + 1; x < cellLeft(2) + 11; ++x)
        EXPECT_EQ(plain.pixel(x, y), kWhite) << x;
    EXPECT_EQ(plain.pixel(cellLeft(1), y + 3), kWhite);
}

TEST_F(PaintedTable, RowColoursOverrideColumnColoursOverTableColours)
{
    // Five rows, 0 to 4, leave empty space at row 7, where table and column colours must still
    // show.
    configure(TCF_NOCURSOR | TCF_NOHGRID | TCF_NOVGRID, 0, 5);
    // Colours are given as 0x00BBGGRR, while the image reads 0xAARRGGBB, so 0x000000FF comes back
    // as 0xFFFF0000.
    TABLECOLORS tableColours{1, 0, 0x0000FF00, 0};  // green
    TABLECOLORS columnColours{1, 0, 0x00FF0000, 0}; // blue
    TABLECOLORS rowColours{1, 0, 0x000000FF, 0};    // red
    table->send(TM_SETCOLORS, 0, LPARAM(&tableColours));
    TABLEPARAM column{2, 0, 0, &columnColours};
    table->send(TM_SETCOLCOLORS, 0, LPARAM(&column));
    TABLEPARAM row{0, 4, 0, &rowColours};
    table->send(TM_SETROWCOLORS, 0, LPARAM(&row));
    const QImage image = render();
    struct Case {
        const char* name;
        QPoint at;
        QRgb expected;
    };
    const Case cases[] = {
        {"table", rowPoint(cellLeft(0) + 1, 1) + QPoint(0, 0), 0xFF00FF00},
        {"column", rowPoint(cellLeft(2) + 1, 1), 0xFF0000FF},
        {"rowOverColumn", rowPoint(cellLeft(2) + 1, 4), 0xFFFF0000},
        {"rowOverTable", rowPoint(cellLeft(0) + 1, 4), 0xFFFF0000},
        {"belowTheRows", rowPoint(cellLeft(0) + 1, 7), 0xFF00FF00},
        {"columnBelowTheRows", rowPoint(cellLeft(2) + 1, 7), 0xFF0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(image.pixel(c.at), c.expected);
    }
}

TEST_F(PaintedTable, SelectedRowsAreInvertedIncludingTheRowHeading)
{
    configure(TCF_NOCURSOR | TCF_NOHGRID | TCF_NOVGRID, TCF2_ROWSELECT | TCF2_ROWHEADING);
    const std::int32_t rows[] = {1, 2};
    ASSERT_EQ(table->send(TM_SETROWSELLIST, 2, LPARAM(rows)), TR_DONE);
    const QImage image = render();
    EXPECT_EQ(image.pixel(rowPoint(cellLeft(0) + 1, 1)), kBlack) << "white cell background inverted";
    EXPECT_EQ(image.pixel(rowPoint(cellLeft(0) + 1, 3)), kWhite);
    // 0xFF - 0xC0 = 0x3F in each colour channel.
    EXPECT_EQ(image.pixel(rowPoint(headingWidth - 5, 2)), 0xFF3F3F3F) << "light grey heading inverted";
    EXPECT_EQ(image.pixel(rowPoint(headingWidth - 5, 3)), 0xFFC0C0C0);
}

TEST_F(PaintedTable, CursorMarksFollowTheFlags)
{
    struct Case {
        const char* name;
        std::uint16_t flags;
        bool bars, rowLines, cellOnlyLines;
    };
    const Case cases[] = {
        {"rowCursor", 0, true, true, false},
        {"cellCursor", TCF_CELLCURSOR, true, false, true},
        {"noBars", TCF_NOCELLBARS, false, true, false},
        {"cellCursorNoBars", TCF_CELLCURSOR | TCF_NOCELLBARS, false, false, false},
        {"noCursor", TCF_NOCURSOR, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the grid off, black pixels at the spots checked below can come from the cursor
        // marks alone.
        configure(c.flags | TCF_NOHGRID | TCF_NOVGRID, 0);
        TABLEPARAM p{1, 2, 0, nullptr};
        table->send(TM_SETCURCELL, 0, LPARAM(&p)); // refused with TCF_NOCURSOR
        const QImage image = render();
        const int top = rowHeight * 3;
        const auto inverted = [&](int x, int y) { return image.pixel(x, y) == kBlack; };
        EXPECT_EQ(inverted(cellLeft(1), top + rowHeight / 2), c.bars) << "left bar over the cell's left edge";
        EXPECT_EQ(inverted(cellLeft(2) - 1, top + rowHeight / 2), c.bars) << "right bar";
        // Column 0 is outside the current cell, so a line here is one that runs along the row.
        // With TCF_CELLCURSOR it must be absent here while the bottom line still shows in column
        // 1; adding TCF_NOCELLBARS removes that one too.
        EXPECT_EQ(inverted(cellLeft(0) + 3, top + 1), c.rowLines) << "top line in another column";
        EXPECT_EQ(inverted(cellLeft(1) + 5, top + rowHeight - 1), c.rowLines || c.cellOnlyLines)
            << "bottom line";
        EXPECT_FALSE(inverted(cellLeft(1) + 5, top + 3)) << "the cell itself stays";
    }
}

TEST_F(PaintedTable, BitmapsAreDrawnByRegisteredIdOnly)
{
    QImage red(6, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(TableRegisterBitmap(7, red));
    EXPECT_FALSE(TableRegisterBitmap(0, red));
    configure(TCF_NOCURSOR | TCF_NOHGRID | TCF_NOVGRID, 0);
    // Rows 0 and 3 hold id 7; row 1 holds 0. A host-written id nobody registered draws nothing.
    PaintRecord r{};
    r.bitmap = 0xBEEF;
    // Column 3, row 1. For a single cell the data pointer goes to the field itself, not to the
    // record.
    TABLEPARAM p{3, 1, 0, &r.bitmap};
    ASSERT_EQ(table->send(TM_WRITECELL, 0, LPARAM(&p)), TR_DONE);
    const QImage image = render();
    EXPECT_EQ(image.pixel(centre(3), rowHeight * 1 + rowHeight / 2), 0xFFFF0000);
    EXPECT_EQ(image.pixel(centre(3), rowHeight * 2 + rowHeight / 2), kWhite);
    // The records are not touched before the next rendering, so the id has to be looked up when
    // the cell is drawn.
    TableUnregisterBitmap(7);
    EXPECT_EQ(render().pixel(centre(3), rowHeight * 1 + rowHeight / 2), kWhite);
}

TEST_F(PaintedTable, CheckMarksAreCrossedWhenOn)
{
    configure(TCF_NOCURSOR | TCF_NOHGRID | TCF_NOVGRID, 0);
    const QImage image = render();
    // Row 1 is on (a cross through the centre), row 0 off (an empty square). The text rectangle
    // runs from row top + 2 to row top + row height + 1.
    const int middle = rowHeight / 2 + 1;
    // A block of 3 by 3 pixels is searched so that a centre rounded by one pixel still counts.
    const auto darkAround = [&](int x, int y) {
        int dark = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                dark += image.pixel(x + dx, y + dy) == kBlack ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkAround(centre(2), rowHeight * 2 + middle), 0);
    EXPECT_EQ(darkAround(centre(2), rowHeight * 1 + middle), 0);
}

TEST_F(PaintedTable, FirstClickFocusesThenHeadingClicksAndDragsSelectRows)
{
    configure(0, TCF2_ROWSELECT | TCF2_ROWHEADING);
    show();
    // show gave the window the focus; it has to lose it for the next click to be one that takes
    // it.
    table->clearFocus();
    // x = 5 lies in the row heading, where a click selects the row instead of a cell.
    QTest::mouseClick(table.get(), Qt::LeftButton, {}, rowPoint(5, 2));
    std::int32_t count = -1;
    table->send(TM_GETROWSELCOUNT, 0, LPARAM(&count));
    EXPECT_EQ(count, 0) << "the first click only takes the focus";
    QTest::mouseClick(table.get(), Qt::LeftButton, {}, rowPoint(5, 2));
    TABLEPARAM p{0, 0, 0, nullptr};
    table->send(TM_GETCURCELL, 0, LPARAM(&p));
    EXPECT_EQ(p.row, 2) << "the cursor goes to the row";
    QTest::mouseClick(table.get(), Qt::LeftButton, Qt::ControlModifier, rowPoint(5, 6));
    std::int32_t list[4] = {};
    // The list is longer than the selection, and the entries left over are set to -1.
    table->send(TM_GETROWSELLIST, 4, LPARAM(list));
    EXPECT_EQ(std::vector<std::int32_t>(list, list + 4), (std::vector<std::int32_t>{2, 6, -1, -1}));

    NotificationLog::log().clear();
    // A press without Ctrl replaces rows 2 and 6. The block runs from the pressed row 3 to the
    // pointer, first down to 7 and then back to 5.
    QTest::mousePress(table.get(), Qt::LeftButton, {}, rowPoint(5, 3));
    QTest::mouseMove(table.get(), rowPoint(5, 7));
    QTest::mouseMove(table.get(), rowPoint(5, 5));
    QTest::mouseRelease(table.get(), Qt::LeftButton, {}, rowPoint(5, 5));
    table->send(TM_GETROWSELLIST, 4, LPARAM(list));
    EXPECT_EQ(std::vector<std::int32_t>(list, list + 4), (std::vector<std::int32_t>{3, 4, 5, -1}))
        << "the block shrinks back with the pointer";
    const std::vector<std::uint16_t> codes = NotificationLog::codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), TN_MOUSEDOWN), codes.end());
    EXPECT_EQ(NotificationLog::log().back(), (Notification{TN_MOUSEUP, 5, 0}));
}

TEST_F(PaintedTable, HeaderClicksSelectColumns)
{
    configure(0, TCF2_ROWSELECT | TCF2_MULTICOLSELECT);
    show();
    const QPoint header0(centre(0), rowHeight / 2);
    const QPoint header2(centre(2), rowHeight / 2);
    QTest::mouseClick(table.get(), Qt::LeftButton, {}, header0);
    QTest::mouseClick(table.get(), Qt::LeftButton, Qt::ControlModifier, header2);
    std::int16_t list[3] = {};
    table->send(TM_GETCOLSELLIST, 3, LPARAM(list));
    EXPECT_EQ(std::vector<std::int16_t>(list, list + 3), (std::vector<std::int16_t>{0, 2, -1}));
    // Row 10 was not clicked: the inversion covers the column's cells and not just its header. The
    // point lies clear of the grid lines.
    EXPECT_EQ(render().pixel(rowPoint(cellLeft(2) + 3, 10)), kBlack) << "drawn inverted";
    QTest::mouseClick(table.get(), Qt::LeftButton, Qt::ControlModifier, header0);
    QTest::mouseClick(table.get(), Qt::LeftButton, {}, rowPoint(cellLeft(1) + 5, 1));
    std::int16_t count = -1;
    table->send(TM_GETCOLSELCOUNT, 0, LPARAM(&count));
    EXPECT_EQ(count, 0) << "a cell click clears the column selection";
}

TEST_F(PaintedTable, DraggingAColumnEdgeResizesItAndEscapeCancels)
{
    configure(0, 0);
    show();
    const QPoint edge(cellLeft(1) - 1, rowHeight / 2);
    QTest::mouseMove(table.get(), edge);
    EXPECT_EQ(table->cursor().pixmap().toImage(),
              kstable::TLoadCursor(kstable::TableCursor::HResize).pixmap().toImage());
    TABLECOLUMN descriptor{};
    // Released without moving: nothing changes.
    QTest::mousePress(table.get(), Qt::LeftButton, {}, edge);
    QTest::mouseRelease(table.get(), Qt::LeftButton, {}, edge);
    table->send(TM_GETCOLDESC, 0, LPARAM(&descriptor));
    EXPECT_EQ(descriptor.width, widths[0]);
    // Esc during the drag removes the ghost line and changes nothing.
    QTest::mousePress(table.get(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(table.get(), edge + QPoint(30, 0));
    const QImage ghost = render();
    // Two neighbouring pixels down the line differ because it is dotted. rowHeight * 5 itself is
    // left out, as a grid line runs there.
    EXPECT_NE(ghost.pixel(edge.x() + 30, rowHeight * 5 + 1), ghost.pixel(edge.x() + 30, rowHeight * 5 + 2))
        << "a dotted ghost line";
    QTest::keyClick(table.get(), Qt::Key_Escape);
    // Esc has ended the drag, so the release that follows must not set a width.
    QTest::mouseRelease(table.get(), Qt::LeftButton, {}, edge + QPoint(30, 0));
    table->send(TM_GETCOLDESC, 0, LPARAM(&descriptor));
    EXPECT_EQ(descriptor.width, widths[0]);
    // A real drag sets the width; dragging left of the column gives the minimum.
    QTest::mousePress(table.get(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(table.get(), edge + QPoint(30, 0));
    QTest::mouseRelease(table.get(), Qt::LeftButton, {}, edge + QPoint(30, 0));
    table->send(TM_GETCOLDESC, 0, LPARAM(&descriptor));
    // The pointer ends at x = widths[0] - 1 + 30. The column starts at 0 and its right edge goes
    // to the pointer, which makes it widths[0] + 29 wide.
    EXPECT_EQ(descriptor.width, widths[0] + 29);
    // The last pixel of the widened column, widths[0] + 29 - 1. lefts still holds the old edges,
    // hence the + 28.
    const QPoint newEdge(cellLeft(1) + 28, rowHeight / 2);
    QTest::mousePress(table.get(), Qt::LeftButton, {}, newEdge);
    QTest::mouseMove(table.get(), QPoint(2, rowHeight / 2));
    QTest::mouseRelease(table.get(), Qt::LeftButton, {}, QPoint(2, rowHeight / 2));
    table->send(TM_GETCOLDESC, 0, LPARAM(&descriptor));
    // A column cannot be closed by dragging: half an average character's width is left.
    EXPECT_EQ(descriptor.width, QFontMetrics(*TestFont()).averageCharWidth() / 2);
}

TEST_F(PaintedTable, DraggingTheSplitBoxSplitsAndKeysSteerTheBar)
{
    configure(TCF_COLUMNSCROLL, TCF2_COLSPLITBOX);
    show();
    // b and step follow the style's large icon size: with 32 pixels b is 5, the point pressed is x
    // = 3, and an arrow key moves the bar by 4, so the split ends at 150 + 8 = 158. The max keeps
    // a tiny icon size from giving a step of 0.
    const int b = table->style()->pixelMetric(QStyle::PM_LargeIconSize) / 6;
    const int step = std::max(table->style()->pixelMetric(QStyle::PM_LargeIconSize) / 8, 1);
    const QPoint box(b / 2 + 1, table->height() - 3);
    QTest::mouseMove(table.get(), box);
    EXPECT_EQ(table->cursor().pixmap().toImage(),
              kstable::TLoadCursor(kstable::TableCursor::ColSplit).pixmap().toImage());
    QTest::mousePress(table.get(), Qt::LeftButton, {}, box);
    QTest::mouseMove(table.get(), QPoint(150, table->height() - 3));
    // The drag is still on, so the arrow keys move the bar on from the pointer's 150 and Return
    // drops it, without the button being released.
    QTest::keyClick(table.get(), Qt::Key_Right);
    QTest::keyClick(table.get(), Qt::Key_Right);
    QTest::keyClick(table.get(), Qt::Key_Return);
    std::int16_t split = 0;
    table->send(TM_GETCOLSPLIT, 0, LPARAM(&split));
    EXPECT_EQ(split, 150 + 2 * step);
    EXPECT_GT(table->findChild<QScrollBar*>("104")->width(), 0) << "the right pane has its bar";
    // Dropping the bar onto the cell area's left edge removes the split.
    table->send(TM_SETCOLSPLIT, 0, 0);
    std::int16_t has = 1;
    table->send(TM_HASCOLSPLIT, 0, LPARAM(&has));
    EXPECT_EQ(has, 0);
    QTest::mouseRelease(table.get(), Qt::LeftButton, {}, QPoint(150, table->height() - 3));
}

TEST_F(PaintedTable, DoubleClickReportsWhatLiesUnderThePointer)
{
    configure(0, 0);
    show();
    NotificationLog::log().clear();
    QTest::mouseDClick(table.get(), Qt::LeftButton, {}, rowPoint(cellLeft(1) + 4, 3));
    // back() on an empty log would be undefined, so the test must stop here.
    ASSERT_FALSE(NotificationLog::log().empty());
    EXPECT_EQ(NotificationLog::log().back(), (Notification{TN_DBLCLK, 3, 1}));
}

TEST(TableCursors, ImagesCarryTheirHotSpotsOnTheArrow)
{
    using kstable::TableCursor;
    for (TableCursor which : {TableCursor::HResize, TableCursor::ColSplit, TableCursor::RowSplit}) {
        const QImage image = kstable::TCursorImage(which);
        const QPoint hot = kstable::TCursorHotSpot(which);
        EXPECT_EQ(image.size(), QSize(32, 32));
        // The hot spot is the pixel that counts as the pointer's position, so it has to fall on
        // the drawn shape; an image changed without its hot spot can fail here.
        EXPECT_EQ(image.pixel(hot), kBlack) << "the hot spot lies on the shaft";
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "transparent around the shape";
    }
    // This is not the centre of the 32 by 32 image, which Qt would use if a cursor were made
    // without a hot spot.
    EXPECT_EQ(kstable::TCursorHotSpot(TableCursor::RowSplit), QPoint(14, 19));
}
