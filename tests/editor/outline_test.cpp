// Collapse, Expand, Expand All, Focus and View All on the tree and the current box.
#include "editor/outline.h"

#include "model/corvanelledoc.h"
#include "model/tree_builders.h"

#include <gtest/gtest.h>

namespace {
// a1 (b2 (c3 (d4) e3) f2) g1
struct Chart {
    COrvanelleDoc doc;
    Chart()
    {
        // The current box is a pointer into the tree, so the tree has to be in place before a is
        // looked up.
        doc.m_tree = MakeTree({1, 2, 3, 4, 3, 2, 1});
        doc.m_current = node("a");
    }
    WTreeNode* node(const char* name) { return Find(*doc.m_tree, name); }
    WObNTree& tree() { return *doc.m_tree; }
    std::string outline() { return Outline(tree()); }
};
} // namespace

TEST(Outline, CollapseHidesTheSubTreeAndExpandKeepsInnerCollapsesClosed)
{
    Chart chart;
    // Nothing is selected yet, so the command works on the current box c and hides only d.
    chart.doc.m_current = chart.node("c");
    ASSERT_TRUE(CanCollapse(chart.doc));
    ASSERT_TRUE(Collapse(chart.doc));
    chart.tree().setSelected(chart.node("b"), true);
    chart.tree().setSelected(chart.node("e"), true);
    // Now the selection decides instead of the current box. In the outline a plus marks a
    // collapsed box, a star a selected one and h a hidden one; c keeps its own plus while b hides
    // it.
    ASSERT_TRUE(Collapse(chart.doc));
    EXPECT_EQ(chart.outline(), "a1 b2+* c3+h d4h e3h f2 g1") << "e lost its selection when hidden";
    // Without this the selected b would go on deciding, and the current box set next would not be
    // tested.
    chart.tree().clearSelection();
    chart.doc.m_current = chart.node("b");
    EXPECT_FALSE(CanCollapse(chart.doc)) << "b's subordinates are all hidden already";
    ASSERT_TRUE(CanExpand(chart.doc));
    ASSERT_TRUE(Expand(chart.doc));
    EXPECT_EQ(chart.outline(), "a1 b2 c3+ d4h e3 f2 g1") << "c stays collapsed";
    EXPECT_FALSE(CanExpand(chart.doc));
    EXPECT_TRUE(CanExpandAll(chart.tree()));
    ASSERT_TRUE(ExpandAll(chart.tree()));
    EXPECT_EQ(chart.outline(), "a1 b2 c3 d4 e3 f2 g1");
    EXPECT_FALSE(CanViewAll(chart.tree())) << "expanded and unfocused";
    EXPECT_TRUE(chart.tree().checkInvariants());
}

TEST(Outline, SelectedBoxesCollapseLastToFirstAndTheCurrentBoxMovesOffHiddenOnes)
{
    Chart chart;
    chart.doc.m_current = chart.node("d");
    chart.tree().setSelected(chart.node("b"), true);
    chart.tree().setSelected(chart.node("c"), true);
    chart.tree().setSelected(chart.node("g"), true); // has nothing to collapse
    // The order matters because hiding a box takes its selection away: with b first, c would be
    // hidden and deselected before its turn and would not get its own plus. The current box d is
    // hidden too, so the current box moves to a.
    ASSERT_TRUE(Collapse(chart.doc));
    EXPECT_EQ(chart.outline(), "a1 b2+* c3+h d4h e3h f2 g1*");
    EXPECT_EQ(chart.doc.m_current, chart.node("a")) << "the first shown box";
    // Only b and g are still selected, as c lost its selection when b hid it. So b opens while c
    // stays closed over d.
    ASSERT_TRUE(Expand(chart.doc)) << "b is selected and collapsed";
    EXPECT_EQ(chart.outline(), "a1 b2* c3+ d4h e3 f2 g1*");
}

TEST(Outline, AnInvisibleBoxCollapsesOnlyWhenDisconnectedAndThenHidesItself)
{
    Chart chart;
    chart.doc.m_current = chart.node("b");
    chart.node("b")->object->m_marks = MK_INVISIBLE;
    EXPECT_FALSE(CanCollapse(chart.doc));
    // With both marks b may collapse, and the outline shows it hidden along with its sub-tree. The
    // current box cannot stay on b and moves to a.
    chart.node("b")->object->m_marks = MK_INVISIBLE | MK_DISCONNECT;
    ASSERT_TRUE(Collapse(chart.doc));
    EXPECT_EQ(chart.outline(), "a1 b2+h c3h d4h e3h f2 g1");
    EXPECT_EQ(chart.doc.m_current, chart.node("a"));
    chart.doc.m_current = chart.node("a");
    EXPECT_FALSE(CanExpand(chart.doc)) << "a is not collapsed; only Expand All brings b back";
    ASSERT_TRUE(ViewAll(chart.tree()));
    EXPECT_EQ(chart.outline(), "a1 b2 c3 d4 e3 f2 g1");
}

TEST(Outline, FocusTogglesAndViewAllEndsIt)
{
    Chart chart;
    chart.doc.m_current = chart.node("b");
    EXPECT_TRUE(CanFocus(chart.tree()));
    ASSERT_TRUE(ToggleFocus(chart.doc));
    EXPECT_TRUE(chart.tree().isFocused());
    EXPECT_EQ(chart.tree().firstVisible(), chart.node("b"));
    EXPECT_EQ(chart.tree().lastVisible(), chart.node("e"));
    EXPECT_TRUE(CanViewAll(chart.tree()));
    ASSERT_TRUE(ToggleFocus(chart.doc));
    EXPECT_FALSE(chart.tree().isFocused()) << "Focus again shows the whole chart";
    // The current box is still b, so this sets the focus again and gives View All something to
    // end.
    ToggleFocus(chart.doc);
    ASSERT_TRUE(ViewAll(chart.tree()));
    EXPECT_FALSE(chart.tree().isFocused());
    chart.doc.m_current = nullptr;
    EXPECT_FALSE(ToggleFocus(chart.doc)) << "nothing to focus on";
}
