/*
 * Draws the showcase chart into a recording surface and checks the log: which boxes an area brings
 * up, and how texts, clipping and connections come out. gtest builds the fixture, and with it a
 * fresh chart, for each test; draw() makes its own surface and painter and returns the log of that
 * one drawing. Tests that change a layout or a mark call recalculate() before they draw, so that
 * positions and links follow the change.
 */
#include "tests/render/showcase_chart.h"

#include "render/box_painter.h"
#include "render/chart_renderer.h"

#include "positioning/connect_style.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// rfind from position 0 can match only at the start of a line, so a prefix that turns up further
// inside one does not count.
bool hasPrefix(const std::vector<std::string>& log, const std::string& prefix)
{
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

std::string point(WPoint p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

class ChartRendererTest : public ::testing::Test {
protected:
    std::vector<std::string> draw(DrawMode mode, const WRect& area)
    {
        FixedMetricsSurface surface(SHOWCASE_LPI);
        surface.setRecording(true);
        BoxPainter painter(surface, {SHOWCASE_LPI, mode, {}});
        drawChart(painter, *chart.index, {}, area);
        return surface.log();
    }
    std::vector<std::string> drawAll(DrawMode mode = DrawMode::Normal)
    {
        return draw(mode, chart.doc.m_chartRect);
    }

    ShowcaseChart chart;
};

TEST_F(ChartRendererTest, IndexFindsExactlyTheBoxesMeetingAnArea)
{
    const ChartIndex& index = *chart.index;
    ASSERT_EQ(index.size(), 14);
    const WRect whole = chart.doc.m_chartRect;
    std::vector<WRect> areas{whole, {whole.left, whole.top, whole.left + 40, whole.top + 40}};
    for (int i = 0; i < index.size(); ++i)
        areas.push_back(index.entry(i).box->m_bodyRect);
    areas.push_back({whole.right + 10, whole.top, whole.right + 50, whole.bottom});
    // Reused for each area, so meeting() has to replace the old contents, not append to them.
    std::vector<int> found;
    for (const WRect& area : areas) {
        index.meeting(area, found);
        std::vector<int> expected;
        for (int i = 0; i < index.size(); ++i)
            if (index.entry(i).bounds.intersects(area))
                expected.push_back(i);
        // Comparing whole vectors also fixes the order: ascending index, no entry twice.
        EXPECT_EQ(found, expected);
    }
}

// Drawing an area draws the boxes that meet it and no others.
TEST_F(ChartRendererTest, AreaDrawsOnlyWhatMeetsIt)
{
    const WRect area = chart.node("Gus")->object->m_bodyRect;
    const auto log = draw(DrawMode::Normal, area);
    // The quotes belong to the search text, so a name is not found as part of a longer one.
    const auto shows = [&](const char* name) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return l.find(std::string("\"") + name + "\"") != std::string::npos;
        });
    };
    EXPECT_TRUE(shows("Gus"));
    EXPECT_FALSE(shows("Nils"));
    EXPECT_FALSE(shows("Ben"));
}

TEST_F(ChartRendererTest, TextBackgroundsAndClippingByMode)
{
    // The Director's layout gets an outside text, so that the screen paints a cell behind it.
    chart.director->remove(1, true);
    chart.director->place(1, ZONE_BELOW, AR_LAST_LINE, GROUP_CENTER, 0, true, false);
    chart.director->m_measures[M_BELOW] = WMeasurement(200); // the cell stays off the body
    chart.recalculate();
    // Both logs come from the same positions, so the mode alone makes them differ.
    const auto screen = drawAll(DrawMode::Normal);
    const auto paper = drawAll(DrawMode::PrinterBadClip);
    EXPECT_TRUE(hasPrefix(screen, "textOutOpaque"));
    EXPECT_FALSE(hasPrefix(paper, "textOutOpaque"));
    EXPECT_FALSE(hasPrefix(screen, "selectClip"));
    EXPECT_TRUE(hasPrefix(paper, "selectClip rect"));
}

TEST_F(ChartRendererTest, LineWidthNoneDrawsNoConnections)
{
    for (WLayout* l : {chart.director, chart.leafHead, chart.ellipseHead, chart.encloser, chart.clear,
                       chart.doc.m_template->layouts().find("Normal")})
        l->m_lineWidth = WIDTH_NONE;
    // The dotted mark gives the link a pen of its own, as the "dotted" case of CoManagerLinkStyle
    // shows, so it is cleared here. ~ works on int, hence the cast back to 16 bits.
    chart.node("Kira")->object->m_marks &= std::uint16_t(~MK_DOTTED_COMANAGER);
    chart.recalculate();
    EXPECT_FALSE(hasPrefix(drawAll(), "lineTo"));
}

// Kira co-manages Hana's subordinates: the link goes to Hana's last one, Jun (same family as its
// superior). The co-manager link takes its style from the co-manager, from its nearest visible ancestor when
// it is invisible, and from its own layout when every ancestor is invisible too.
TEST_F(ChartRendererTest, CoManagerLinkStyle)
{
    // Red tells the styles apart: a red pen was taken from the ancestor, a black one from Kira's
    // own layout.
    chart.director->m_lineColor = RGBColor(255, 0, 0);
    struct Case {
        const char* name;
        std::uint16_t kiraMarks;
        std::uint16_t adaMarks;
        std::string pen;
    };
    const Case cases[] = {
        {"dotted", MK_DOTTED_COMANAGER, 0, "pen dotted 0 rgb(0,0,0)"},
        {"own", 0, 0, "pen solid 0 rgb(0,0,0)"},
        {"invisibleTakesAncestor", MK_INVISIBLE, 0, "pen solid 0 rgb(255,0,0)"},
        {"allInvisibleTakesOwn", MK_INVISIBLE, MK_INVISIBLE, "pen solid 0 rgb(0,0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WDiagElement& kira = *chart.node("Kira")->object;
        // Assigned, not or-ed in, so no mark survives from the case before; MK_COMANAGE_LEFT stays
        // in each case to keep the link.
        kira.m_marks = std::uint16_t(MK_COMANAGE_LEFT | c.kiraMarks);
        chart.node("Ada")->object->m_marks = c.adaMarks;
        chart.recalculate();
        WDiagElement& jun = *chart.node("Jun")->object;
        ASSERT_EQ(jun.m_coRight, &kira);
        const auto log = drawAll();
        const auto from = std::find(log.begin(), log.end(), "moveTo " + point(bodyCentre(kira.m_bodyRect)));
        ASSERT_NE(from, log.end());
        // The next check reads the line after the moveTo, so there has to be one.
        ASSERT_NE(from + 1, log.end());
        EXPECT_EQ(*(from + 1), "lineTo " + point(bodyCentre(jun.m_bodyRect)));
        // The search stops at the moveTo, and std::find returns that end when the pen is missing:
        // the pen must be logged before the line starts.
        EXPECT_NE(std::find(log.begin(), from, c.pen), from);
    }
}

} // namespace
