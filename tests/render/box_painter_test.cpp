#include "render/box_painter.h"
#include "surface/fixed_metrics_surface.h"

#include "positioning/box_sizing.h"
#include "positioning/shadow.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int LPI = 96;

// Units as a measurement that converts back to exactly k units at 96 per inch.
WMeasurement units(int k)
{
    return WMeasurement(static_cast<std::uint16_t>((k * 2540 + 48) / LPI));
}

bool has(const std::vector<std::string>& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

bool hasPrefix(const std::vector<std::string>& log, const std::string& prefix)
{
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// One box in a copy of the built-in layout "Normal" (Name and Position in the Center zone).
class BoxPainterTest : public ::testing::Test {
protected:
    BoxPainterTest()
    {
        settings = WTemplate::makeBuiltIn();
        layout = std::make_unique<WLayout>(*settings->layouts().find("Normal"));
        layout->m_useCount = 0;
        box.setLayout(layout.get());
        box.setText(0, "Ada Aalders");
        box.setText(1, "Director");
    }
    ~BoxPainterTest() override { box.forgetLayout(); }

    // Measures the layout and places the body at body.
    void place(const WRect& body)
    {
        measureZones(*layout, surface);
        box.m_bodyRect = body;
        box.m_boxRect = body;
        shadowRect(box, LPI);
        surface.setRecording(true);
        surface.clearLog();
    }
    BoxPainter painter(DrawMode mode = DrawMode::Normal) { return BoxPainter(surface, {LPI, mode, {}}); }

    std::unique_ptr<WTemplate> settings;
    std::unique_ptr<WLayout> layout;
    WDiagElement box;
    FixedMetricsSurface surface{LPI};
};

// Size 5 at 96 units per inch is 96 / 16 = 6 units. On the screen a rectangle's shadow is drawn as
// the strips that stick out of the body, each reaching 2 units under it.
TEST_F(BoxPainterTest, RectangleShadowStripsInEveryDirection)
{
    struct Case {
        const char* name;
        std::uint8_t shadow;
        std::vector<std::string> strips;
    };
    const Case cases[] = {
        {"downRight",
         0xC5,
         {"fillRect 6,48,106,56 solid rgb(0,0,0)", "fillRect 98,6,106,56 solid rgb(0,0,0)"}},
        {"upLeft", 0x05, {"fillRect -6,-6,94,2 solid rgb(0,0,0)", "fillRect -6,-6,2,44 solid rgb(0,0,0)"}},
        {"upRight", 0x45, {"fillRect 6,-6,106,2 solid rgb(0,0,0)", "fillRect 98,-6,106,44 solid rgb(0,0,0)"}},
        {"downLeft", 0x85, {"fillRect -6,48,94,56 solid rgb(0,0,0)", "fillRect -6,6,2,56 solid rgb(0,0,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout->m_shadow = c.shadow;
        place({0, 0, 100, 50});
        painter().drawShadow(box);
        std::vector<std::string> fills;
        for (const std::string& line : surface.log())
            if (line.rfind("fillRect", 0) == 0)
                fills.push_back(line);
        EXPECT_EQ(fills, c.strips);
    }
}

// On paper the shadow is clipped off the body's own shape and drawn whole.
TEST_F(BoxPainterTest, PrintModeShadowIsClippedOffTheBodyShape)
{
    layout->m_shape = SH_ROUNDED;
    layout->m_shadow = 0xC5;
    place({0, 0, 100, 50});
    painter(DrawMode::Plotter).drawShadow(box);
    EXPECT_TRUE(has(surface.log(), "selectClip rect 6,6,106,56 difference roundRect 0,0,100,50 12x12"));
    EXPECT_TRUE(has(surface.log(), "roundRect 6,6,106,56 12x12"));
    EXPECT_FALSE(hasPrefix(surface.log(), "fillRect"));
}

TEST_F(BoxPainterTest, BodyShapesInsideTheBorder)
{
    struct Case {
        const char* name;
        std::uint16_t shape;
        std::int16_t border;
        std::string drawn;
    };
    // A border of 8 half points is (8 × 96 + 72) / 144 = 5 units: the shape shrinks by 2.
    const Case cases[] = {
        {"roundedCornersQuarterHeight", SH_ROUNDED, WIDTH_HAIRLINE, "roundRect 0,0,80,40 10x10"},
        {"thickBorderStaysInside", SH_RECTANGLE, 8, "rectangle 2,2,78,38"},
        {"ellipse", SH_ELLIPSE, WIDTH_HAIRLINE, "ellipse 0,0,80,40"},
        {"unknownShapeIsRectangle", 5, WIDTH_HAIRLINE, "rectangle 0,0,80,40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout->m_shape = c.shape;
        layout->m_borderWidth = c.border;
        place({0, 0, 80, 40});
        painter().drawBody(box);
        EXPECT_TRUE(has(surface.log(), c.drawn));
    }
}

TEST_F(BoxPainterTest, BodyFillByMode)
{
    layout->m_fillColor = RGBColor(1, 2, 3);
    box.m_background = RGBColor(9, 9, 9);
    struct Case {
        const char* name;
        DrawMode mode;
        bool transparent;
        std::string brush;
    };
    const Case cases[] = {
        {"fill", DrawMode::Normal, false, "brush solid rgb(1,2,3)"},
        {"transparentTakesBackground", DrawMode::Normal, true, "brush solid rgb(9,9,9)"},
        {"plotterPreviewWhite", DrawMode::PlotterPreview, false, "brush solid rgb(255,255,255)"},
        {"plotterHollow", DrawMode::Plotter, false, "brush hollow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout->m_shape = c.transparent ? SH_TRANSPARENT : SH_RECTANGLE;
        place({0, 0, 80, 40});
        painter(c.mode).drawBody(box);
        EXPECT_EQ(surface.log().at(1), c.brush);
    }
}

// An invisible box shows its texts on painted cells, but neither body nor shadow.
TEST_F(BoxPainterTest, InvisibleBoxDrawsTextsOnly)
{
    layout->m_shadow = 0xC5;
    box.m_marks = MK_INVISIBLE;
    place({0, 0, 120, 60});
    painter().drawShadow(box);
    painter().drawBox(box, true);
    const auto& log = surface.log();
    EXPECT_FALSE(hasPrefix(log, "rectangle"));
    EXPECT_TRUE(hasPrefix(log, "fillRect"));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.find("\"Ada Aalders\"") != std::string::npos;
    }));
}

// Outside texts get a background cell on the screen (one opaque text output when off the body)
// and none when texts are drawn transparently (print modes, the border).
TEST_F(BoxPainterTest, OutsideTextBackgrounds)
{
    ASSERT_TRUE(layout->remove(0, true));
    ASSERT_TRUE(layout->place(0, ZONE_ABOVE, AR_LAST_LINE, GROUP_CENTER, 0, true, false));
    layout->m_measures[M_ABOVE] = units(5); // the cell stays off the body
    box.m_background = RGBColor(200, 100, 50);
    for (bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "transparent");
        place({0, 40, 120, 80});
        painter().drawBox(box, opaque);
        EXPECT_EQ(hasPrefix(surface.log(), "textOutOpaque"), opaque);
        EXPECT_EQ(has(surface.log(), "backColour rgb(200,100,50)"), opaque);
    }
}

// Manual width: Tw = 40 units; "..." is 3 × 8 = 24 units wide in the 13-unit font (10 points).
TEST_F(BoxPainterTest, ManualWidthTruncation)
{
    struct Case {
        const char* name;
        int textWidth;
        std::uint16_t options;
        std::string shown;
    };
    const Case cases[] = {
        {"fits", 200, 0, "\"Ada Aalders\""},
        {"keepsStart", 40, 0, "\"Ada A\""},
        {"marksEnd", 40, TL_MARK_TRUNCATED, "\"Ad...\""},
        {"marksStart", 40, TL_MARK_TRUNCATED | TL_TRUNCATE_START, "\"...rs\""},
        {"noRoomNoMark", 20, TL_MARK_TRUNCATED, "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WTextLayout* name = layout->fieldLayout(0);
        name->m_options = c.options;
        name->m_widths = {units(0), units(c.textWidth), units(0)};
        place({0, 0, 300, 60});
        painter().drawBox(box, false);
        const auto& log = surface.log();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return l.rfind("textOut ", 0) == 0 && l.size() >= c.shown.size() &&
                   l.compare(l.size() - c.shown.size(), c.shown.size(), c.shown) == 0;
        }));
    }
}

// The 10-point font is 13 units high: 1.3 pixels at 10 %, too small to read, so it is left out.
TEST_F(BoxPainterTest, TextsTooSmallToReadAreLeftOut)
{
    for (int zoom : {100, 20, 10}) {
        SCOPED_TRACE(zoom);
        place({0, 0, 120, 60});
        surface.setMapping({MapMode::Isotropic, {}, {100, 100}, {}, {zoom, zoom}});
        painter().drawBox(box, false);
        EXPECT_EQ(hasPrefix(surface.log(), "textOut"), zoom >= 20);
        EXPECT_TRUE(hasPrefix(surface.log(), "rectangle"));
    }
}

TEST_F(BoxPainterTest, SelectionMarkInvertsAndLeavesEnclosedBoxesOut)
{
    for (bool encloses : {false, true}) {
        SCOPED_TRACE(encloses ? "encloses" : "plain");
        box.m_placeFlags = encloses ? PF_ENCLOSES : 0;
        place({0, 0, 200, 100});
        painter().drawSelectionMark(box);
        EXPECT_TRUE(has(surface.log(), "rasterOp invert"));
        EXPECT_TRUE(has(surface.log(), "rectangle 0,0,200,100"));
        EXPECT_EQ(hasPrefix(surface.log(), "excludeClip"), encloses);
        EXPECT_EQ(surface.log().back().rfind("restore", 0), 0u);
    }
}

} // namespace
