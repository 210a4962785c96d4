/*
 * Checks a drawing surface whose text sizes follow from the font height by plain integer
 * arithmetic, so expected values can be worked out by hand and do not depend on installed fonts.
 * The tests select a font, mapping or clip and read the result back through the surface's own
 * queries. Font, mapping and clip form one state that save() and restore() handle together. With
 * recording switched on, state changes and drawing calls are also written to a text log, while
 * measuring leaves no entry.
 */
#include "surface/fixed_metrics_surface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::ElementsAre;

// Rows worked out by hand from e = |h| (16 for 0), ascent e - e/5, descent e/5, width per byte
// (e × 3 + 2) / 5, truncating.
TEST(FixedMetricsSurface, MetricsAndExtentsFollowTheEmHeight)
{
    struct Case {
        const char* name;
        int height;
        std::size_t bytes;
        WTextMetrics metrics;
        WSize extent;
    };
    // For height -13, e = 13: descent 13 / 5 = 2, ascent 11, and width (39 + 2) / 5 = 8 per byte,
    // so 4 bytes give 32. Widths stop at 2^24 = 16,777,216: with the largest font 853 bytes give
    // 16,770,833, and one more would give 16,790,494, so it is cut.
    const Case cases[] = {
        {"defaultHeight", 0, 3, {13, 3, 0}, {30, 16}},
        {"tenPointAt96", -13, 4, {11, 2, 0}, {32, 13}},
        {"sixteenEm", -16, 1, {13, 3, 0}, {10, 16}},
        {"positiveCellHeight", 20, 2, {16, 4, 0}, {24, 20}},
        {"oneUnit", -1, 5, {1, 0, 0}, {5, 1}},
        {"emptyTextKeepsHeight", -13, 0, {11, 2, 0}, {0, 13}},
        {"longText", -13, 10000, {11, 2, 0}, {80000, 13}},
        {"mostNegative", -32768, 1, {26215, 6553, 0}, {19661, 32768}},
        // 196,000 × 19661 passes the int range; 853 × 19661 is the last width below 2^24.
        {"longTextLargestFont", -32768, 196000, {26215, 6553, 0}, {1 << 24, 32768}},
        {"lastWidthBelowTheLimit", -32768, 853, {26215, 6553, 0}, {853 * 19661, 32768}},
        {"firstWidthAtTheLimit", -32768, 854, {26215, 6553, 0}, {1 << 24, 32768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedMetricsSurface surface(96);
        WLogFont font;
        // -32768 just fits the 16-bit field, but its magnitude 32768 does not, so the surface has
        // to work out e in a wider type.
        font.height = static_cast<std::int16_t>(c.height);
        surface.selectFont(font);
        EXPECT_EQ(surface.textMetrics(), c.metrics);
        EXPECT_EQ(surface.textExtent(std::string(c.bytes, 'x')), c.extent);
    }
}

// The widths of a text with and without trailing spaces: this surface's own answer and the one every
// surface inherits must both be what textExtent gives.
TEST(FixedMetricsSurface, TextWidthsAreTheExtentsWithAndWithoutSpaces)
{
    FixedMetricsSurface surface(96);
    for (const std::int16_t height : {0, -13, -37, -32768}) {
        WLogFont font;
        font.height = height;
        surface.selectFont(font);
        for (const std::string& text :
             {std::string(), std::string("i"), std::string("Name Position"), std::string(853, 'x')}) {
            for (const int spaces : {0, 1, 3}) {
                SCOPED_TRACE(std::to_string(height) + " \"" + text + "\" " + std::to_string(spaces));
                // The 853-byte text at height -32768 lies just below the width limit, and a single
                // space takes it over. The second width must then be the limit itself, not the
                // first width plus the spaces.
                const WTextWidths expected{
                    surface.textExtent(text).cx,
                    surface.textExtent(text + std::string(std::size_t(spaces), ' ')).cx};
                EXPECT_EQ(surface.textWidths(text, spaces), expected);
                // The qualified name bypasses the override and runs the base class version, so
                // both are held to the same answer.
                EXPECT_EQ(surface.Surface::textWidths(text, spaces), expected);
            }
        }
    }
}

TEST(FixedMetricsSurface, WeightItalicAndFaceChangeNothing)
{
    FixedMetricsSurface surface(96);
    WLogFont plain;
    plain.height = -13;
    surface.selectFont(plain);
    const WSize expected = surface.textExtent("Position");
    const WTextMetrics metrics = surface.textMetrics();

    WLogFont styled = plain;
    styled.weight = 700;
    styled.italic = 1;
    styled.faceName = "Times New Roman";
    // selectFont returns the font it replaces, which lets a caller put it back later.
    EXPECT_EQ(surface.selectFont(styled), plain);
    EXPECT_EQ(surface.textExtent("Position"), expected);
    EXPECT_EQ(surface.textMetrics(), metrics);
}

TEST(FixedMetricsSurface, RestoreReturnsToTheSavedStateAndDropsLaterSaves)
{
    FixedMetricsSurface surface(96);
    WLogFont small;
    small.height = -10;
    WLogFont large;
    large.height = -30;

    surface.selectFont(small);
    // Saves nest and their tokens count up by one. Restoring an outer token also discards the
    // saves made after it, so inner is no longer valid once outer has been restored.
    const int outer = surface.save();
    surface.selectFont(large);
    surface.setMapping({MapMode::Anisotropic, {5, 5}, {1, 1}, {0, 0}, {2, 2}});
    surface.intersectClip({0, 0, 10, 10});
    const int inner = surface.save();
    EXPECT_EQ(inner, outer + 1);

    surface.restore(outer);
    // Height -10 is back: 10 - 10 / 5 = 8. The large font would give 24.
    EXPECT_EQ(surface.textMetrics().ascent, 8);
    EXPECT_EQ(surface.mapping().mode, MapMode::Text);
    // With no page size set, an unclipped surface reports this very large box, 2^30 each way, in
    // place of an empty one.
    EXPECT_EQ(surface.clipBox(), (WRect{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30}));

    surface.selectFont(large);
    surface.restore(inner); // dropped by the restore above: ignored
    // Tokens start at 1 on a new surface, so 0 names no save and is ignored. The large font stays
    // selected: 30 - 30 / 5 = 24.
    surface.restore(0);
    EXPECT_EQ(surface.textMetrics().ascent, 24);
}

// Device page 100 × 100; clip boxes are bounding rectangles in logical units.
TEST(FixedMetricsSurface, ClipBoxTracksTheBoundingRectangle)
{
    struct Case {
        const char* name;
        void (*apply)(Surface&);
        WRect clipBox;
        bool visible; // rectVisible(40, 40, 60, 60)
    };
    const Case cases[] = {
        {"noClip", [](Surface&) {}, {0, 0, 100, 100}, true},
        {"intersect",
         [](Surface& s) {
             // The bottom edge 200 is cut to the page's 100.
             s.intersectClip({10, 20, 50, 200});
         },
         {10, 20, 50, 100},
         true},
        {"intersectDisjoint",
         [](Surface& s) {
             // Rectangles that do not meet give an empty box, not one with its edges crossed.
             s.intersectClip({0, 0, 10, 10});
             s.intersectClip({20, 20, 30, 30});
         },
         {},
         false},
        {"excludeTopStrip",
         [](Surface& s) {
             // The strip reaches past the page on three sides, so it removes the full width and
             // the box can start at y = 30.
             s.excludeClip({-5, -5, 105, 30});
         },
         {0, 30, 100, 100},
         true},
        {"excludeInsideKeepsBox",
         [](Surface& s) {
             // A hole in the middle cannot shrink the bounding rectangle. The probe covers exactly
             // this hole and still counts as visible, because visibility is judged by the box.
             s.excludeClip({40, 40, 60, 60});
         },
         {0, 0, 100, 100},
         true},
        {"excludeAll",
         [](Surface& s) {
             s.excludeClip({0, 0, 100, 100});
         },
         {},
         false},
        {"regionDifference",
         [](Surface& s) {
             s.selectClip(
                 WRegion::rect({0, 0, 50, 50}).combine(WRegion::rect({0, 0, 50, 20}), RegionOp::Difference));
         },
         {0, 20, 50, 50},
         true},
        {"regionUnion",
         [](Surface& s) {
             // The probe touches neither shape, but it lies within the box around both, so it is
             // reported as visible.
             s.selectClip(
                 WRegion::ellipse({0, 0, 10, 10}).combine(WRegion::rect({80, 80, 90, 95}), RegionOp::Union));
         },
         {0, 0, 90, 95},
         true},
        {"scaledMapping",
         [](Surface& s) {
             // One logical unit is two device pixels. The clip reaches device 50, while the probe
             // from 40 to 60 covers device 80 to 120, so it is not visible.
             s.setMapping({MapMode::Anisotropic, {0, 0}, {1, 1}, {0, 0}, {2, 2}});
             s.intersectClip({0, 0, 25, 25});
         },
         {0, 0, 25, 25},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedMetricsSurface surface(96);
        // The capabilities are read, changed and set back, so only the page size differs from the
        // surface's defaults. It must be set before the clip calls, since it bounds their boxes.
        DeviceCaps caps = surface.deviceCaps();
        caps.width = 100;
        caps.height = 100;
        surface.setDeviceCaps(caps);
        c.apply(surface);
        EXPECT_EQ(surface.clipBox(), c.clipBox);
        EXPECT_EQ(surface.rectVisible({40, 40, 60, 60}), c.visible);
    }
}

TEST(FixedMetricsSurface, RecordsDrawingCallsOnlyWhileRecording)
{
    FixedMetricsSurface surface(96, SurfaceKind::Printer);
    // Drawn before recording starts, so it must not show up in the log.
    surface.rectangle({0, 0, 1, 1});
    surface.setRecording(true);
    surface.selectPen({PenStyle::Solid, 2, RGBColor(0, 0, 255)});
    surface.selectBrush(WBrush::hollow());
    // The face name is left unset, and the log shows the default, Arial.
    WLogFont font;
    font.height = -13;
    font.weight = 700;
    font.italic = 1;
    surface.selectFont(font);
    (void)surface.textExtent("not recorded");
    const int token = surface.save();
    surface.roundRect({0, 0, 40, 20}, 5, 5);
    surface.textOut({5, 6}, "Name");
    surface.textOutOpaque({5, 6}, {0, 0, 40, 20}, "x");
    surface.fillRect({0, 0, 4, 4}, WBrush::white());
    // A combined region is logged as its parts and the operation between them, not as its bounding
    // box.
    surface.selectClip(
        WRegion::rect({0, 0, 9, 9}).combine(WRegion::ellipse({2, 2, 6, 6}), RegionOp::Difference));
    surface.restore(token);
    surface.moveTo({1, 2});
    surface.lineTo({3, 4});

    // ElementsAre compares number and order as well as text, so an entry for the early rectangle
    // or for textExtent would fail the test.
    EXPECT_THAT(surface.log(),
                ElementsAre("pen solid 2 rgb(0,0,255)", "brush hollow", "font Arial -13 700 italic", "save 1",
                            "roundRect 0,0,40,20 5x5", "textOut 5,6 \"Name\"",
                            "textOutOpaque 5,6 0,0,40,20 \"x\"", "fillRect 0,0,4,4 solid rgb(255,255,255)",
                            "selectClip rect 0,0,9,9 difference ellipse 2,2,6,6", "restore 1", "moveTo 1,2",
                            "lineTo 3,4"));
}
