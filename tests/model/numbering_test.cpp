/*
 * Checks how counters become text and how Renumber fills the four automatic texts of a box:
 * outline number, level, position among its siblings and running number. The letter and counter
 * tests call the formatting functions directly. The others build a small tree from a list of
 * levels, renumber it and compare the texts, with styles taken from a box's layout or from the
 * defaults passed in.
 */
#include "model/numbering.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "tree_builders.h"

#include <gtest/gtest.h>

TEST(Numbering, LettersCountBijectively)
{
    struct Case {
        std::uint32_t n;
        const char* lower;
    };
    // There is no zero digit, so 26 is z and 27 carries to aa; 53 = 2 × 26 + 1 gives ba, and 703 =
    // 676 + 26 + 1 gives aaa. Zero gives an empty text, and the last row is the largest 32-bit
    // counter.
    const Case cases[] = {{0, ""},    {1, "a"},   {26, "z"},   {27, "aa"},   {28, "ab"},
                          {52, "az"}, {53, "ba"}, {702, "zz"}, {703, "aaa"}, {4294967295u, "mwlqkwu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(BijectiveLetters(c.n, false), c.lower);
    }
    EXPECT_EQ(BijectiveLetters(28, true), "AB");
}

TEST(Numbering, CounterStyles)
{
    struct Case {
        std::uint32_t n;
        int style;
        const char* text;
    };
    // Styles 0 and 5 print as plain decimals, the same as COUNTER_DECIMAL.
    const Case cases[] = {
        {28, COUNTER_DECIMAL, "28"},
        {28, COUNTER_FROM_ZERO, "27"},
        {28, COUNTER_LOWER_ALPHA, "ab"},
        {28, COUNTER_UPPER_ALPHA, "AB"},
        {28, 0, "28"},
        {28, 5, "28"},
        {1, COUNTER_FROM_ZERO, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " in style " + std::to_string(c.style));
        EXPECT_EQ(FormatCounter(c.n, c.style), c.text);
    }
}

namespace {

// "outline/level/relative/number" of every node of the whole list.
std::vector<std::string> AutoTexts(WObNTree& tree)
{
    std::vector<std::string> texts;
    for (WTreeNode* node : AllNodes(tree)) {
        const auto& t = node->object->m_autoTexts;
        texts.push_back(t[0] + "/" + t[1] + "/" + t[2] + "/" + t[3]);
    }
    return texts;
}

} // namespace

TEST(Numbering, FillsTheAutomaticTextsInListOrder)
{
    struct Case {
        const char* name;
        std::vector<std::uint16_t> levels;
        std::vector<std::string> texts;
    };
    // Going back up a level restarts the counters below it: after 1.1.1 the next level 2 box is
    // 1.2, and its first subordinate is 1.2.1, not 1.2.2. The running number goes on regardless of
    // level.
    const Case cases[] = {
        // A (A1, A2), B.
        {"twoTopLevelBoxes", {1, 2, 2, 1}, {"1/1/1/1", "1.1/2/1/2", "1.2/2/2/3", "2/1/2/4"}},
        {"deeperThenBack",
         {1, 2, 3, 2, 3},
         {"1/1/1/1", "1.1/2/1/2", "1.1.1/3/1/3", "1.2/2/2/4", "1.2.1/3/1/5"}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = MakeTree(c.levels);
        Renumber(*tree, {});
        EXPECT_EQ(AutoTexts(*tree), c.texts);
    }
}

TEST(Numbering, SkipsDeletedBoxesAndLooksThroughTheFocus)
{
    // The boxes are a to d in list order. With b deleted, c moves up to 1.1 and d is the third box
    // counted; c is numbered although the focus is on d.
    auto tree = MakeTree({1, 2, 2, 1});
    tree->deleteNode(Find(*tree, "b"));
    tree->focusOn(Find(*tree, "d"));
    Renumber(*tree, {});
    EXPECT_EQ(Find(*tree, "c")->object->m_autoTexts[0], "1.1");
    EXPECT_EQ(Find(*tree, "d")->object->m_autoTexts[0], "2");
    EXPECT_EQ(Find(*tree, "d")->object->m_autoTexts[3], "3");
    EXPECT_EQ(Find(*tree, "b")->object->m_autoTexts[0], ""); // deleted: not numbered
    EXPECT_EQ(tree->focusFirst(), Find(*tree, "d"));
    EXPECT_TRUE(tree->checkInvariants());
}

TEST(Numbering, StylesComeFromTheLayoutOrTheDefaults)
{
    auto tree = MakeTree({1, 2, 2});
    WLayout layout;
    layout.addAutoFields(AutoFieldSet::Box);
    layout.fieldLayout(-1)->m_formatCode = COUNTER_UPPER_ALPHA;
    layout.fieldLayout(-3)->m_formatCode = COUNTER_FROM_ZERO;
    Find(*tree, "c")->object->setLayout(&layout);
    Renumber(*tree, {COUNTER_LOWER_ALPHA, COUNTER_FROM_ZERO});
    // The last box writes its whole outline number in its own style, so its parent's part is A
    // there although the parent shows a. Its level 2 and running number 3 follow the default that
    // counts from zero, giving 1 and 2.
    EXPECT_EQ(AutoTexts(*tree), (std::vector<std::string>{"a/0/0/0", "a.a/1/0/1", "A.B/1/1/2"}));
    // The layout is declared after the tree and so is destroyed first; the box must let go of it
    // before that.
    Find(*tree, "c")->object->setLayout(nullptr);
}

TEST(Numbering, EveryBoxTakesTheStylesOfItsOwnLayoutAmongMany)
{
    // More layouts than numbering keeps the facts of at once, met in turn twice over.
    constexpr std::size_t LAYOUTS = 150;
    // 300 top-level boxes, so box i and box i + 150 share a layout and an outline number is a
    // single counter.
    auto tree = MakeTree(std::vector<std::uint16_t>(2 * LAYOUTS, 1));
    std::vector<WLayout> layouts(LAYOUTS);
    for (std::size_t k = 0; k < LAYOUTS; ++k) {
        layouts[k].addAutoFields(AutoFieldSet::Box);
        layouts[k].fieldLayout(-1)->m_formatCode = k % 2 != 0 ? COUNTER_UPPER_ALPHA : COUNTER_DECIMAL;
    }
    const std::vector<WTreeNode*> nodes = AllNodes(*tree);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->object->setLayout(&layouts[i % LAYOUTS]);
    // The default outline style is one that none of the layouts uses, so a box that missed its own
    // layout would show lower-case letters.
    Renumber(*tree, {COUNTER_LOWER_ALPHA, COUNTER_DECIMAL});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto n = static_cast<std::uint32_t>(i + 1);
        // The second box, for example, has layout 1 and shows B, while the third has layout 2 and
        // shows 3.
        EXPECT_EQ(nodes[i]->object->m_autoTexts[0],
                  i % LAYOUTS % 2 != 0 ? BijectiveLetters(n, true) : std::to_string(n))
            << "box " << n;
    }
    for (WTreeNode* node : nodes)
        node->object->setLayout(nullptr);
}
