/*
 * Checks that QtSurface measures text and draws shapes correctly, by painting on small images in
 * memory and reading pixels back. The measuring tests build a surface from a resolution alone,
 * while the drawing tests wrap a QPainter on a QImage. Where pixels are read, painter and surface
 * live in an inner block, so that painting has ended by then. Text tests share the arial helper
 * and so depend on the font that the first test pins down.
 */
#include "platform/qt_surface.h"
#include "platform/text_codec.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Sets no face name, so WLogFont's default has to be the one that resolves like Arial. Both
// numbers are narrowed to 16 bits. Weight 400 is regular and 700 bold.
WLogFont arial(int height, int weight = 400)
{
    WLogFont font;
    font.height = static_cast<std::int16_t>(height);
    font.weight = static_cast<std::int16_t>(weight);
    return font;
}

constexpr WColor kRed = RGBColor(255, 0, 0);

// Converts to WColor, so a pixel compares directly with the colours handed to the surface.
WColor pixel(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return RGBColor(unsigned(c.red()), unsigned(c.green()), unsigned(c.blue()));
}

// Dark pixels (text) inside and outside a device rectangle.
struct Ink {
    int inside = 0;
    int outside = 0;
};

// Antialiased text has grey edges. Counting just lightness below 128 keeps faint fringes from
// being taken for text outside the box.
Ink inkAround(const QImage& image, const QRect& box)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() < 128)
                ++(box.contains(x, y) ? ink.inside : ink.outside);
        }
    }
    return ink;
}

} // namespace

// Another fallback face would have other proportions, and the metric checks below could fail for
// that reason alone.
TEST(QtSurface, ArialResolvesToLiberationSans)
{
    EXPECT_EQ(QFontInfo(QFontFromLogFont(arial(-16))).family(), "Liberation Sans");
}

TEST(QtSurface, MetricsFollowThePixelSize)
{
    for (int height : {-10, -13, -16, -27, 40}) {
        SCOPED_TRACE(height);
        QtSurface surface(96);
        surface.selectFont(arial(height));
        const WTextMetrics m = surface.textMetrics();
        const int e = std::abs(height);
        // The face's ascender and descender add up to about 1.12 em.
        EXPECT_GE(m.ascent + m.descent, e);
        // Integer arithmetic with one pixel to spare: a height of 13 allows 13 * 13 / 10 + 1 = 17.
        EXPECT_LE(m.ascent + m.descent, e * 13 / 10 + 1);
        // Would fail if ascent and descent were swapped.
        EXPECT_GT(m.ascent, 3 * m.descent);
        EXPECT_GE(m.externalLeading, 0);
        // An empty text still has the height of a line, but no width.
        EXPECT_EQ(surface.textExtent("").cy, m.ascent + m.descent);
        EXPECT_EQ(surface.textExtent("").cx, 0);
    }
}

TEST(QtSurface, ExtentsGrowWithTextAndWeight)
{
    QtSurface surface(96);
    surface.selectFont(arial(-16));
    const int i = surface.textExtent("i").cx;
    const int ii = surface.textExtent("ii").cx;
    const int name = surface.textExtent("Name").cx;
    const int spaced = surface.textExtent("Name   ").cx;
    EXPECT_GT(i, 0);
    EXPECT_GT(ii, i);
    EXPECT_GT(name, ii);
    EXPECT_GT(spaced, name) << "trailing spaces are measured";
    // Bytes are Windows-1252: 0x97 is an em dash, far wider than the "?" a lost character becomes.
    EXPECT_GT(surface.textExtent("\x97").cx, surface.textExtent("?").cx);

    // selectFont returns the font that was selected before, which lets a caller put it back.
    EXPECT_EQ(surface.selectFont(arial(-16, 700)), arial(-16));
    // A second surface measures the regular weight, because the first now holds the bold font.
    EXPECT_GT(surface.textExtent("Name Position").cx, [&] {
        QtSurface plain(96);
        plain.selectFont(arial(-16));
        return plain.textExtent("Name Position").cx;
    }());
}

// Widths are summed from per-character advances; the text as Qt lays it out with the same font must
// come out exactly as wide, or boxes would be sized for a text other than the one drawn.
TEST(QtSurface, MeasuredWidthMatchesTheLaidOutText)
{
    for (const char* text :
         {"AVAVA WAVE To", "Name", "Position 4711", "fi fl ffi", "\xC4rger \x96 \xE9t\xE9"}) {
        SCOPED_TRACE(text);
        QtSurface surface(96);
        surface.selectFont(arial(-13));
        const QFontMetrics metrics(QFontFromLogFont(arial(-13)));
        // horizontalAdvance measures the string as a whole, so kerning in "AVAVA" or a ligature in
        // "ffi" would show as a difference from the summed widths. The tolerance of 1 allows for
        // rounding to whole pixels.
        EXPECT_NEAR(surface.textExtent(text).cx, metrics.horizontalAdvance(FromWindows1252(text)), 1);
    }
}

// Sizing measures a text and its trailing gap in one call; both must be exactly what textExtent
// gives the text alone and with the spaces, in each font.
TEST(QtSurface, TextWidthsAreTheExtentsWithAndWithoutSpaces)
{
    // One surface takes the three fonts in turn, so a width carried over from the previous font
    // would be noticed.
    QtSurface surface(96);
    for (const WLogFont& font : {arial(-13), arial(-16, 700), arial(-37)}) {
        surface.selectFont(font);
        // The last text ends in a space of its own, which belongs to the text and not to the gap.
        // With 0 spaces both widths must be equal.
        for (const std::string text : {"", "i", "Name", "Position 4711", "\xC4rger \x96 \xE9t\xE9 "}) {
            for (const int spaces : {0, 1, 3}) {
                SCOPED_TRACE(std::to_string(font.height) + " \"" + text + "\" " + std::to_string(spaces));
                EXPECT_EQ(surface.textWidths(text, spaces),
                          (WTextWidths{surface.textExtent(text).cx,
                                       surface.textExtent(text + std::string(std::size_t(spaces), ' ')).cx}));
            }
        }
    }
}

// Each row draws on a white 60 × 60 image and checks a few pixels. Logical rectangles are
// (left, top, right, bottom).
TEST(QtSurface, DrawsShapesThroughTheMappingAndClipping)
{
    // Coordinates are image pixels, after any mapping, and not logical units.
    struct Probe {
        int x;
        int y;
        WColor colour;
    };
    struct Case {
        const char* name;
        std::function<void(Surface&)> draw;
        std::vector<Probe> probes;
    };
    // The null pen leaves out the outline, so the box is pure fill and its red area ends where the
    // mapping and clip put it.
    const auto redBox = [](Surface& s, const WRect& r) {
        s.selectPen(WPen::null());
        s.selectBrush(WBrush::solid(kRed));
        s.rectangle(r);
    };
    const Case cases[] = {
        {"outlineOnly",
         [](Surface& s) {
             // No pen is selected, so the black edges come from the surface's initial pen, and the
             // hollow brush leaves the middle white.
             s.selectBrush(WBrush::hollow());
             s.rectangle({10, 10, 30, 30});
         },
         {{10, 20, COLOR_BLACK}, {20, 10, COLOR_BLACK}, {20, 20, COLOR_WHITE}}},
        {"filled",
         [&](Surface& s) {
             redBox(s, {10, 10, 30, 30});
         },
         {{20, 20, kRed}, {5, 5, COLOR_WHITE}}},
        {"fillRectKeepsBrush",
         [](Surface& s) {
             // The right edge is exclusive: x runs from 0 to 9, and the probe at 10 is white.
             s.fillRect({0, 0, 10, 10}, WBrush::solid(kRed));
             s.fillRect({20, 0, 30, 10}, WBrush::hollow());
         },
         {{5, 5, kRed}, {10, 5, COLOR_WHITE}, {25, 5, COLOR_WHITE}}},
        {"doubledScale",
         [&](Surface& s) {
             // Device = (logical - window origin) * 2, so 10 becomes (10 - 5) * 2 = 10 and 20
             // becomes 30.
             s.setMapping({MapMode::Anisotropic, {5, 5}, {1, 1}, {0, 0}, {2, 2}});
             redBox(s, {10, 10, 20, 20}); // device 10..30
         },
         {{12, 12, kRed}, {28, 28, kRed}, {8, 20, COLOR_WHITE}, {32, 20, COLOR_WHITE}}},
        {"scrolledWindowOrigin",
         [&](Surface& s) {
             // Moving the origin right by 10 shifts the drawing left: 10 - 10 = 0 and 20 - 10 =
             // 10.
             s.offsetWindowOrigin(10, 0);
             redBox(s, {10, 0, 20, 10}); // device 0..10
         },
         {{5, 5, kRed}, {15, 5, COLOR_WHITE}}},
        {"intersectClip",
         [&](Surface& s) {
             s.intersectClip({0, 0, 20, 60});
             redBox(s, {0, 0, 60, 60});
         },
         {{10, 10, kRed}, {30, 10, COLOR_WHITE}}},
        {"excludeClip",
         [&](Surface& s) {
             s.excludeClip({20, 20, 40, 40});
             redBox(s, {0, 0, 60, 60});
         },
         {{10, 10, kRed}, {30, 30, COLOR_WHITE}, {50, 50, kRed}}},
        {"regionDifferenceIsDeviceUnits",
         [&](Surface& s) {
             // Two logical units make one pixel, so the box of 120 covers the whole image. The
             // region is not scaled: it ends at pixel 40, and its elliptical hole surrounds 20,20.
             s.setMapping({MapMode::Anisotropic, {}, {2, 2}, {}, {1, 1}});
             s.selectClip(WRegion::rect({0, 0, 40, 40})
                              .combine(WRegion::ellipse({10, 10, 30, 30}), RegionOp::Difference));
             redBox(s, {0, 0, 120, 120});
         },
         {{2, 2, kRed}, {20, 20, COLOR_WHITE}, {50, 50, COLOR_WHITE}}},
        {"restoreUndoesClipAndMapping",
         [&](Surface& s) {
             const int token = s.save();
             s.intersectClip({0, 0, 5, 5});
             s.setMapping({MapMode::Anisotropic, {}, {1, 1}, {}, {3, 3}});
             // If the mapping stayed, 20..30 would land on 60..90, off the image; if the clip
             // stayed, nothing past pixel 5 would be drawn.
             s.restore(token);
             redBox(s, {20, 20, 30, 30});
         },
         {{25, 25, kRed}, {45, 45, COLOR_WHITE}}},
        {"invertTwiceRestores",
         [&](Surface& s) {
             // Red fills the top half so that the inversion meets two backgrounds: red turns to
             // 0,255,255 and white to black. The second rectangle inverts x from 30 to 50 again,
             // which brings red and white back. The probe at 10,40 sits on the outline, which must
             // be inverted once and not by pen and fill in turn.
             redBox(s, {0, 0, 60, 30});
             s.setRasterOp(RasterOp::Invert);
             s.selectPen({PenStyle::Solid, 2, COLOR_BLACK});
             s.selectBrush(WBrush::solid(COLOR_BLACK));
             s.rectangle({10, 10, 50, 50});
             s.rectangle({30, 10, 50, 50});
         },
         {{20, 20, RGBColor(0, 255, 255)},
          {20, 40, COLOR_BLACK},
          {40, 20, kRed},
          {40, 40, COLOR_WHITE},
          {10, 40, COLOR_BLACK}}},
        {"lines",
         [](Surface& s) {
             // Width 3 is centred on y 30 and covers rows 29 to 31.
             s.selectPen({PenStyle::Solid, 3, kRed});
             s.moveTo({5, 30});
             s.lineTo({55, 30});
         },
         {{30, 29, kRed}, {30, 31, kRed}, {30, 34, COLOR_WHITE}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // Declared after the painter, so it is destroyed before the painter it draws with.
            QtSurface surface(painter, SurfaceKind::Window, 96);
            c.draw(surface);
        }
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            EXPECT_EQ(pixel(image, p.x, p.y), p.colour);
        }
    }
}

TEST(QtSurface, TextLandsInsideItsCellForEveryAlignment)
{
    struct Case {
        const char* name;
        TextAlign align;
        int x;          // reference point given to textOut
        int cellLeftOf; // the cell's left edge relative to x, in widths: 0, -1/2, -1 as halves
    };
    const Case cases[] = {
        {"left", TextAlign::Left, 10, 0},
        {"centre", TextAlign::Centre, 100, -1},
        {"right", TextAlign::Right, 190, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        WSize extent;
        {
            QPainter painter(&image);
            QtSurface surface(painter, SurfaceKind::Window, 96);
            surface.selectFont(arial(-20));
            surface.setTextAlign(c.align);
            extent = surface.textExtent("Name");
            surface.textOut({c.x, 15}, "Name");
        }
        // For a width of 50, centre gives 100 - 50 / 2 = 75 and right gives 190 - 2 * 50 / 2 =
        // 140. The box below is one pixel wider on each side to absorb rounding.
        const int left = c.x + c.cellLeftOf * extent.cx / 2;
        const Ink ink = inkAround(image, QRect(left - 1, 15, extent.cx + 2, extent.cy));
        // Proves that text was drawn at all, since a blank image would also have no ink outside.
        EXPECT_GT(ink.inside, 20);
        EXPECT_EQ(ink.outside, 0);
    }
}

TEST(QtSurface, OpaqueTextFillsItsBackground)
{
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    WSize extent;
    {
        QPainter painter(&image);
        QtSurface surface(painter, SurfaceKind::Window, 96);
        surface.selectFont(arial(-16));
        surface.setBackColour(kRed);
        // The fill reaches x 99 although the text is much narrower, and it does not depend on the
        // back mode, which is set to opaque only afterwards.
        surface.textOutOpaque({5, 5}, {0, 0, 100, 10}, "Wide");
        surface.setBackMode(BackMode::Opaque);
        extent = surface.textExtent("i");
        surface.textOut({50, 20}, "i");
    }
    EXPECT_EQ(pixel(image, 90, 2), kRed) << "the whole given rectangle";
    EXPECT_EQ(pixel(image, 90, 12), COLOR_WHITE);
    // The last row of the cell, as the cell starts at y 20 and is extent.cy high.
    EXPECT_EQ(pixel(image, 50, 20 + extent.cy - 1), kRed) << "opaque mode fills the text cell";
    EXPECT_EQ(pixel(image, 50 + extent.cx + 1, 22), COLOR_WHITE);
}

TEST(QtSurface, ReportsTheDeviceAndTheClipBox)
{
    // Left unfilled, because the test asks for sizes and clipping and reads no pixel.
    QImage image(120, 80, QImage::Format_RGB32);
    QPainter painter(&image);
    QtSurface surface(painter, SurfaceKind::Window, 96);
    const DeviceCaps caps = surface.deviceCaps();
    EXPECT_EQ(caps.width, 120);
    EXPECT_EQ(caps.height, 80);
    EXPECT_TRUE(caps.rasterOps);
    EXPECT_FALSE(caps.plotter);
    EXPECT_EQ(surface.clipBox(), (WRect{0, 0, 120, 80}));

    surface.setMapping({MapMode::Anisotropic, {}, {1, 1}, {}, {2, 2}});
    surface.intersectClip({10, 10, 20, 30});
    // The box comes back in logical units; on the device it spans 20..40 by 20..60, within the
    // image.
    EXPECT_EQ(surface.clipBox(), (WRect{10, 10, 20, 30}));
    EXPECT_TRUE(surface.rectVisible({15, 15, 16, 16}));
    // This rectangle starts at x 20, exactly where the clip ends; a shared edge is no overlap.
    EXPECT_FALSE(surface.rectVisible({20, 10, 30, 30}));
    EXPECT_EQ(surface.nearestColour(RGBColor(1, 2, 3)), RGBColor(1, 2, 3));
}
