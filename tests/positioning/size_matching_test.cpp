#include "positioning/size_matching.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// The chart
//   a (1)  b (2)  c (2)  d (3)  e (1)  f (2)
// that is a{b, c{d}}, e{f}. a, b and d use layout one, c, e and f layout two (same settings: two
// groups all the same). The natural sizes are fed to the matcher as the per-box pass would; the
// layouts have no Above or Below zone, so each box's body is exactly its matched size.
class SizeMatcherTest : public ::testing::Test {
protected:
    SizeMatcherTest()
    {
        const std::pair<const char*, std::uint16_t> boxes[] = {{"a", 1}, {"b", 2}, {"c", 2},
                                                               {"d", 3}, {"e", 1}, {"f", 2}};
        for (const auto& [name, level] : boxes) {
            auto* box = new WDiagElement;
            box->setText(0, name);
            box->setLayout(std::string("abd").find(name[0]) != std::string::npos ? &one : &two);
            m_nodes[name] = tree.append(box, level);
        }
        tree.commitNew();
    }

    WTreeNode* node(const std::string& name) { return m_nodes.at(name); }
    WDiagElement& box(const std::string& name) { return *node(name)->object; }

    // The per-box pass: every live node of the whole list for the entire-chart scope, else the
    // visible nodes of the view; then the apply step.
    void match(MatchRules rules)
    {
        SizeMatcher matcher(rules, tree.maxLevel(), 96);
        ASSERT_TRUE(matcher.isActive());
        if (matcher.entireChart()) {
            WObNTree::WholeListAccess whole(tree);
            for (WTreeNode* p = tree.head(); p; p = p->next)
                matcher.scan(*p, natural.at(p->object->text(0)));
        } else {
            for (WTreeNode* p = tree.firstVisible(); p; p = WObNTree::nextVisible(p))
                matcher.scan(*p, natural.at(p->object->text(0)));
        }
        matcher.apply(tree);
    }

    // "a40x25 b30x50 ...": every box's body size, in list order over the whole chart.
    std::string sizes()
    {
        WObNTree::WholeListAccess whole(tree);
        std::string out;
        for (WTreeNode* p = tree.head(); p; p = p->next) {
            const WRect& r = p->object->m_bodyRect;
            out += (out.empty() ? "" : " ") + p->object->text(0) + std::to_string(r.width()) + "x" +
                   std::to_string(r.height());
        }
        return out;
    }

    WLayout one;
    WLayout two;
    WObNTree tree{10};
    std::map<std::string, WSize> natural{{"a", {40, 20}}, {"b", {30, 50}}, {"c", {60, 10}},
                                         {"d", {20, 30}}, {"e", {50, 25}}, {"f", {10, 70}}};

private:
    std::map<std::string, WTreeNode*> m_nodes;
};

TEST_F(SizeMatcherTest, RulesGroupBoxesAndMarksExcludeThem)
{
    struct Case {
        const char* name;
        std::uint8_t heightRule;
        std::uint8_t widthRule;
        std::map<std::string, std::uint16_t> marks;
        const char* enclosing; // a box with PF_ENCLOSES, or ""
        const char* expected;
    };
    const Case cases[] = {
        // Rule 1: every box gets the chart's largest height, 50 from b once the taller f is ignored;
        // f keeps its own 70.
        {"chartHeight",
         MATCH_CHART,
         MATCH_INDEPENDENT,
         {{"f", MK_IGNORE_HEIGHT}},
         "",
         "a40x50 b30x50 c60x50 d20x50 e50x50 f10x70"},
        // Rule 1 widths: c (60) is ignored, so the others share e's 50.
        {"chartWidth",
         MATCH_INDEPENDENT,
         MATCH_CHART,
         {{"c", MK_IGNORE_WIDTH}},
         "",
         "a50x20 b50x50 c60x10 d50x30 e50x25 f50x70"},
        // Ignoring the height leaves the width rule on: c is still widened.
        {"ignoreOneDimensionOnly",
         MATCH_CHART,
         MATCH_CHART,
         {{"c", MK_IGNORE_HEIGHT}},
         "",
         "a60x70 b60x70 c60x10 d60x70 e60x70 f60x70"},
        // Rule 2: level 1 max(20, 25), level 2 max(50, 10, 70), level 3 d alone.
        {"levels", MATCH_LEVELS, MATCH_INDEPENDENT, {}, "", "a40x25 b30x70 c60x70 d20x30 e50x25 f10x70"},
        // Rule 3: top-level boxes a and e share 25 high and 50 wide; a's b and c share 50 and 60;
        // d and f are alone under their parents.
        {"subordinates",
         MATCH_SUBORDINATES,
         MATCH_SUBORDINATES,
         {},
         "",
         "a50x25 b60x50 c60x50 d20x30 e50x25 f10x70"},
        // Rule 4: layout one (a, b, d) max 50 high, layout two (c, e, f) max 70.
        {"layouts", MATCH_LAYOUTS, MATCH_INDEPENDENT, {}, "", "a40x50 b30x50 c60x70 d20x50 e50x70 f10x70"},
        // An enclosing box takes part in neither rule and keeps its natural size.
        {"enclosingBoxKeepsItsSize",
         MATCH_CHART,
         MATCH_CHART,
         {},
         "c",
         "a50x70 b50x70 c60x10 d50x70 e50x70 f50x70"},
        // Different rules per dimension: heights by level, widths by layout (one 40, two 60).
        {"mixedRules", MATCH_LEVELS, MATCH_LAYOUTS, {}, "", "a40x25 b40x70 c60x70 d40x30 e60x25 f60x70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
            box(name).m_marks = c.marks.count(name) ? c.marks.at(name) : 0;
            box(name).m_placeFlags = name == std::string(c.enclosing) ? PF_ENCLOSES : 0;
        }
        match({c.heightRule, c.widthRule, MATCH_SCOPE_VIEW});
        EXPECT_EQ(sizes(), c.expected);
    }
}

// Focused on c's sub-tree {c, d}: the view sees c and d only.
TEST_F(SizeMatcherTest, ScopeDecidesWhichBoxesFeedTheMaxima)
{
    struct Case {
        const char* name;
        std::uint8_t rule;
        std::uint8_t scope;
        const char* expected;
    };
    const Case cases[] = {
        // Current View: max(10, 30) from c and d; the boxes outside keep what the scan left (nothing
        // was scanned there: the fixture's boxes start empty).
        {"viewChart", MATCH_CHART, MATCH_SCOPE_VIEW, "a0x0 b0x0 c60x30 d20x30 e0x0 f0x0"},
        // Entire Chart: f's 70 outside the focus sets the height; only c and d are sized, the others
        // keep their natural size from the scan.
        {"entireChart", MATCH_CHART, MATCH_SCOPE_CHART, "a40x20 b30x50 c60x70 d20x70 e50x25 f10x70"},
        // Rule 3 in view: c is the root of the view, grouped alone; d alone under c.
        {"viewSubordinates", MATCH_SUBORDINATES, MATCH_SCOPE_VIEW, "a0x0 b0x0 c60x10 d20x30 e0x0 f0x0"},
        // Rule 3 over the entire chart: c still groups with its sibling b under a (max 50).
        {"entireSubordinates", MATCH_SUBORDINATES, MATCH_SCOPE_CHART,
         "a40x20 b30x50 c60x50 d20x30 e50x25 f10x70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            WObNTree::WholeListAccess whole(tree);
            for (WTreeNode* p = tree.head(); p; p = p->next)
                p->object->m_bodyRect = {};
        }
        tree.focusOn(node("c"));
        match({c.rule, MATCH_INDEPENDENT, c.scope});
        tree.unfocus();
        EXPECT_EQ(sizes(), c.expected);
    }
}

// c collapsed: d is hidden. Its height of 90 counts only under Entire Chart, and it is never sized.
TEST_F(SizeMatcherTest, CollapsedBoxFeedsTheMaximaOnlyForTheEntireChart)
{
    natural["d"] = {20, 90};
    tree.collapse(node("c"));
    match({MATCH_CHART, MATCH_INDEPENDENT, MATCH_SCOPE_VIEW});
    EXPECT_EQ(box("a").m_bodyRect.height(), 70);
    EXPECT_TRUE(box("d").m_bodyRect.isNull());
    match({MATCH_CHART, MATCH_INDEPENDENT, MATCH_SCOPE_CHART});
    EXPECT_EQ(box("a").m_bodyRect.height(), 90);
    EXPECT_EQ(box("d").m_bodyRect, (WRect{0, 0, 20, 90})); // the scan's natural size, not matched
}

TEST(SizeMatcher, InactiveWithoutRulesAndUnknownRulesCountAsIndependent)
{
    EXPECT_FALSE(SizeMatcher({}, 3, 96).isActive());
    EXPECT_FALSE(SizeMatcher({9, 200, MATCH_SCOPE_CHART}, 3, 96).isActive());
    EXPECT_TRUE(SizeMatcher({MATCH_INDEPENDENT, MATCH_LAYOUTS, MATCH_SCOPE_VIEW}, 3, 96).isActive());
}

} // namespace
