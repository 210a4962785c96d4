// Find's plain side: folding Windows-1252 letters, matching texts, stepping through the matches with
// wrap-around, and what it takes to show a match.
#include "editor/chart_find.h"

#include "model/tree_builders.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <gtest/gtest.h>

namespace {

// a1 (b2 (c3 (d4) e3) f2) g1: each box named by field 0; field 1 is set per test.
struct Chart {
    std::unique_ptr<WObNTree> tree = MakeTree({1, 2, 3, 4, 3, 2, 1});
    WTreeNode* node(const char* name) { return Find(*tree, name); }
    void setSecond(const char* name, const char* text) { node(name)->object->setText(1, text); }
    // Single-letter names joined in list order let one string comparison check both which boxes
    // were found and their order.
    std::string names(const std::vector<WTreeNode*>& nodes)
    {
        std::string text;
        for (const WTreeNode* n : nodes)
            text += NameOf(n);
        return text;
    }
};

} // namespace

// Expected values from the Windows-1252 code chart: 0xC0..0xDE are the capitals of 0xE0..0xFE.
TEST(FoldForFind, LettersLoseCaseAndAccents)
{
    struct Case {
        const char* name;
        unsigned char in;
        unsigned char out;
    };
    // 0xD7 and 0xF7 sit among the accented letters exactly 0x20 apart, so lowering case by adding
    // 0x20 alone would turn the multiply sign into the divide sign. The letters at 0x8A, 0x8C,
    // 0x9E and 0x9F lie outside the 0xC0..0xFE block and need folding of their own. The ligatures
    // lose only their case, because one byte cannot become two letters.
    const Case cases[] = {
        {"capital", 'Q', 'q'},        {"digit", '7', '7'},          {"eAcuteCapital", 0xC9, 'e'},
        {"eGrave", 0xE8, 'e'},        {"nTildeCapital", 0xD1, 'n'}, {"oStroke", 0xF8, 'o'},
        {"sCaronCapital", 0x8A, 's'}, {"zCaron", 0x9E, 'z'},        {"yDiaeresisCapital", 0x9F, 'y'},
        {"yAcute", 0xFD, 'y'},        {"aeCapital", 0xC6, 0xE6},    {"oeCapital", 0x8C, 0x9C},
        {"sharpS", 0xDF, 0xDF},       {"multiplySign", 0xD7, 0xD7}, {"divideSign", 0xF7, 0xF7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FoldForFind(c.in), c.out);
    }
}

TEST(ChartFind, MatchesAnyFieldIgnoringCaseAndAccents)
{
    Chart chart;
    WTreeNode& box = *chart.node("c");
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the "e" of "ez" would be read as part of \xF1.
    box.object->setText(1, "Jos\xE9 \xD1\xFA\xF1"
                           "ez"); // José Ñúñez
    struct Case {
        const char* query;
        bool matches;
    };
    // Field 1 folds to "jose nunez", so the third query, folded to "e n", matches across the
    // space. "c" is found through field 0, the box's name. An empty query matches nothing,
    // although an empty string is contained in any text.
    const Case cases[] = {
        {"jose", true}, {"NUNEZ", true}, {"\xC9 \xF1", true}, {"c", true}, {"josef", false}, {"", false},
    };
    ChartFind find;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        find.setQuery(c.query);
        EXPECT_EQ(find.matches(box), c.matches);
    }
}

// Hidden boxes and boxes outside the focus are found; deleted ones are not.
TEST(ChartFind, SearchesTheWholeChartInChartOrder)
{
    Chart chart;
    for (const char* name : {"b", "d", "f", "g"})
        chart.setSecond(name, "Sales");
    // Collapsing c hides d, and focusing on b leaves f and g outside. As g is still expected, f
    // can be missing from the result only because it was deleted.
    chart.tree->collapse(chart.node("c"));
    chart.tree->focusOn(chart.node("b"));
    chart.tree->deleteNode(chart.node("f"));
    ChartFind find;
    find.setQuery("sales");
    // The starting box does not shorten the list: b is returned although it comes before d. It
    // only sets the two values checked next, the number of matches ahead of it and whether it is a
    // match itself.
    const ChartFind::Matches matches = find.search(*chart.tree, chart.node("d"));
    EXPECT_EQ(chart.names(matches.nodes), "bdg");
    EXPECT_EQ(matches.before, 1u);
    EXPECT_TRUE(matches.fromMatches);
    EXPECT_TRUE(chart.tree->isFocused()) << "the focus is left as it was";
    EXPECT_TRUE(chart.tree->checkInvariants());

    const ChartFind::Matches fromE = find.search(*chart.tree, chart.node("e"));
    // b and d precede e, which is no match itself.
    EXPECT_EQ(fromE.before, 2u);
    EXPECT_FALSE(fromE.fromMatches);
}

TEST(StepToMatch, NextAndPreviousWrapRound)
{
    Chart chart;
    for (const char* name : {"b", "d", "g"})
        chart.setSecond(name, "x");
    ChartFind find;
    find.setQuery("x");
    struct Case {
        const char* name;
        const char* from; // null: no current box
        FindDirection direction;
        const char* to;
        std::size_t index;
    };
    // The matches b, d, g have indexes 0, 1, 2. From the match b, Next must skip b and give 1.
    // From e, with two matches ahead and none on e itself, Next gives 2 and Previous gives 1. With
    // no current box, Next starts at the first match and Previous at the last.
    const Case cases[] = {
        {"nextFromAMatch", "b", FindDirection::Next, "d", 1},
        {"nextFromTheLastWraps", "g", FindDirection::Next, "b", 0},
        {"nextFromBetween", "e", FindDirection::Next, "g", 2},
        {"previousFromTheFirstWraps", "b", FindDirection::Previous, "g", 2},
        {"previousFromBetween", "e", FindDirection::Previous, "d", 1},
        {"previousFromBeforeAll", "a", FindDirection::Previous, "g", 2},
        {"nextWithoutCurrent", nullptr, FindDirection::Next, "b", 0},
        {"previousWithoutCurrent", nullptr, FindDirection::Previous, "g", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto step =
            StepToMatch(find.search(*chart.tree, c.from ? chart.node(c.from) : nullptr), c.direction);
        // An empty step has to end the test here, since the following lines dereference it.
        ASSERT_TRUE(step);
        EXPECT_EQ(NameOf(step->node), c.to);
        EXPECT_EQ(step->index, c.index);
    }
    find.setQuery("nobody");
    EXPECT_FALSE(StepToMatch(find.search(*chart.tree, chart.node("a")), FindDirection::Next));
}

TEST(RevealBox, ExpandsEveryCollapsedSuperiorAndLeavesTheFocusOnlyWhenOutside)
{
    Chart chart;
    WObNTree& tree = *chart.tree;
    tree.collapse(chart.node("c"));
    tree.collapse(chart.node("b"));
    // In the outline "+" marks a collapsed box and "h" a hidden one. d is now hidden by two
    // collapsed superiors, so expanding c alone would not show it.
    ASSERT_EQ(Outline(tree), "a1 b2+ c3+h d4h e3h f2 g1");
    EXPECT_EQ(RevealNeeded(tree, chart.node("d")), RevealNeed::Expand);
    EXPECT_EQ(RevealNeeded(tree, chart.node("f")), RevealNeed::None);
    // The result tells whether the tree had to be changed: f is already visible, so nothing is
    // done.
    EXPECT_FALSE(RevealBox(tree, chart.node("f")));
    EXPECT_TRUE(RevealBox(tree, chart.node("d")));
    EXPECT_EQ(Outline(tree), "a1 b2 c3 d4 e3 f2 g1");

    tree.collapse(chart.node("c"));
    tree.focusOn(chart.node("f"));
    EXPECT_EQ(RevealNeeded(tree, chart.node("f")), RevealNeed::None);
    // d is both outside the focus and below the collapsed c, and leaving the focus is the need
    // reported. The one RevealBox call further down still has to do both, or d would stay hidden.
    EXPECT_EQ(RevealNeeded(tree, chart.node("d")), RevealNeed::LeaveFocus);
    EXPECT_EQ(RevealNeeded(tree, chart.node("g")), RevealNeed::LeaveFocus);
    EXPECT_TRUE(RevealBox(tree, chart.node("d")));
    EXPECT_FALSE(tree.isFocused());
    EXPECT_TRUE(WObNTree::isVisible(chart.node("d")));
    EXPECT_TRUE(tree.checkInvariants());
}

TEST(FindCountText, CountsAndPosition)
{
    EXPECT_EQ(FindCountText(std::nullopt, 0), "No match");
    EXPECT_EQ(FindCountText(std::nullopt, 1), "1 match");
    EXPECT_EQ(FindCountText(std::nullopt, 12), "12 matches");
    // The position passed in counts from 0 and the text from 1, so index 2 reads as 3.
    EXPECT_EQ(FindCountText(2, 12), "3 of 12");
}
