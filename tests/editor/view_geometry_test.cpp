// Expected values are worked out by hand from the view's integer arithmetic (truncating division).
#include "editor/view_geometry.h"

#include <gtest/gtest.h>

namespace {
// A 96-LPI screen at 96 pixels per inch, client 960 × 480 pixels, chart (0, 0, 2000, 1000).
ViewGeometry MakeView(WRect chart = {0, 0, 2000, 1000})
{
    // With 96 units and 96 pixels to the inch, one logical unit is one pixel at the starting zoom
    // of 100 %, so the visible extent there is 960 × 480 units. The tests' numbers rest on this.
    ViewGeometry view(96, 96, 96);
    view.setClientSize({960, 480});
    view.setChartRect(chart);
    return view;
}
} // namespace

TEST(ViewGeometrySnap, RoundsHalvesAwayFromZero)
{
    struct Case {
        int v, snap, expected;
    };
    // The quotient is rounded, not truncated, and symmetrically about zero: 2 at 4 is 0.5 steps
    // and gives 4, -2 gives -4, while 1 and -1 both give 0. A snap of 1 leaves the value as it is.
    const Case cases[] = {{-3, 4, -4}, {2, 4, 4},  {1, 4, 0},     {-1, 4, 0},  {-2, 4, -4},
                          {7, 10, 10}, {4, 10, 0}, {-5, 10, -10}, {13, 1, 13}, {3, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " at " << c.snap);
        EXPECT_EQ(ViewGeometry::SnapCoordinate(c.v, c.snap), c.expected);
    }
}

TEST(ViewGeometryExtent, FollowsClientSizeAndZoom)
{
    // W = client × LPI / ppi, then × 100 / zoom; steps 20 % and 90 % of the extent.
    struct Case {
        int zoom, w, h, line, page;
    };
    // Index 0 is 400 %: 960 × 100 / 400 = 240 wide, a line of 240 × 20 % = 48 and a page of 240 ×
    // 90 % = 216. Index 6 is 10 %, which gives 9600, 1920 and 8640.
    const Case cases[] = {{0, 240, 120, 48, 216},    {1, 480, 240, 96, 432},     {2, 960, 480, 192, 864},
                          {3, 1920, 960, 384, 1728}, {4, 3840, 1920, 768, 3456}, {6, 9600, 4800, 1920, 8640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        ViewGeometry view = MakeView();
        view.setZoom(c.zoom);
        EXPECT_EQ(view.extent(), (WSize{c.w, c.h}));
        EXPECT_EQ(view.lineStep(Axis::X), c.line);
        EXPECT_EQ(view.pageStep(Axis::X), c.page);
        EXPECT_EQ(view.snap(), ViewGeometry::SCROLL_SNAP[static_cast<std::size_t>(c.zoom)]);
    }
}

TEST(ViewGeometryRanges, ChartEnlargedByAQuarterInchLessTheExtent)
{
    const ViewGeometry view = MakeView();
    EXPECT_EQ(view.scrollMin(Axis::X), -24);
    // The chart's right edge 2000 plus a quarter inch of 24 units is 2024. Taking off the visible
    // 960 gives 1064, the origin at which the enlarged chart's right edge meets the edge of the
    // window.
    EXPECT_EQ(view.scrollMax(Axis::X), 2024 - 960);
    EXPECT_EQ(view.scrollMin(Axis::Y), -24);
    EXPECT_EQ(view.scrollMax(Axis::Y), 1024 - 480);
    EXPECT_TRUE(view.canScroll(Axis::X));
    EXPECT_EQ(view.origin(), (WPoint{-24, -24})) << "a new view starts at (-LPI/4, -LPI/4)";
}

TEST(ViewGeometryRanges, EmptyChartHasNothingToScroll)
{
    ViewGeometry view = MakeView(WRect{});
    for (Axis axis : {Axis::X, Axis::Y}) {
        // The range does not shrink to nothing or turn negative when the extent is larger than the
        // chart: the maximum is set one above the minimum. A range of a single unit therefore has
        // to count as not scrollable, or the bar would still move the view by one.
        EXPECT_EQ(view.scrollMax(axis), view.scrollMin(axis) + 1);
        EXPECT_FALSE(view.canScroll(axis));
        EXPECT_FALSE(view.scrollAction(axis, ScrollAction::PageDown));
        EXPECT_FALSE(view.scrollAction(axis, ScrollAction::Bottom));
    }
    EXPECT_FALSE(view.scrollTo({500, 500})) << "an axis with nothing to scroll takes its minimum";
    EXPECT_EQ(view.origin(), (WPoint{-24, -24}));
}

TEST(ViewGeometryRanges, LargeChartIsNotCappedAt32767)
{
    const ViewGeometry view = MakeView({0, 0, 100000, 1000});
    EXPECT_EQ(view.scrollMax(Axis::X), 100024 - 960);
}

TEST(ViewGeometryScroll, ScrollBarActionsStepAndClamp)
{
    struct Case {
        const char* name;
        ScrollAction action;
        int thumb;
        WPoint expected;
    };
    // From the origin (100, 100): line 192, page 864 horizontally; range [-24, 1064].
    const Case cases[] = {
        {"lineDown", ScrollAction::LineDown, 0, {292, 100}},
        {"lineUp", ScrollAction::LineUp, 0, {-24, 100}},
        {"pageDown", ScrollAction::PageDown, 0, {964, 100}},
        {"pageUpClamps", ScrollAction::PageUp, 0, {-24, 100}},
        {"thumbReleased", ScrollAction::ThumbPosition, 700, {700, 100}},
        {"thumbDraggedIgnored", ScrollAction::ThumbTrack, 700, {100, 100}},
        {"top", ScrollAction::Top, 0, {-24, 100}},
        {"bottom", ScrollAction::Bottom, 0, {1064, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewGeometry view = MakeView();
        view.scrollTo({100, 100});
        view.scrollAction(Axis::X, c.action, c.thumb);
        EXPECT_EQ(view.origin(), c.expected);
    }
}

TEST(ViewGeometryZoom, KeepsTheCentreAndSnaps)
{
    ViewGeometry view = MakeView({0, 0, 20000, 10000});
    view.scrollTo({1000, 1000}); // centre (1480, 1240)
    ASSERT_TRUE(view.zoomOut()); // 50 %: extent 1920 × 960, snap 2
    EXPECT_EQ(view.origin(), (WPoint{520, 760}));
    // Half of 3840 is 1920, so keeping the centre would need x = 1480 - 1920 = -440, which is
    // below the range and becomes -24, already a multiple of 4. For y, 1240 - 960 = 280 fits, so
    // the centre is kept on that axis only.
    ASSERT_TRUE(view.setZoom(4)); // 25 %: extent 3840 × 1920, snap 4; centre (1480, 1240)
    EXPECT_EQ(view.origin(), (WPoint{-24, 280})) << "x is raised to the range minimum, then snapped";
    EXPECT_FALSE(view.setZoom(4)) << "the same index changes nothing";
}

TEST(ViewGeometryZoom, LimitsAndRangeClamp)
{
    ViewGeometry view = MakeView();
    view.setZoom(0);
    EXPECT_FALSE(view.zoomIn()) << "400 % is the largest";
    view.setZoom(6);
    EXPECT_FALSE(view.zoomOut()) << "10 % is the smallest";
    // Snapping comes after clamping: -24 is 2.4 steps of 10 and rounds to -20. In the opposite
    // order the clamp would put the origin back at -24, off the snap grid.
    EXPECT_EQ(view.origin(), (WPoint{-20, -20})) << "the whole chart fits: the range minimum, snapped to 10";
}

TEST(ViewGeometryDragThreshold, ScalesWithZoom)
{
    ViewGeometry view = MakeView();
    struct Case {
        int zoom, expected;
    };
    // The distance is given in pixels and returned in logical units: 10 pixels are 5 units at 200
    // %, 40 at 25 % and 100 at 10 %. The pointer thus has to travel equally far on the screen at
    // each of these zooms.
    for (const Case& c : {Case{1, 5}, Case{2, 10}, Case{4, 40}, Case{6, 100}}) {
        view.setZoom(c.zoom);
        EXPECT_EQ(view.dragThreshold(10), c.expected) << c.zoom;
    }
}

TEST(ViewGeometryIntoView, AlignsOrCentresTheBox)
{
    struct Case {
        const char* name;
        WRect box;
        WPoint delta;
    };
    // Visible (100, 100, 1060, 580); the box is enlarged by 20 first.
    const Case cases[] = {
        {"inside", {300, 300, 400, 350}, {0, 0}},
        {"leftOf", {50, 300, 150, 350}, {-70, 0}},
        {"rightOf", {1000, 300, 1100, 350}, {60, 0}},
        {"below", {300, 560, 400, 600}, {0, 40}},
        {"widerThanView", {0, 300, 2000, 350}, {1000 - 580, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewGeometry view = MakeView();
        view.scrollTo({100, 100});
        EXPECT_EQ(view.scrollIntoViewDelta(c.box), c.delta);
    }
}

TEST(ViewGeometryMapping, VisibleTopLeftIsDeviceOrigin)
{
    ViewGeometry view = MakeView();
    view.scrollTo({100, 50});
    view.setZoom(1); // 200 %
    const WMapping m = view.mapping();
    // Read after the zoom, since setZoom moves the origin to keep the centre; the (100, 50)
    // scrolled to above no longer holds.
    const WPoint o = view.origin();
    EXPECT_EQ(m.toDevice(o), (WPoint{0, 0}));
    EXPECT_EQ(m.toDevice(WPoint{o.x + 10, o.y + 5}), (WPoint{20, 10}));
}
