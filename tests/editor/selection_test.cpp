// The adding selection commands, the mark keys and the mark masks of a selection.
#include "editor/command_ids.h"
#include "editor/selection.h"

#include "model/corvanelledoc.h"
#include "model/tree_builders.h"

#include <gtest/gtest.h>

namespace {
// a1 (b2 (c3 d3) e2 f2 (g3)) h1 (i2), with the leaf flags a recalculation gives it: c d e g i.
std::unique_ptr<WObNTree> Sample()
{
    std::unique_ptr<WObNTree> tree = MakeTree({1, 2, 3, 3, 2, 2, 3, 1, 2});
    // The tree builder is not relied on for leaf flags, and no recalculation runs here, so they
    // are set by hand; the scopes Leaves and NonLeaves need them.
    for (const char* leaf : {"c", "d", "e", "g", "i"})
        Find(*tree, leaf)->object->m_placeFlags |= PF_LEAF;
    return tree;
}

std::string Selected(WObNTree& tree)
{
    std::string names;
    // The names come out in chart order whatever order the boxes were selected in, and an empty
    // string means no selection.
    for (const WTreeNode* p : AllNodes(tree)) {
        if (p->flags & NF_SELECTED)
            names += NameOf(p);
    }
    return names;
}
} // namespace

TEST(SelectScope, AddsTheShownBoxesOfEachScope)
{
    struct Case {
        const char* name;
        SelectScope scope;
        const char* current;
        const char* expected;
    };
    // Level goes across superiors, so e brings in i under h as well as b and f. SubTree includes
    // the current box and stops at the next box that is not deeper: from f it takes g and ends
    // before h. The leaf scopes go over the whole chart, and the current box need not belong to
    // the result, as with i in the nonLeaves row.
    const Case cases[] = {
        {"all", SelectScope::All, "e", "abcdefghi"},
        {"levelAcrossTheChart", SelectScope::Level, "e", "befi"},
        {"subordinatesOnlyDirect", SelectScope::Subordinates, "a", "bef"},
        {"subTree", SelectScope::SubTree, "b", "bcd"},
        {"subTreeEndsAtTheSibling", SelectScope::SubTree, "f", "fg"},
        {"nonLeaves", SelectScope::NonLeaves, "i", "abfh"},
        {"leaves", SelectScope::Leaves, "a", "cdegi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The commands add to the selection, so each case needs a fresh tree.
        std::unique_ptr<WObNTree> tree = Sample();
        WTreeNode* current = Find(*tree, c.current);
        EXPECT_TRUE(CanSelect(*tree, current, c.scope));
        SelectScopeOf(*tree, current, c.scope);
        EXPECT_EQ(Selected(*tree), c.expected);
        EXPECT_TRUE(tree->checkInvariants());
    }
}

TEST(SelectScope, KeepsTheSelectionAndSkipsHiddenAndUnfocusedBoxes)
{
    std::unique_ptr<WObNTree> tree = Sample();
    tree->setSelected(Find(*tree, "h"), true);
    // The result 4 counts b, e, f and i, but not h, which was selected before.
    EXPECT_EQ(SelectScopeOf(*tree, Find(*tree, "e"), SelectScope::Level), 4u);
    EXPECT_EQ(Selected(*tree), "befhi") << "h stays selected";

    tree = Sample();
    tree->collapse(Find(*tree, "b"));
    SelectScopeOf(*tree, Find(*tree, "g"), SelectScope::Level);
    EXPECT_EQ(Selected(*tree), "g") << "c and d are hidden under the collapsed b";
    tree->collapse(Find(*tree, "f"));
    EXPECT_FALSE(CanSelect(*tree, Find(*tree, "f"), SelectScope::Subordinates))
        << "its only subordinate is hidden";
    // A sub-tree needs a shown box below the current one; f alone is not enough.
    EXPECT_FALSE(CanSelect(*tree, Find(*tree, "f"), SelectScope::SubTree));
    EXPECT_FALSE(CanSelect(*tree, nullptr, SelectScope::All)) << "no current box";

    tree = Sample();
    tree->focusOn(Find(*tree, "b"));
    SelectScopeOf(*tree, Find(*tree, "c"), SelectScope::All);
    SelectScopeOf(*tree, Find(*tree, "c"), SelectScope::Level);
    // The focus ends before the selection is read, so a box wrongly selected outside it would show
    // up in the string.
    tree->unfocus();
    EXPECT_EQ(Selected(*tree), "bcd") << "the focused sub-tree only";
}

TEST(MarkKeys, MasksOfF9ToF12)
{
    struct Case {
        int id;
        MarkMasks masks;
    };
    // Each row holds the marks to set, then those to clear. An even id sets a mark and the odd one
    // after it clears the same mark. Two ids leave the pattern: 34826 sets 0x010 and also clears
    // 0x100, and 34828 sets both.
    const Case cases[] = {
        {34816, {0x001, 0}}, {34817, {0, 0x001}}, {34818, {0x020, 0}},     {34819, {0, 0x020}},
        {34820, {0x004, 0}}, {34821, {0, 0x004}}, {34822, {0x008, 0}},     {34823, {0, 0x008}},
        {34824, {0x023, 0}}, {34825, {0, 0x023}}, {34826, {0x010, 0x100}}, {34827, {0, 0x010}},
        {34828, {0x110, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MarkKeyMasks(c.id), c.masks);
    }
    // The ids next to either end of the range must give no masks, so callers have to test the
    // result before using it.
    EXPECT_EQ(MarkKeyMasks(cmd::MARK_KEY_FIRST - 1), std::nullopt);
    EXPECT_EQ(MarkKeyMasks(cmd::MARK_KEY_LAST + 1), std::nullopt);
}

TEST(Marks, CommonMarksAndSetMarksOverTheSelectionOrTheCurrentBox)
{
    COrvanelleDoc doc;
    doc.m_tree = Sample();
    WObNTree& tree = *doc.m_tree;
    WTreeNode* b = Find(tree, "b");
    WTreeNode* e = Find(tree, "e");
    b->object->m_marks = MK_ASSISTANT | MK_PLACE_LEFT | MK_INVISIBLE;
    e->object->m_marks = MK_INVISIBLE;
    EXPECT_EQ(CommonMarks(doc), MarkMasks{}) << "neither a selection nor a current box";
    EXPECT_FALSE(SetMarks(doc, {MK_INVISIBLE, 0})) << "nothing happens without a current box";

    doc.m_current = b;
    // With one box each of the ten marks in 0x3FF falls into set or clear. Over several boxes a
    // mark that differs is in neither.
    EXPECT_EQ(CommonMarks(doc), (MarkMasks{0x111, 0x3FF & ~0x111})) << "one box: every mark decided";
    // The key sets 0x010 and clears 0x100, so 0x111 becomes 0x011 and the invisible mark, named in
    // neither mask, stays.
    ASSERT_TRUE(SetMarks(doc, *MarkKeyMasks(34826)));
    EXPECT_EQ(b->object->m_marks, MK_ASSISTANT | MK_INVISIBLE) << "F12 puts an assistant on the right";

    tree.setSelected(b, true);
    tree.setSelected(e, true);
    const MarkMasks common = CommonMarks(doc);
    EXPECT_EQ(common.set, MK_INVISIBLE);
    EXPECT_FALSE(common.clear & MK_ASSISTANT) << "one assistant, one not: undecided";
    EXPECT_TRUE(common.clear & MK_DISCONNECT);
    // The masks apply to b and e alike. The bits of 0xFC00 lie above 0x3FF and are dropped, so b
    // goes from 0x011 to 0x010 and e from 0x001 to 0x010.
    ASSERT_TRUE(SetMarks(doc, {MK_ASSISTANT | 0xFC00, MK_INVISIBLE}));
    EXPECT_EQ(b->object->m_marks, MK_ASSISTANT) << "only the ten mark bits are kept";
    EXPECT_EQ(e->object->m_marks, MK_ASSISTANT);
    EXPECT_EQ(doc.m_current->object->m_marks, MK_ASSISTANT);
}

TEST(Marks, SelectMarkedTakesAllSetBitsAndNoClearedOne)
{
    std::unique_ptr<WObNTree> tree = Sample();
    Find(*tree, "c")->object->m_marks = MK_INVISIBLE;
    Find(*tree, "d")->object->m_marks = MK_INVISIBLE | MK_ASSISTANT;
    Find(*tree, "g")->object->m_marks = MK_INVISIBLE | MK_DISCONNECT;
    // Box d has the wanted mark but also the excluded one. Box g passes although it is
    // disconnected, because that mark is in neither mask.
    EXPECT_EQ(SelectMarked(*tree, {MK_INVISIBLE, MK_ASSISTANT}), 2u);
    EXPECT_EQ(Selected(*tree), "cg");
    tree->clearSelection();
    SelectMarked(*tree, {});
    EXPECT_EQ(Selected(*tree), "abcdefghi") << "every mark undecided: all shown boxes";
}

TEST(CtrlClickSelection, StartsWithTheCurrentBoxThenTogglesThePressedOne)
{
    struct Case {
        const char* name;
        const char* preselected; // or null
        const char* current;
        const char* pressed;
        const char* expected;
        std::size_t changed;
    };
    // The current box joins only when nothing is selected yet: with h selected, b stays out and
    // only e changes. Pressing the current box itself selects it once and does not toggle it off
    // again, hence one change. With e selected and pressed, the selection ends up empty and b does
    // not step in.
    const Case cases[] = {
        {"secondBoxJoinsTheCurrentOne", nullptr, "b", "e", "be", 2},
        {"theCurrentBoxItself", nullptr, "b", "b", "b", 1},
        {"existingSelectionIsKept", "h", "b", "e", "eh", 1},
        {"selectedBoxIsDeselected", "e", "b", "e", "", 1},
        {"noCurrentBox", nullptr, nullptr, "e", "e", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<WObNTree> tree = Sample();
        if (c.preselected)
            tree->setSelected(Find(*tree, c.preselected), true);
        WTreeNode* current = c.current ? Find(*tree, c.current) : nullptr;
        EXPECT_EQ(CtrlClickSelection(*tree, current, Find(*tree, c.pressed)).size(), c.changed);
        EXPECT_EQ(Selected(*tree), c.expected);
    }
}
