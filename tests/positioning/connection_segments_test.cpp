#include "positioning/connection_segments.h"

#include "sizing_fixture.h"

#include "model/wobntree.h"

#include <map>
#include <string>
#include <utility>

namespace {

using R = SegmentRole;

// A parent "p" (level 1) with subordinates placed by hand. All anchors of the styles used are body
// centres (codes 8), so margins play no part. Spacing: D1 20, D5 10, D6 8.
//
//   p  body (100, 0, 160, 30), centre (130, 15)
//   s1 body (0, 60, 40, 90)     centre (20, 75)   height 30
//   s2 body (80, 60, 140, 100)  centre (110, 80)  height 40, a deeper sub-tree below it
//   s3 body (180, 60, 220, 80)  centre (200, 70)  height 20, an Above band: tree top 55
//
// topMin = 55, so a centre stem ends at (130, 55 - D5) = (130, 45).
class ConnectionSegmentsTest : public ::testing::Test {
protected:
    ConnectionSegmentsTest()
    {
        for (WLayout* layout : {&parentLayout, &childLayout, &topLayout}) {
            layout->m_measures[M_SUB_DISTANCE] = Units(20);
            layout->m_measures[M_VSTEM] = Units(10);
            layout->m_measures[M_HSTEM] = Units(8);
        }
    }

    WTreeNode* add(const std::string& name, std::uint16_t level, WLayout& layout, WRect body, WRect tree = {})
    {
        auto* box = new WDiagElement;
        box->setLayout(&layout);
        box->m_bodyRect = body;
        box->m_treeRect = tree.isNull() ? body : tree;
        WTreeNode* node = chart.append(box, level);
        nodes[name] = node;
        return node;
    }
    WDiagElement& box(const std::string& name) { return *nodes.at(name)->object; }

    void addRow(std::uint16_t parentLevel)
    {
        add("p", parentLevel, parentLayout, {100, 0, 160, 30});
        add("s1", parentLevel + 1, childLayout, {0, 60, 40, 90});
        add("s2", parentLevel + 1, childLayout, {80, 60, 140, 100}, {60, 60, 160, 200});
        add("s3", parentLevel + 1, childLayout, {180, 60, 220, 80}, {180, 55, 220, 80});
    }

    std::vector<LineSegment> segments(const std::string& parent)
    {
        chart.commitNew();
        connectionSegments(*nodes.at(parent), TEST_LPI, lines);
        return lines.segments;
    }

    WLayout topLayout;
    WLayout parentLayout;
    WLayout childLayout;
    WObNTree chart{10};
    std::map<std::string, WTreeNode*> nodes;
    ConnectionLines lines;
};

// Style 0 (0x00108111): line kind 1, bus 1, stem side 1, anchors 8, family 0.
TEST_F(ConnectionSegmentsTest, RowStyleHasOneStemOneBusAndADropPerSubordinate)
{
    addRow(1);
    const std::vector<LineSegment> expected{
        {{130, 15}, {130, 45}, R::Stem},
        {{20, 45}, {200, 45}, R::Bus}, // from the leftmost to the rightmost
                                       // anchor
        {{200, 45}, {200, 70}, R::Drop},
        {{110, 45}, {110, 80}, R::Drop},
        {{20, 45}, {20, 75}, R::Drop},
    };
    EXPECT_EQ(segments("p"), expected);
    EXPECT_EQ(lines.layout, &parentLayout);
    EXPECT_EQ(lines.pen, (WPen{PenStyle::Solid, 0, COLOR_BLACK})); // hairline
}

TEST_F(ConnectionSegmentsTest, DisconnectedSubordinateHasNoDropButStillSetsTheStem)
{
    addRow(1);
    box("s3").m_marks = MK_DISCONNECT;
    // s3's tree top 55 still ends the stem at 45; the bus runs to the stem (130), s2 being the
    // rightmost connected anchor.
    const std::vector<LineSegment> expected{
        {{130, 15}, {130, 45}, R::Stem},
        {{20, 45}, {130, 45}, R::Bus},
        {{110, 45}, {110, 80}, R::Drop},
        {{20, 45}, {20, 75}, R::Drop},
    };
    EXPECT_EQ(segments("p"), expected);
}

// The invisible parent uses parent anchor 6 (bottom centre: (130, 30), no margins) and no bus of
// its own; its lines take the pen of the visible top box: width code 4 = (4 × 96 + 72) / 144 = 3.
TEST_F(ConnectionSegmentsTest, InvisibleParentStartsAtItsCentreWithTheAncestorsPen)
{
    topLayout.m_lineWidth = 4;
    topLayout.m_lineColor = RGBColor(255, 0, 0);
    parentLayout.m_borderWidth = WIDTH_NONE;
    parentLayout.m_measures[M_BOTTOM] = WMeasurement(0);
    std::uint32_t style = csSet(CONNECT_STYLES[0], CS_PARENT_ANCHOR, 6);
    parentLayout.m_connectStyle = csSet(style, CS_STEM_KIND, 0);
    add("top", 1, topLayout, {100, -100, 160, -70});
    addRow(2);
    box("p").m_marks = MK_INVISIBLE;
    const std::vector<LineSegment> expected{
        {{130, 15}, {130, 30}, R::Start}, {{130, 30}, {130, 45}, R::Stem},
        {{20, 45}, {200, 45}, R::Bus}, // bus kind 0 becomes 1 for line kind 1
        {{200, 45}, {200, 70}, R::Drop},  {{110, 45}, {110, 80}, R::Drop},
        {{20, 45}, {20, 75}, R::Drop},
    };
    EXPECT_EQ(segments("p"), expected);
    EXPECT_EQ(lines.layout, &topLayout);
    EXPECT_EQ(lines.pen, (WPen{PenStyle::Solid, 3, RGBColor(255, 0, 0)}));
}

TEST_F(ConnectionSegmentsTest, LineWidthNoneGivesNoSegments)
{
    parentLayout.m_lineWidth = WIDTH_NONE;
    addRow(1);
    EXPECT_TRUE(segments("p").empty());
    EXPECT_EQ(lines.pen.style, PenStyle::None);
}

// Co-manage-both in family 0: anchors 8, no stem, no drops, bus 3 at the flattest subordinate's
// anchor (s3, 20 high: y 70) from the leftmost to the rightmost anchor.
TEST_F(ConnectionSegmentsTest, CoManageBothJoinsTheSubordinatesCentres)
{
    addRow(1);
    box("p").m_marks = MK_COMANAGE_BOTH;
    EXPECT_EQ(segments("p"), (std::vector<LineSegment>{{{20, 70}, {200, 70}, R::Bus}}));
}

// Family 2 style 0x40108114 (line kind 4). Subordinates n1, leaves l1 and l2 stacked in a column,
// n2:
//   n1 body (0, 60, 40, 90) centre (20, 75)     l1 body (80, 60, 120, 80) centre (100, 70)
//   l2 body (80, 100, 120, 120) centre (100, 110)  n2 body (160, 60, 200, 90) centre (180, 75)
// Leaves join at their stem x = 80 - D6 = 72, so the bus runs from 20 to 180 at 60 - 10 = 50.
TEST_F(ConnectionSegmentsTest, LeafColumnsHangFromAStemBesideTheRun)
{
    parentLayout.m_connectStyle = CONNECT_STYLES[1];
    add("p", 1, parentLayout, {100, 0, 160, 30});
    add("n1", 2, childLayout, {0, 60, 40, 90}, {0, 60, 40, 150});
    add("l1", 2, childLayout, {80, 60, 120, 80});
    add("l2", 2, childLayout, {80, 100, 120, 120});
    add("n2", 2, childLayout, {160, 60, 200, 90});
    box("l1").m_placeFlags = PF_LEAF;
    box("l2").m_placeFlags = PF_LEAF;
    const std::vector<LineSegment> expected{
        {{130, 15}, {130, 50}, R::Stem},    {{20, 50}, {180, 50}, R::Bus},  {{180, 50}, {180, 75}, R::Drop},
        {{72, 50}, {72, 110}, R::LeafStem}, // down to the lowest leaf of the run
        {{72, 110}, {100, 110}, R::Drop},   {{72, 70}, {100, 70}, R::Drop}, {{20, 50}, {20, 75}, R::Drop},
    };
    EXPECT_EQ(segments("p"), expected);
}

// Co-manage-both keeps a leaf-column style (family 2) but never draws its stem. Parent centre
// (130, 15); n1 centre (20, 75), n2 centre (180, 75); leaves l1 and l2 join at x 80 - D6 = 72.
TEST_F(ConnectionSegmentsTest, CoManageBothInLeafColumns)
{
    struct Case {
        const char* name;
        std::vector<const char*> subordinates;
        std::vector<LineSegment> expected;
    };
    const Case cases[] = {
        // Anchors at different x: the bus at 60 - D5 spans the stem x and the anchors.
        {"spread",
         {"n1", "n2"},
         {{{20, 50}, {180, 50}, R::Bus}, {{180, 50}, {180, 75}, R::Drop}, {{20, 50}, {20, 75}, R::Drop}}},
        // One anchor: no lines at all.
        {"single", {"n1"}, {}},
        // One column of leaves: a vertical bus at their stem from the first to the last anchor.
        {"column",
         {"l1", "l2"},
         {{{72, 70}, {72, 110}, R::Bus},
          {{72, 70}, {72, 110}, R::LeafStem},
          {{72, 110}, {100, 110}, R::Drop},
          {{72, 70}, {100, 70}, R::Drop}}},
    };
    const std::map<std::string, WRect> bodies{{"n1", {0, 60, 40, 90}},
                                              {"n2", {160, 60, 200, 90}},
                                              {"l1", {80, 60, 120, 80}},
                                              {"l2", {80, 100, 120, 120}}};
    parentLayout.m_connectStyle = CONNECT_STYLES[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart.clear();
        add("p", 1, parentLayout, {100, 0, 160, 30});
        box("p").m_marks = MK_COMANAGE_BOTH;
        for (const char* name : c.subordinates) {
            add(name, 2, childLayout, bodies.at(name));
            box(name).m_placeFlags = name[0] == 'l' ? PF_LEAF : 0;
        }
        EXPECT_EQ(segments("p"), c.expected);
    }
}

// Style 0 with assistants a1 body (150, 40, 190, 56), centre (170, 48), 16 high, and a2 body
// (60, 38, 100, 58), centre (80, 48), 20 high; the assistant line is at the flatter one's 48.
TEST_F(ConnectionSegmentsTest, AssistantLines)
{
    struct Case {
        const char* name;
        bool regular; // a subordinate s (body (80, 80, 180, 100), centre (130, 90)) after them
        bool left;    // a2 is there too
        std::vector<LineSegment> expected;
    };
    const Case cases[] = {
        // The centre stem (to 80 - 10 = 70) is a parent stem: the assistant line reaches it.
        {"withStem",
         true,
         true,
         {{{130, 15}, {130, 70}, R::Stem},
          {{130, 70}, {130, 70}, R::Bus},
          {{130, 70}, {130, 90}, R::Drop},
          {{80, 48}, {170, 48}, R::AssistantBus}}},
        // Only assistants: no stem; all on the right of the centre, so a line joins the parent's
        // centre to the near end.
        {"oneSide",
         false,
         false,
         {{{170, 48}, {170, 48}, R::AssistantBus}, {{130, 15}, {170, 48}, R::AssistantJoin}}},
        // On both sides the assistant line passes the parent: nothing joins it.
        {"bothSides", false, true, {{{80, 48}, {170, 48}, R::AssistantBus}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart.clear();
        add("p", 1, parentLayout, {100, 0, 160, 30});
        add("a1", 2, childLayout, {150, 40, 190, 56});
        box("a1").m_marks = MK_ASSISTANT;
        if (c.left) {
            add("a2", 2, childLayout, {60, 38, 100, 58});
            box("a2").m_marks = MK_ASSISTANT | MK_PLACE_LEFT;
        }
        if (c.regular)
            add("s", 2, childLayout, {80, 80, 180, 100});
        EXPECT_EQ(segments("p"), c.expected);
    }
}

// Column family 1 with anchors 8 and the style fields varied. Parent body (0, 0, 60, 30), centre
// P = (30, 15). c1 body (40, 50, 100, 70), centre (70, 60), tree (35, 50, 130, 85); c2 body
// (40, 90, 120, 110), centre (80, 100), tree (20, 90, 150, 150). Both are 20 high, so the flat
// anchor is the first (y 60); c1 is the narrower (x 70). xMin 70, xMax 80, yMin 60, yMax 100.
TEST_F(ConnectionSegmentsTest, StemSidesBusKindsAndDropModes)
{
    struct Case {
        const char* name;
        unsigned a, b, c;
        std::vector<LineSegment> expected;
    };
    const Case cases[] = {
        // Left stem to (0 - D6, 15); bus 5 along it from 15 to yMax; horizontal drops from it.
        {"leftStemVerticalBus",
         2,
         5,
         2,
         {{{30, 15}, {-8, 15}, R::Stem},
          {{-8, 15}, {-8, 100}, R::Bus},
          {{-8, 100}, {80, 100}, R::Drop},
          {{-8, 60}, {70, 60}, R::Drop}}},
        // Right stem to (60 + D6, 15); straight drops from its end.
        {"rightStemStraightDrops",
         3,
         0,
         3,
         {{{30, 15}, {68, 15}, R::Stem}, {{68, 15}, {80, 100}, R::Drop}, {{68, 15}, {70, 60}, R::Drop}}},
        // Stem to (xMin, yFlat); bus 4 down the narrowest anchor's x.
        {"stemToFirstAnchor", 0, 4, 4, {{{30, 15}, {70, 60}, R::Stem}, {{70, 60}, {70, 100}, R::Bus}}},
        // Stem to (xMax, yFlat); bus 3 across the flat line; vertical drops.
        {"stemToLastAnchor",
         1,
         3,
         5,
         {{{30, 15}, {80, 60}, R::Stem},
          {{70, 60}, {80, 60}, R::Bus},
          {{80, 60}, {80, 100}, R::Drop},
          {{70, 60}, {70, 60}, R::Drop}}},
        // Stem straight down to the flat line; bus 1 from the stem to the farthest anchor.
        {"stemDownToFlatLine",
         1,
         1,
         6,
         {{{30, 15}, {30, 60}, R::Stem},
          {{30, 60}, {80, 60}, R::Bus},
          {{80, 60}, {80, 100}, R::Drop},
          {{70, 60}, {70, 60}, R::Drop}}},
        // Beyond the sub-trees' right: c1's tree (130), but only c2's body (120): 130 + D6.
        {"stemPastTheRight", 0, 0, 7, {{{30, 15}, {138, 15}, R::Stem}}},
        // Beyond the left: c1's tree (35), c2's body (40), not its tree (20): 35 - D6.
        {"stemPastTheLeft", 0, 0, 8, {{{30, 15}, {27, 15}, R::Stem}}},
        // Stem side 9 is none: the bus starts at P.
        {"noStem",
         1,
         1,
         9,
         {{{30, 15}, {80, 15}, R::Bus}, {{80, 15}, {80, 100}, R::Drop}, {{70, 15}, {70, 60}, R::Drop}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart.clear();
        std::uint32_t word = csSet(csSet(CONNECT_STYLES[32], CS_LINE_KIND, c.a), CS_STEM_KIND, c.b);
        parentLayout.m_connectStyle = csSet(word, CS_STEM_SIDE, c.c);
        add("p", 1, parentLayout, {0, 0, 60, 30});
        add("c1", 2, childLayout, {40, 50, 100, 70}, {35, 50, 130, 85});
        add("c2", 2, childLayout, {40, 90, 120, 110}, {20, 90, 150, 150});
        EXPECT_EQ(segments("p"), c.expected);
    }
}

TEST_F(ConnectionSegmentsTest, EffectiveLayoutFallsBackToTheBoxOwn)
{
    add("top", 1, topLayout, {});
    add("p", 2, parentLayout, {});
    add("s", 3, childLayout, {});
    chart.commitNew();
    const WTreeNode& p = *nodes.at("p");
    const WTreeNode& s = *nodes.at("s");

    box("p").m_marks = MK_INVISIBLE;
    EXPECT_EQ(lineLayout(p), &topLayout);
    EXPECT_EQ(nearestVisibleLayout(p), &topLayout);

    // Marked co-manage-both it keeps its own lines; a co-manager link still inherits.
    box("p").m_marks = MK_INVISIBLE | MK_COMANAGE_BOTH;
    EXPECT_EQ(lineLayout(p), &parentLayout);
    EXPECT_EQ(nearestVisibleLayout(p), &topLayout);

    // Every ancestor invisible: the box's own layout, never none.
    box("top").m_marks = MK_INVISIBLE;
    box("p").m_marks = MK_INVISIBLE;
    box("s").m_marks = MK_INVISIBLE;
    EXPECT_EQ(lineLayout(s), &childLayout);
    EXPECT_EQ(nearestVisibleLayout(s), &childLayout);
}

TEST(LineDistances, StemDistancesAreLoweredToTheSubordinateDistance)
{
    WLayout layout;
    layout.m_measures[M_SUB_DISTANCE] = Units(5);
    layout.m_measures[M_VSTEM] = Units(10);
    layout.m_measures[M_HSTEM] = Units(8);
    WDiagElement parent;
    parent.setLayout(&layout);
    for (unsigned family : {FAMILY_RIGHT_COLUMN, FAMILY_LEFT_COLUMN}) {
        const LineDistances d = lineDistances(parent, family, TEST_LPI);
        EXPECT_EQ(std::make_pair(d.d5, d.d6), std::make_pair(10, 5));
    }
    for (unsigned family : {FAMILY_ROW, FAMILY_COLUMN, FAMILY_LEAF_COLUMNS}) {
        const LineDistances d = lineDistances(parent, family, TEST_LPI);
        EXPECT_EQ(std::make_pair(d.d5, d.d6), std::make_pair(5, 8));
    }
    parent.setLayout(nullptr);
}

} // namespace
