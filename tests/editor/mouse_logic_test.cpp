// What a drag means, which box lies under a point and what a band takes: the chart view's mouse
// decisions without the widget.
#include "editor/command_ids.h"
#include "editor/drag_gesture.h"
#include "editor/hit_test.h"
#include "editor/view_geometry.h"

#include "model/tree_builders.h"
#include "render/chart_index.h"

#include <gtest/gtest.h>

// Rows at threshold 10: both sides of the threshold on each axis, the exact diagonal and the zero
// move.
TEST(DragDirection, ThresholdAndTheLargerComponentDecide)
{
    struct Case {
        const char* name;
        int dx, dy;
        DragDirection expected;
    };
    // Each axis is compared with the threshold by itself: (-9, 9) stays Inside although the way is
    // about 12.7 long. From 10 on, the larger component picks the direction, so (14, 15) is Below,
    // and a tie such as (15, 15) goes to the horizontal one. Positive dy points down.
    const Case cases[] = {
        {"still", 0, 0, DragDirection::Inside},
        {"justInsideRight", 9, 0, DragDirection::Inside},
        {"justInsideCorner", -9, 9, DragDirection::Inside},
        {"atThresholdRight", 10, 0, DragDirection::Right},
        {"atThresholdLeft", -10, 3, DragDirection::Left},
        {"atThresholdBelow", 0, 10, DragDirection::Below},
        {"atThresholdAbove", 2, -10, DragDirection::Above},
        {"diagonalDownRight", 15, 15, DragDirection::Right},
        {"diagonalUpLeft", -15, -15, DragDirection::Left},
        {"diagonalDownLeft", -12, 12, DragDirection::Left},
        {"mostlyDown", 14, 15, DragDirection::Below},
        {"mostlyUp", -14, -15, DragDirection::Above},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DragDirectionOf(c.dx, c.dy, 10), c.expected);
    }
}

TEST(DragDirection, CommandsCursorsAndDoubleClicks)
{
    EXPECT_EQ(InsertCommandOf(DragDirection::Inside), std::nullopt) << "a click inserts nothing";
    EXPECT_EQ(InsertCommandOf(DragDirection::Below), cmd::INSERT_BELOW);
    EXPECT_EQ(InsertCommandOf(DragDirection::Above), cmd::INSERT_ABOVE);
    EXPECT_EQ(InsertCommandOf(DragDirection::Left), cmd::INSERT_LEFT);
    EXPECT_EQ(InsertCommandOf(DragDirection::Right), cmd::INSERT_RIGHT);
    // The cursor numbers run on in the order Inside, Above, Below, Left, Right, which must match
    // the cursors' numbering.
    EXPECT_EQ(DragCursorOf(DragDirection::Inside), 100);
    EXPECT_EQ(DragCursorOf(DragDirection::Above), 101);
    EXPECT_EQ(DragCursorOf(DragDirection::Below), 102);
    EXPECT_EQ(DragCursorOf(DragDirection::Left), 103);
    EXPECT_EQ(DragCursorOf(DragDirection::Right), 104);
    // The first flag chooses between the box and the border commands, the second between text and
    // layout.
    EXPECT_EQ(DoubleClickCommand(true, false), cmd::BOX_TEXT);
    EXPECT_EQ(DoubleClickCommand(true, true), cmd::LAYOUT_EDIT);
    EXPECT_EQ(DoubleClickCommand(false, false), cmd::BORDER_TEXT);
    EXPECT_EQ(DoubleClickCommand(false, true), cmd::BORDER_LAYOUT);
}

// A 96 LPI view of 400 × 300 pixels over a chart of 2000 × 2000 units: the visible area is
// 400 × 300 units and a line is 80 × 60.
TEST(AutoScrollBand, ScrollsOneLineTowardsAnEndOutsideAndPullsTheEndToTheEdge)
{
    // Each case needs its own geometry because the call under test scrolls it. The origin (500,
    // 500) leaves room for a full line in every direction, so no step is cut short at the chart's
    // edge.
    auto fresh = [] {
        ViewGeometry g(96, 96, 96);
        g.setClientSize({400, 300});
        g.setChartRect({0, 0, 2000, 2000});
        g.scrollTo({500, 500});
        return g;
    };
    struct Case {
        const char* name;
        WPoint end;
        bool outside;
        WPoint origin;   // after the step
        WPoint endAfter; // the end point after the step
    };
    // Visible (500, 500)-(900, 800); the hot rectangle starts at x = 504.
    const Case cases[] = {
        {"inside", {600, 600}, false, {500, 500}, {600, 600}},
        {"hotLeftEdgeIncluded", {504, 500}, false, {500, 500}, {504, 500}},
        {"inLeftInset", {502, 600}, true, {420, 500}, {503, 600}},
        {"farLeft", {100, 600}, true, {420, 500}, {503, 600}},
        {"rightEdgeExcludedButNotBeyond", {900, 600}, true, {500, 500}, {900, 600}},
        {"right", {950, 600}, true, {580, 500}, {981, 600}},
        {"above", {600, 400}, true, {500, 440}, {600, 439}},
        {"below", {600, 900}, true, {500, 560}, {600, 861}},
        {"belowRight", {1000, 1000}, true, {580, 560}, {981, 861}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewGeometry g = fresh();
        WPoint end = c.end;
        // The call changes both the geometry and the end point, and returns whether the end lay
        // outside before the step.
        EXPECT_EQ(AutoScrollBand(g, end), c.outside);
        EXPECT_EQ(g.origin(), c.origin);
        EXPECT_EQ(end, c.endAfter);
    }
}

namespace {
// a1 (b2 c2 (d3)): bodies placed by hand; c's body overlaps b's from x = 150 on, and d lies below c.
struct PlacedChart {
    std::unique_ptr<WObNTree> tree = MakeTree({1, 2, 2, 3});
    PlacedChart()
    {
        place("a", {100, 0, 200, 50});
        place("b", {0, 100, 160, 150});
        place("c", {150, 100, 250, 150});
        place("d", {150, 200, 250, 250});
    }
    void place(const char* name, WRect body)
    {
        // Body and box rectangle get the same value, so a result here cannot depend on which of
        // the two is read.
        WDiagElement* box = Find(*tree, name)->object;
        box->m_bodyRect = body;
        box->m_boxRect = body;
    }
    std::string hit(WPoint p) const
    {
        // The index is built for each call, so it reflects a collapse made after the chart was
        // placed.
        const ChartIndex index(*tree);
        const WTreeNode* node = HitTest(index, p);
        return node ? NameOf(node) : "(none)";
    }
};
} // namespace

TEST(HitTest, LeftAndTopEdgesCountAndTheLaterBoxWinsAnOverlap)
{
    const PlacedChart chart;
    struct Case {
        const char* name;
        WPoint p;
        const char* box;
    };
    // The right and bottom edges belong to no box: a spans x from 100 to 200, so 199 hits and 200
    // misses. At (155, 120) both b, up to 160, and c, from 150, contain the point, and c wins as
    // the later one in chart order.
    const Case cases[] = {
        {"topLeftCorner", {100, 0}, "a"},    {"rightEdge", {200, 10}, "(none)"},
        {"bottomEdge", {150, 50}, "(none)"}, {"lastColumn", {199, 49}, "a"},
        {"bOnly", {10, 120}, "b"},           {"overlap", {155, 120}, "c"},
        {"between", {150, 170}, "(none)"},   {"d", {249, 249}, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chart.hit(c.p), c.box);
    }
}

TEST(HitTest, HiddenBoxesAreNotFound)
{
    PlacedChart chart;
    chart.tree->collapse(Find(*chart.tree, "c"));
    EXPECT_EQ(chart.hit({200, 220}), "(none)") << "d is hidden under the collapsed c";
}

TEST(SelectInBand, TakesWholeBoxesWhicheverWayTheBandIsDrawn)
{
    PlacedChart chart;
    const ChartIndex index(*chart.tree);
    // From bottom right to top left over c and d entirely, b only partly.
    const WRect band = NormalBand({260, 260}, {140, 90});
    EXPECT_EQ(band, (WRect{140, 90, 260, 260}));
    WTreeNode* first = SelectInBand(*chart.tree, index, band);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(NameOf(first), "c") << "the first whole box in chart order";
    EXPECT_EQ(chart.tree->selectedCount(), 2u);
    EXPECT_FALSE(Find(*chart.tree, "b")->flags & NF_SELECTED);
    EXPECT_EQ(SelectInBand(*chart.tree, index, NormalBand({0, 0}, {0, 0})), nullptr)
        << "a click selects nothing";
    // Containment includes equal edges. Box c also reaches into this band from x = 150 but ends at
    // 250, so b alone is taken.
    EXPECT_EQ(SelectInBand(*chart.tree, index, {0, 100, 160, 150}), Find(*chart.tree, "b"))
        << "a body exactly the band's size lies inside it";
}
