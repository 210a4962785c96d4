#include "model/wobntree.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "tree_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Expected outlines below are worked out by hand from the pre-order rule: a node's sub-tree is the
// run of following nodes with a greater level. "X" is always the box being added.

void ExpectSound(WObNTree& tree)
{
    std::string why;
    EXPECT_TRUE(tree.checkInvariants(&why)) << why;
}

enum class Add {
    Append,
    Prepend,
    InsertBefore,
    InsertAfter,
    AddFirstChild,
    AddLastChild,
    InsertLeft,
    InsertRight,
    InsertAbove,
    InsertBelow
};

WTreeNode* ApplyAdd(WObNTree& tree, Add op, WTreeNode* anchor, WDiagElement* box, std::uint16_t level)
{
    switch (op) {
    case Add::Append:
        return tree.append(box, level);
    case Add::Prepend:
        return tree.prepend(box, level);
    case Add::InsertBefore:
        return tree.insertBefore(anchor, box, level);
    case Add::InsertAfter:
        return tree.insertAfter(anchor, box, level);
    case Add::AddFirstChild:
        return tree.addFirstChild(anchor, box);
    case Add::AddLastChild:
        return tree.addLastChild(anchor, box);
    case Add::InsertLeft:
        return tree.insertLeft(anchor, box);
    case Add::InsertRight:
        return tree.insertRight(anchor, box);
    case Add::InsertAbove:
        return tree.insertAbove(anchor, box);
    case Add::InsertBelow:
        return tree.insertBelow(anchor, box);
    }
    return nullptr;
}

WTreeNode* FindOrNull(WObNTree& tree, const char* name)
{
    return name ? Find(tree, name) : nullptr;
}

constexpr Add kAllAdds[] = {Add::Append,        Add::Prepend,      Add::InsertBefore, Add::InsertAfter,
                            Add::AddFirstChild, Add::AddLastChild, Add::InsertLeft,   Add::InsertRight,
                            Add::InsertAbove,   Add::InsertBelow};

TEST(WObNTreeAdd, PlacesAndLevelsTheNewBox)
{
    struct Case {
        const char* name;
        Add op;
        const char* anchor;  // null: no anchor
        std::uint16_t level; // for the operations that take one
        const char* expected;
    };
    const Case cases[] = {
        {"appendAtEnd", Add::Append, nullptr, 2, "a1 b2 c2 d3 e1 X2n"},
        {"prependAtStart", Add::Prepend, nullptr, 1, "X1n a1 b2 c2 d3 e1"},
        {"insertBefore", Add::InsertBefore, "c", 3, "a1 b2 X3n c2 d3 e1"},
        {"insertBeforeHead", Add::InsertBefore, "a", 1, "X1n a1 b2 c2 d3 e1"},
        {"insertBeforeNullPrepends", Add::InsertBefore, nullptr, 1, "X1n a1 b2 c2 d3 e1"},
        {"insertAfter", Add::InsertAfter, "d", 2, "a1 b2 c2 d3 X2n e1"},
        {"insertAfterTail", Add::InsertAfter, "e", 2, "a1 b2 c2 d3 e1 X2n"},
        {"insertAfterNullAppends", Add::InsertAfter, nullptr, 1, "a1 b2 c2 d3 e1 X1n"},
        {"firstChild", Add::AddFirstChild, "a", 0, "a1 X2n b2 c2 d3 e1"},
        {"firstChildOfLeaf", Add::AddFirstChild, "d", 0, "a1 b2 c2 d3 X4n e1"},
        {"firstChildOfNullIsTopLevelAtEnd", Add::AddFirstChild, nullptr, 0, "a1 b2 c2 d3 e1 X1n"},
        {"lastChild", Add::AddLastChild, "a", 0, "a1 b2 c2 d3 X2n e1"},
        {"lastChildAfterGrandchildren", Add::AddLastChild, "c", 0, "a1 b2 c2 d3 X3n e1"},
        {"lastChildOfNull", Add::AddLastChild, nullptr, 0, "a1 b2 c2 d3 e1 X1n"},
        {"left", Add::InsertLeft, "c", 0, "a1 b2 X2n c2 d3 e1"},
        {"leftOfNullPrepends", Add::InsertLeft, nullptr, 0, "X1n a1 b2 c2 d3 e1"},
        {"rightOfLeaf", Add::InsertRight, "b", 0, "a1 b2 X2n c2 d3 e1"},
        {"rightSkipsSubtree", Add::InsertRight, "c", 0, "a1 b2 c2 d3 X2n e1"},
        {"rightOfNullAppends", Add::InsertRight, nullptr, 0, "a1 b2 c2 d3 e1 X1n"},
        {"above", Add::InsertAbove, "c", 0, "a1 b2 X2n c3 d4 e1"},
        {"aboveTopLevel", Add::InsertAbove, "a", 0, "X1n a2 b3 c3 d4 e1"},
        {"aboveNullPrepends", Add::InsertAbove, nullptr, 0, "X1n a1 b2 c2 d3 e1"},
        {"belowAdoptsAllChildren", Add::InsertBelow, "a", 0, "a1 X2n b3 c3 d4 e1"},
        {"belowLeaf", Add::InsertBelow, "d", 0, "a1 b2 c2 d3 X4n e1"},
        {"belowNullAppends", Add::InsertBelow, nullptr, 0, "a1 b2 c2 d3 e1 X1n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = MakeTree({1, 2, 2, 3, 1});
        WDiagElement* box = NewBox("X");
        WTreeNode* added = ApplyAdd(*tree, c.op, FindOrNull(*tree, c.anchor), box, c.level);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->object, box);
        EXPECT_EQ(Outline(*tree), c.expected);
        EXPECT_EQ(tree->count(), 6u);
        EXPECT_EQ(tree->newCount(), 1u);
        ExpectSound(*tree);
    }
}

TEST(WObNTreeAdd, EveryAddIntoAnEmptyChartGivesOneTopLevelBox)
{
    for (Add op : kAllAdds) {
        SCOPED_TRACE(static_cast<int>(op));
        WObNTree tree(10);
        WTreeNode* added = ApplyAdd(tree, op, nullptr, NewBox("X"), 1);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(Outline(tree), "X1n");
        EXPECT_EQ(tree.head(), added);
        EXPECT_EQ(tree.tail(), added);
        ExpectSound(tree);
    }
}

TEST(WObNTreeAdd, RefusesBadLevelsAndDeletedAnchorsAndLeavesTheBoxToTheCaller)
{
    struct Case {
        const char* name;
        Add op;
        std::uint16_t level;
    };
    const Case zeroLevel[] = {{"appendLevel0", Add::Append, 0},
                              {"prependLevel0", Add::Prepend, 0},
                              {"insertBeforeLevel0", Add::InsertBefore, 0},
                              {"insertAfterLevel0", Add::InsertAfter, 0}};
    for (const Case& c : zeroLevel) {
        SCOPED_TRACE(c.name);
        auto tree = MakeTree({1, 2});
        auto box = std::make_unique<WDiagElement>();
        EXPECT_EQ(ApplyAdd(*tree, c.op, Find(*tree, "b"), box.get(), c.level), nullptr);
        EXPECT_EQ(Outline(*tree), "a1 b2");
    }
    for (Add op : kAllAdds) {
        if (op == Add::Append || op == Add::Prepend)
            continue; // no anchor
        SCOPED_TRACE(static_cast<int>(op));
        auto tree = MakeTree({1, 2, 3});
        tree->deleteNode(Find(*tree, "b"));
        auto box = std::make_unique<WDiagElement>();
        EXPECT_EQ(ApplyAdd(*tree, op, Find(*tree, "b"), box.get(), 2), nullptr);
        EXPECT_EQ(Outline(*tree), "a1 b2x c2");
        ExpectSound(*tree);
    }
}

TEST(WObNTreeAdd, RefusesToPushALevelPastTheSixteenBitLimit)
{
    // A chain a1 b2 ... down to the deepest level a node (and a file) can hold.
    std::vector<std::uint16_t> levels;
    for (unsigned level = 1; level <= WObNTree::MAX_LEVEL; ++level)
        levels.push_back(static_cast<std::uint16_t>(level));
    auto tree = MakeTree(levels);
    WTreeNode* top = tree->head();
    WTreeNode* deepest = tree->tail();
    struct Case {
        const char* name;
        Add op;
        WTreeNode* anchor;
        bool accepted;
    };
    const Case cases[] = {
        {"aboveTopWouldDeepenTheDeepest", Add::InsertAbove, top, false},
        {"belowTopWouldDeepenTheDeepest", Add::InsertBelow, top, false},
        {"childOfDeepest", Add::AddFirstChild, deepest, false},
        {"lastChildOfDeepest", Add::AddLastChild, deepest, false},
        {"belowDeepest", Add::InsertBelow, deepest, false},
        {"siblingOfDeepest", Add::InsertRight, deepest, true},
        {"childOfSecondDeepest", Add::AddFirstChild, deepest->prev, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = std::make_unique<WDiagElement>();
        WTreeNode* added = ApplyAdd(*tree, c.op, c.anchor, box.get(), 0);
        EXPECT_EQ(added != nullptr, c.accepted);
        if (added) {
            EXPECT_EQ(added->level, WObNTree::MAX_LEVEL);
            box.release();
            tree->deleteNode(added);
            tree->purge();
        }
        EXPECT_EQ(top->level, 1);
        EXPECT_EQ(deepest->level, WObNTree::MAX_LEVEL);
        EXPECT_EQ(tree->count(), WObNTree::MAX_LEVEL);
    }
}

TEST(WObNTreeAdd, AddingAChildExpandsAndInsertBelowCarriesTheCollapse)
{
    struct Case {
        const char* name;
        Add op;
        const char* expected;
        std::uint32_t collapsed;
    };
    const Case cases[] = {
        {"firstChildExpands", Add::AddFirstChild, "a1 b2 X3n c3 d1", 0},
        {"lastChildExpands", Add::AddLastChild, "a1 b2 c3 X3n d1", 0},
        {"belowTakesOverTheCollapse", Add::InsertBelow, "a1 b2 X3n+ c4h d1", 1},
        {"aboveKeepsTheCollapse", Add::InsertAbove, "a1 X2n b3+ c4h d1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = MakeTree({1, 2, 3, 1});
        tree->collapse(Find(*tree, "b"));
        ASSERT_EQ(Outline(*tree), "a1 b2+ c3h d1");
        ApplyAdd(*tree, c.op, Find(*tree, "b"), NewBox("X"), 0);
        EXPECT_EQ(Outline(*tree), c.expected);
        EXPECT_EQ(tree->collapsedCount(), c.collapsed);
        ExpectSound(*tree);
    }
}

TEST(WObNTreeDelete, LiftsSubordinatesAndRestoresExactlyInEitherOrder)
{
    struct Case {
        const char* name;
        std::vector<const char*> deletions;
        const char* afterDelete;
    };
    const char* original = "a1 b2 c3 d3 e2 f1";
    const Case cases[] = {
        {"leaf", {"c"}, "a1 b2 c3x d3 e2 f1"},
        {"withChildren", {"b"}, "a1 b2x c2 d2 e2 f1"},
        {"topLevel", {"a"}, "a1x b1 c2 d2 e1 f1"},
        {"parentThenChild", {"b", "c"}, "a1 b2x c2x d2 e2 f1"},
        {"childThenParent", {"c", "b"}, "a1 b2x c2x d2 e2 f1"},
        {"threeNested", {"a", "b", "c"}, "a1x b1x c1x d1 e1 f1"},
        {"twiceIsOnce", {"b", "b"}, "a1 b2x c2 d2 e2 f1"},
    };
    for (bool restoreAll : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (restoreAll ? " restoreAll" : " restoreNode backwards"));
            auto tree = MakeTree({1, 2, 3, 3, 2, 1});
            std::vector<WTreeNode*> deleted;
            for (const char* name : c.deletions) {
                WTreeNode* node = Find(*tree, name);
                tree->deleteNode(node);
                if (deleted.empty() || deleted.back() != node)
                    deleted.push_back(node);
            }
            EXPECT_EQ(Outline(*tree), c.afterDelete);
            EXPECT_EQ(tree->deletedCount(), deleted.size());
            EXPECT_EQ(tree->count(), 6 - deleted.size());
            ExpectSound(*tree);
            if (restoreAll) {
                tree->restoreAll();
            } else {
                for (auto it = deleted.rbegin(); it != deleted.rend(); ++it)
                    tree->restoreNode(*it);
            }
            EXPECT_EQ(Outline(*tree), original);
            EXPECT_EQ(tree->deletedCount(), 0u);
            ExpectSound(*tree);
            tree->restoreNode(Find(*tree, "b")); // live: nothing happens
            EXPECT_EQ(Outline(*tree), original);
        }
    }
}

TEST(WObNTreeDelete, DeletionExpandsTheBoxAndDropsItsMarks)
{
    auto tree = MakeTree({1, 2, 3, 3, 2, 1});
    WTreeNode* b = Find(*tree, "b");
    tree->setSelected(b, true);
    tree->collapse(b);
    tree->insertRight(b, NewBox("X"));
    ASSERT_EQ(Outline(*tree), "a1 b2+* c3h d3h X2n e2 f1");
    tree->deleteNode(b);
    tree->deleteNode(Find(*tree, "X"));
    EXPECT_EQ(Outline(*tree), "a1 b2x c2 d2 X2x e2 f1");
    EXPECT_EQ(tree->selectedCount(), 0u);
    EXPECT_EQ(tree->collapsedCount(), 0u);
    EXPECT_EQ(tree->newCount(), 0u);
    EXPECT_EQ(b->liftCount, 2u);
    ExpectSound(*tree);
}

TEST(WObNTreeDelete, DeleteSelectedAndRemoveNewUndoTheirEdits)
{
    auto tree = MakeTree({1, 2, 3, 3, 2, 1});
    tree->setSelected(Find(*tree, "b"), true);
    tree->setSelected(Find(*tree, "d"), true);
    tree->deleteSelected();
    EXPECT_EQ(Outline(*tree), "a1 b2x c2 d2x e2 f1");
    EXPECT_EQ(tree->selectedCount(), 0u);
    tree->restoreAll();
    EXPECT_EQ(Outline(*tree), "a1 b2 c3 d3 e2 f1");

    struct Case {
        const char* name;
        Add op;
        const char* anchor;
        const char* afterRemoveNew;
    };
    const Case cases[] = {
        {"below", Add::InsertBelow, "b", "a1 b2 X3x c3 d3 e2 f1"},
        {"above", Add::InsertAbove, "a", "X1x a1 b2 c3 d3 e2 f1"},
        {"lastChild", Add::AddLastChild, "e", "a1 b2 c3 d3 e2 X3x f1"},
        {"right", Add::InsertRight, "a", "a1 b2 c3 d3 e2 X1x f1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto edited = MakeTree({1, 2, 3, 3, 2, 1});
        ApplyAdd(*edited, c.op, Find(*edited, c.anchor), NewBox("X"), 0);
        edited->removeNew();
        EXPECT_EQ(Outline(*edited), c.afterRemoveNew);
        EXPECT_EQ(edited->newCount(), 0u);
        ExpectSound(*edited);
        edited->purge();
        EXPECT_EQ(Outline(*edited), "a1 b2 c3 d3 e2 f1");
        EXPECT_EQ(edited->deletedCount(), 0u);
        ExpectSound(*edited);
    }
}

TEST(WObNTreeDelete, PurgeRemovesDeletedBoxesAndKeepsTheFocusRange)
{
    // Focus b (range b c d); d ends the range, a precedes it outside.
    auto tree = MakeTree({1, 2, 3, 3, 2, 1});
    tree->focusOn(Find(*tree, "b"));
    tree->deleteNode(Find(*tree, "d"));
    tree->purge();
    EXPECT_EQ(RawWalk(tree->focusFirst()), "b c");
    EXPECT_EQ(NameOf(tree->focusLast()), "c");
    ExpectSound(*tree);
    tree->unfocus();
    EXPECT_EQ(Outline(*tree), "a1 b2 c3 e2 f1");

    // A deleted outer predecessor goes too: the focus root becomes the head.
    auto outer = MakeTree({1, 2, 3, 2, 1});
    outer->deleteNode(Find(*outer, "a"));
    outer->focusOn(Find(*outer, "b"));
    outer->purge();
    EXPECT_EQ(outer->head(), outer->focusFirst());
    ExpectSound(*outer);
    outer->unfocus();
    EXPECT_EQ(Outline(*outer), "b1 c2 d1 e1");
    ExpectSound(*outer);
}

TEST(WObNTreeCollapse, HidesAndShowsSubtrees)
{
    struct Case {
        const char* name;
        std::function<void(WObNTree&)> edit;
        const char* expected;
        std::uint32_t collapsed;
        std::uint32_t selected;
    };
    const auto at = [](WObNTree& t, const char* name) { return Find(t, name); };
    const Case cases[] = {
        {"collapseDropsSelectionInside",
         [&](WObNTree& t) {
             t.setSelected(at(t, "c"), true);
             t.setSelected(at(t, "f"), true);
             t.collapse(at(t, "b"));
         },
         "a1 b2+ c3h d4h e3h f2*", 1, 1},
        {"collapseTwiceIsOnce",
         [&](WObNTree& t) {
             t.collapse(at(t, "b"));
             t.collapse(at(t, "b"));
         },
         "a1 b2+ c3h d4h e3h f2", 1, 0},
        {"expandLeavesInnerCollapseHidden",
         [&](WObNTree& t) {
             t.collapse(at(t, "c"));
             t.collapse(at(t, "b"));
             t.expand(at(t, "b"));
         },
         "a1 b2 c3+ d4h e3 f2", 1, 0},
        {"hideSelfAlsoWhenCollapsed",
         [&](WObNTree& t) {
             t.setSelected(at(t, "b"), true);
             t.collapse(at(t, "b"));
             t.collapse(at(t, "b"), true);
         },
         "a1 b2+h c3h d4h e3h f2", 1, 0},
        {"expandDoesNotShowAHiddenSelf",
         [&](WObNTree& t) {
             t.collapse(at(t, "b"), true);
             t.expand(at(t, "b"));
         },
         "a1 b2h c3 d4 e3 f2", 0, 0},
        {"expandAllShowsEverything",
         [&](WObNTree& t) {
             t.collapse(at(t, "c"));
             t.collapse(at(t, "b"), true);
             t.expandAll();
         },
         "a1 b2 c3 d4 e3 f2", 0, 0},
        {"expandSelected",
         [&](WObNTree& t) {
             t.collapse(at(t, "c"));
             t.collapse(at(t, "f"));
             t.setSelected(at(t, "c"), true);
             t.expandSelected();
         },
         "a1 b2 c3* d4 e3 f2+", 1, 1},
        {"selectingHiddenIsIgnored",
         [&](WObNTree& t) {
             t.collapse(at(t, "b"));
             t.setSelected(at(t, "d"), true);
         },
         "a1 b2+ c3h d4h e3h f2", 1, 0},
        {"expandingExpandedIsIgnored", [&](WObNTree& t) { t.expand(at(t, "b")); }, "a1 b2 c3 d4 e3 f2", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = MakeTree({1, 2, 3, 4, 3, 2});
        c.edit(*tree);
        EXPECT_EQ(Outline(*tree), c.expected);
        EXPECT_EQ(tree->collapsedCount(), c.collapsed);
        EXPECT_EQ(tree->selectedCount(), c.selected);
        ExpectSound(*tree);
    }
}

TEST(WObNTreeWalk, RelationsSkipDeletedAndHiddenNodes)
{
    // a1 b2 c3x d3 e2+ f3h g1: c deleted (a leaf, so nothing lifted), e collapsed over f.
    auto tree = MakeTree({1, 2, 3, 3, 2, 3, 1});
    tree->deleteNode(Find(*tree, "c"));
    tree->collapse(Find(*tree, "e"));
    ASSERT_EQ(Outline(*tree), "a1 b2 c3x d3 e2+ f3h g1");
    using Walk = std::function<WTreeNode*(const WTreeNode*)>;
    struct Case {
        const char* name;
        Walk walk;
        const char* from;
        const char* expected; // null: no such node
    };
    const Case cases[] = {
        {"parentOfDeep", WObNTree::parent, "d", "b"},
        {"parentOfChild", WObNTree::parent, "e", "a"},
        {"parentOfTop", WObNTree::parent, "g", nullptr},
        {"firstChildSkipsDeleted", WObNTree::firstChild, "b", "d"},
        {"firstChildHidden", WObNTree::firstChild, "e", nullptr},
        {"firstChildOfLeaf", WObNTree::firstChild, "d", nullptr},
        {"lastChild", WObNTree::lastChild, "a", "e"},
        {"lastChildOfLeaf", WObNTree::lastChild, "g", nullptr},
        {"nextSiblingPastSubtree", WObNTree::nextSibling, "b", "e"},
        {"nextSiblingEndsAtShallower", WObNTree::nextSibling, "e", nullptr},
        {"nextSiblingTop", WObNTree::nextSibling, "a", "g"},
        {"nextSiblingOfLastChild", WObNTree::nextSibling, "d", nullptr},
        {"prevSibling", WObNTree::prevSibling, "e", "b"},
        {"prevSiblingSkipsDeleted", WObNTree::prevSibling, "d", nullptr},
        {"prevSiblingTop", WObNTree::prevSibling, "g", "a"},
        {"nextVisibleSkipsDeleted", WObNTree::nextVisible, "b", "d"},
        {"nextVisibleSkipsHidden", WObNTree::nextVisible, "e", "g"},
        {"prevVisible", WObNTree::prevVisible, "d", "b"},
        {"nextLiveKeepsHidden", WObNTree::nextLive, "e", "f"},
        {"nextLiveSkipsDeleted", WObNTree::nextLive, "b", "d"},
        {"nextVisibleAtEnd", WObNTree::nextVisible, "g", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WTreeNode* found = c.walk(Find(*tree, c.from));
        if (c.expected) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(NameOf(found), c.expected);
        } else {
            EXPECT_EQ(found, nullptr);
        }
        EXPECT_EQ(c.walk(nullptr), nullptr);
    }
    EXPECT_EQ(WObNTree::subtreeEnd(Find(*tree, "b")), Find(*tree, "d"));
    EXPECT_EQ(WObNTree::subtreeEnd(Find(*tree, "g")), Find(*tree, "g"));
    EXPECT_EQ(WObNTree::subtreeEnd(nullptr), nullptr);
    EXPECT_EQ(tree->maxLevel(), 3);
}

TEST(WObNTreeWalk, FindsBoxesAndSelectionFromEitherEnd)
{
    auto tree = MakeTree({1, 2, 3, 2, 1});
    WTreeNode* b = Find(*tree, "b");
    WTreeNode* d = Find(*tree, "d");
    EXPECT_EQ(tree->firstSelected(), nullptr);
    EXPECT_EQ(tree->lastSelected(), nullptr);
    tree->setSelected(b, true);
    tree->setSelected(d, true);
    tree->setSelected(d, true);
    EXPECT_EQ(tree->selectedCount(), 2u);
    EXPECT_EQ(tree->firstSelected(), b);
    EXPECT_EQ(tree->lastSelected(), d);
    EXPECT_EQ(WObNTree::nextSelected(b), d);
    EXPECT_EQ(WObNTree::prevSelected(d), b);
    EXPECT_EQ(WObNTree::nextSelected(d), nullptr);

    EXPECT_EQ(tree->findByBox(d->object), d);
    EXPECT_EQ(tree->findByBox(b->object, nullptr, WalkDirection::Backward), b);
    EXPECT_EQ(tree->findByBox(b->object, b), b); // the start counts
    EXPECT_EQ(tree->findByBox(b->object, d), nullptr);
    EXPECT_EQ(tree->findByBox(b->object, d, WalkDirection::Backward), b);
    tree->collapse(b);
    EXPECT_EQ(tree->findByBox(Find(*tree, "c")->object), nullptr); // hidden
    tree->clearSelection();
    EXPECT_EQ(tree->selectedCount(), 0u);
    EXPECT_EQ(Outline(*tree), "a1 b2+ c3h d2 e1");
}

TEST(WObNTreeFocus, EditsAroundTheFocusRangeKeepTheWholeListConsistent)
{
    // a1 b2 c3 d2 e1. Each row focuses one box, edits, and states the view's raw walk while focused
    // and the whole list afterwards.
    struct Case {
        const char* name;
        const char* focus;
        std::function<void(WObNTree&)> edit;
        const char* focusRoot; // null: the focus has ended
        const char* view;
        const char* whole;
    };
    const auto at = [](WObNTree& t, const char* name) { return Find(t, name); };
    const auto box = [] { return NewBox("X"); };
    const Case cases[] = {
        {"appendEndsTheRange", "b", [&](WObNTree& t) { t.append(box(), 3); }, "b", "b c X",
         "a1 b2 c3 X3n d2 e1"},
        {"appendAtTheEndOfTheChart", "e", [&](WObNTree& t) { t.append(box(), 2); }, "e", "e X",
         "a1 b2 c3 d2 e1 X2n"},
        {"prependStartsTheRange", "b", [&](WObNTree& t) { t.prepend(box(), 2); }, "X", "X b c",
         "a1 X2n b2 c3 d2 e1"},
        {"prependAtTheHead", "a", [&](WObNTree& t) { t.prepend(box(), 1); }, "X", "X a b c d",
         "X1n a1 b2 c3 d2 e1"},
        {"insertBeforeRootPrepends", "b", [&](WObNTree& t) { t.insertBefore(at(t, "b"), box(), 2); }, "X",
         "X b c", "a1 X2n b2 c3 d2 e1"},
        {"insertAfterLastAppends", "b", [&](WObNTree& t) { t.insertAfter(at(t, "c"), box(), 2); }, "b",
         "b c X", "a1 b2 c3 X2n d2 e1"},
        {"aboveRootStartsTheRange", "b", [&](WObNTree& t) { t.insertAbove(at(t, "b"), box()); }, "X", "X b c",
         "a1 X2n b3 c4 d2 e1"},
        {"leftOfRootFocusesTheParent", "b", [&](WObNTree& t) { t.insertLeft(at(t, "b"), box()); }, "a",
         "a X b c d", "a1 X2n b2 c3 d2 e1"},
        {"rightOfRootFocusesTheParent", "b", [&](WObNTree& t) { t.insertRight(at(t, "b"), box()); }, "a",
         "a b c X d", "a1 b2 c3 X2n d2 e1"},
        {"leftOfTopLevelRootEndsTheFocus", "a", [&](WObNTree& t) { t.insertLeft(at(t, "a"), box()); },
         nullptr, "X a b c d e", "X1n a1 b2 c3 d2 e1"},
        {"lastChildOfRoot", "b", [&](WObNTree& t) { t.addLastChild(at(t, "b"), box()); }, "b", "b c X",
         "a1 b2 c3 X3n d2 e1"},
        {"deleteRootFocusesTheParent", "b", [&](WObNTree& t) { t.deleteNode(at(t, "b")); }, "a", "a b c d",
         "a1 b2x c2 d2 e1"},
        {"deleteTopLevelRootEndsTheFocus", "a", [&](WObNTree& t) { t.deleteNode(at(t, "a")); }, nullptr,
         "a b c d e", "a1x b1 c2 d1 e1"},
        {"hideRootFocusesTheParent", "c", [&](WObNTree& t) { t.collapse(at(t, "c"), true); }, "b", "b c",
         "a1 b2 c3+h d2 e1"},
        {"removeNewOfTheRootRefocuses", "b",
         [&](WObNTree& t) {
             t.prepend(box(), 2);
             t.removeNew();
         },
         "a", "a X b c d", "a1 X2x b2 c3 d2 e1"},
        {"refocusInsideTheBracket", "b",
         [&](WObNTree& t) {
             WObNTree::WholeListAccess whole(t);
             t.focusOn(at(t, "d"));
         },
         "d", "d", "a1 b2 c3 d2 e1"},
        {"unfocusInsideTheBracket", "b",
         [&](WObNTree& t) {
             WObNTree::WholeListAccess whole(t);
             t.unfocus();
         },
         nullptr, "a b c d e", "a1 b2 c3 d2 e1"},
        {"swapAtTheRangeEnds", "a", [&](WObNTree& t) { t.swapSubtrees(at(t, "b"), at(t, "d")); }, "a",
         "a d b c", "a1 d2 b2 c3 e1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = MakeTree({1, 2, 3, 2, 1});
        tree->focusOn(Find(*tree, c.focus));
        c.edit(*tree);
        ExpectSound(*tree);
        if (c.focusRoot) {
            ASSERT_TRUE(tree->isFocused());
            EXPECT_EQ(NameOf(tree->focusFirst()), c.focusRoot);
            EXPECT_EQ(RawWalk(tree->focusFirst()), c.view);
        } else {
            EXPECT_FALSE(tree->isFocused());
            EXPECT_EQ(RawWalk(tree->head()), c.view);
        }
        EXPECT_EQ(Outline(*tree), c.whole); // read through the whole-list bracket
        ExpectSound(*tree);
        tree->unfocus();
        EXPECT_EQ(Outline(*tree), c.whole);
        ExpectSound(*tree);
    }
}

TEST(WObNTreeFocus, WalksSeeTheRangeAndTheBracketSeesTheChart)
{
    auto tree = MakeTree({1, 2, 3, 2, 1});
    WTreeNode* a = Find(*tree, "a");
    WTreeNode* b = Find(*tree, "b");
    WTreeNode* c = Find(*tree, "c");
    WTreeNode* d = Find(*tree, "d");
    tree->setSelected(a, true);
    tree->focusOn(d);
    EXPECT_EQ(tree->firstVisible(), d);
    EXPECT_EQ(tree->lastVisible(), d);
    EXPECT_EQ(WObNTree::parent(d), nullptr); // the cut hides a
    EXPECT_EQ(tree->firstSelected(), nullptr);
    EXPECT_EQ(tree->maxLevel(), 3); // c lies outside the range
    EXPECT_EQ(tree->head(), a);
    EXPECT_EQ(c->next, d); // the outer neighbours keep their links into the range
    {
        WObNTree::WholeListAccess outer(*tree);
        WObNTree::WholeListAccess inner(*tree);
        EXPECT_EQ(tree->firstVisible(), a);
        EXPECT_EQ(tree->firstSelected(), a);
        EXPECT_EQ(WObNTree::parent(d), a);
        EXPECT_EQ(RawWalk(tree->head()), "a b c d e");
    }
    EXPECT_EQ(RawWalk(tree->focusFirst()), "d");
    EXPECT_EQ(d->prev, nullptr);
    tree->focusOn(b); // replaces the earlier focus
    EXPECT_EQ(RawWalk(tree->focusFirst()), "b c");
    tree->clearSelection(); // reaches a, outside the range
    EXPECT_EQ(tree->selectedCount(), 0u);
    tree->focusOn(nullptr);
    EXPECT_FALSE(tree->isFocused());
    EXPECT_EQ(RawWalk(tree->head()), "a b c d e");
    ExpectSound(*tree);
}

TEST(WObNTreeSwap, ExchangesDisjointSubtrees)
{
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        bool swapped;
        const char* expected;
    };
    const char* original = "a1 b2 c3 d2 e3 f2 g1";
    const Case cases[] = {
        {"adjacentSiblings", "b", "d", true, "a1 d2 e3 b2 c3 f2 g1"},
        {"argumentsInEitherOrder", "d", "b", true, "a1 d2 e3 b2 c3 f2 g1"},
        {"withRunBetween", "b", "f", true, "a1 f2 d2 e3 b2 c3 g1"},
        {"listEnds", "a", "g", true, "g1 a1 b2 c3 d2 e3 f2"},
        {"differentParentsKeepLevels", "c", "e", true, "a1 b2 e3 d2 c3 f2 g1"},
        {"overlapRefused", "a", "c", false, original},
        {"overlapRefusedReversed", "e", "d", false, original},
        {"sameNodeRefused", "b", "b", false, original},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = MakeTree({1, 2, 3, 2, 3, 2, 1});
        EXPECT_EQ(tree->swapSubtrees(Find(*tree, c.a), Find(*tree, c.b)), c.swapped);
        EXPECT_EQ(Outline(*tree), c.expected);
        ExpectSound(*tree);
    }
    auto tree = MakeTree({1, 2, 3, 2, 3, 2, 1});
    EXPECT_FALSE(tree->swapSubtrees(nullptr, tree->head()));
    tree->focusOn(Find(*tree, "b"));
    EXPECT_FALSE(tree->swapSubtrees(Find(*tree, "c"), Find(*tree, "g"))); // g lies outside the range
    EXPECT_EQ(Outline(*tree), original);
}

TEST(WObNTreeCounts, HugeChartsNeitherWrapCountsNorLoseLifts)
{
    // 70,000 boxes under one top box: more than 16 bits can count.
    constexpr std::uint32_t kBoxes = 70000;
    std::vector<std::uint16_t> levels(kBoxes, 2);
    levels[0] = 1;
    auto tree = MakeTree(levels, 10);
    for (WTreeNode* p = tree->head(); p; p = p->next)
        tree->setSelected(p, true);
    EXPECT_EQ(tree->selectedCount(), kBoxes);
    EXPECT_NE(tree->firstSelected(), nullptr);
    WTreeNode* top = tree->head();
    tree->deleteNode(top);
    EXPECT_EQ(top->liftCount, kBoxes - 1);
    EXPECT_EQ(tree->count(), kBoxes - 1);
    EXPECT_EQ(tree->selectedCount(), kBoxes - 1);
    tree->restoreNode(top);
    EXPECT_EQ(tree->maxLevel(), 2);
    EXPECT_EQ(tree->tail()->level, 2);
    tree->collapse(top);
    EXPECT_EQ(tree->selectedCount(), 0u);
    EXPECT_EQ(tree->firstSelected(), nullptr);
    ExpectSound(*tree);
}

TEST(WObNTreeClear, DiscardsBoxesWithoutTouchingLayoutsWhilePurgeReleasesThem)
{
    WLayout layout;
    auto tree = MakeTree({1, 2, 2});
    for (WTreeNode* p = tree->head(); p; p = p->next)
        p->object->setLayout(&layout);
    ASSERT_EQ(layout.m_useCount, 3u);
    tree->deleteNode(Find(*tree, "c"));
    tree->purge();
    EXPECT_EQ(layout.m_useCount, 2u);
    tree->focusOn(Find(*tree, "b"));
    tree->clear();
    EXPECT_EQ(layout.m_useCount, 2u); // the chart's layouts go with it
    EXPECT_EQ(tree->head(), nullptr);
    EXPECT_EQ(tree->tail(), nullptr);
    EXPECT_FALSE(tree->isFocused());
    EXPECT_EQ(tree->count(), 0u);
    ExpectSound(*tree);
    tree->append(NewBox("X"), 1); // the pool still serves
    EXPECT_EQ(Outline(*tree), "X1n");
    ExpectSound(*tree);
}

// A plain reference for the edit rules: the whole chart as a vector of (id, level, flags, lift), the
// focus as the ids of its two ends. Positions are vector indices; `whole` stands for the whole-list
// bracket, inside which sub-tree runs are not cut at the end of the focused range.
class ReferenceTree {
public:
    struct Node {
        int id;
        std::uint16_t level;
        std::uint16_t flags;
        std::uint32_t lift;
        bool operator==(const Node&) const = default;
    };
    std::vector<Node> nodes;
    int focusFirst = -1; // ids; -1 when nothing is focused
    int focusLast = -1;

    int indexOf(int id) const
    {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].id == id)
                return static_cast<int>(i);
        }
        return -1;
    }
    bool focused() const { return focusFirst >= 0; }
    int viewBegin() const { return focused() && !m_whole ? indexOf(focusFirst) : 0; }
    int viewEnd() const
    {
        return focused() && !m_whole ? indexOf(focusLast) : static_cast<int>(nodes.size()) - 1;
    }
    bool visible(int i) const { return !(nodes[i].flags & (NF_DELETED | NF_HIDDEN)); }
    bool live(int i) const { return !(nodes[i].flags & NF_DELETED); }
    int subEnd(int i) const
    {
        int end = i;
        while (end + 1 <= viewEnd() && nodes[end + 1].level > nodes[i].level)
            ++end;
        return end;
    }
    int parentOf(int i) const
    {
        for (int j = i - 1; j >= viewBegin(); --j) {
            if (visible(j) && nodes[j].level < nodes[i].level)
                return j;
        }
        return -1;
    }
    void setFocus(int i)
    {
        if (i < 0) {
            focusFirst = focusLast = -1;
            return;
        }
        const bool whole = m_whole;
        m_whole = true;
        focusFirst = nodes[i].id;
        focusLast = nodes[subEnd(i)].id;
        m_whole = whole;
    }
    void refocusOnParent()
    {
        const int root = indexOf(focusFirst);
        focusFirst = focusLast = -1;
        setFocus(parentOf(root));
    }

    void insertAt(int pos, int id, std::uint16_t level)
    {
        const bool startsRange = focused() && !m_whole && pos == viewBegin();
        const bool endsRange = focused() && !m_whole && pos == viewEnd() + 1;
        nodes.insert(nodes.begin() + pos, Node{id, level, NF_NEW, 0});
        if (startsRange)
            focusFirst = id;
        if (endsRange)
            focusLast = id;
    }
    void add(Add op, int anchorId, int id, std::uint16_t level)
    {
        const int i = indexOf(anchorId);
        if (i < 0 || op == Add::Append || op == Add::Prepend) {
            const bool atStart = op == Add::Prepend || op == Add::InsertBefore || op == Add::InsertLeft ||
                                 op == Add::InsertAbove;
            const bool levelGiven =
                op == Add::Append || op == Add::Prepend || op == Add::InsertBefore || op == Add::InsertAfter;
            insertAt(atStart ? viewBegin() : viewEnd() + 1, id, levelGiven ? level : 1);
            return;
        }
        const std::uint16_t own = nodes[i].level;
        const auto deeper = static_cast<std::uint16_t>(own + 1);
        switch (op) {
        case Add::Append:
        case Add::Prepend:
            break;
        case Add::InsertBefore:
            insertAt(i, id, level);
            break;
        case Add::InsertAfter:
            insertAt(i + 1, id, level);
            break;
        case Add::AddFirstChild:
            expand(i);
            insertAt(i + 1, id, deeper);
            break;
        case Add::AddLastChild:
            expand(i);
            insertAt(subEnd(i) + 1, id, deeper);
            break;
        case Add::InsertLeft:
            if (nodes[i].id == focusFirst)
                refocusOnParent();
            insertAt(i, id, own);
            break;
        case Add::InsertRight:
            if (nodes[i].id == focusFirst)
                refocusOnParent();
            insertAt(subEnd(i) + 1, id, own);
            break;
        case Add::InsertAbove: {
            const int end = subEnd(i);
            for (int k = i; k <= end; ++k)
                ++nodes[k].level;
            insertAt(i, id, own);
            break;
        }
        case Add::InsertBelow: {
            const int end = subEnd(i);
            for (int k = i + 1; k <= end; ++k)
                ++nodes[k].level;
            insertAt(i + 1, id, deeper);
            if (nodes[i].flags & NF_COLLAPSED) {
                nodes[i].flags &= ~NF_COLLAPSED;
                nodes[i + 1].flags |= NF_COLLAPSED;
            }
            break;
        }
        }
    }
    void deleteAt(int i)
    {
        if (!live(i))
            return;
        if (nodes[i].id == focusFirst)
            refocusOnParent();
        expand(i);
        const int end = subEnd(i);
        for (int k = i + 1; k <= end; ++k)
            --nodes[k].level;
        nodes[i].lift = static_cast<std::uint32_t>(end - i);
        nodes[i].flags = NF_DELETED;
    }
    void restoreAt(int i)
    {
        if (live(i))
            return;
        nodes[i].flags &= ~NF_DELETED;
        for (std::uint32_t k = 1; k <= nodes[i].lift; ++k)
            ++nodes[i + k].level;
        nodes[i].lift = 0;
    }
    void hide(int i) { nodes[i].flags = (nodes[i].flags | NF_HIDDEN) & ~NF_SELECTED; }
    void collapse(int i, bool hideSelf)
    {
        if (!live(i))
            return;
        if (hideSelf) {
            if (nodes[i].id == focusFirst)
                refocusOnParent();
            hide(i);
        }
        if (nodes[i].flags & NF_COLLAPSED)
            return;
        nodes[i].flags |= NF_COLLAPSED;
        const int end = subEnd(i);
        for (int k = i + 1; k <= end; ++k)
            hide(k);
    }
    void expand(int i)
    {
        if (!(nodes[i].flags & NF_COLLAPSED))
            return;
        nodes[i].flags &= ~NF_COLLAPSED;
        const int end = subEnd(i);
        for (int k = i + 1; k <= end;) {
            nodes[k].flags &= ~NF_HIDDEN;
            k = (nodes[k].flags & NF_COLLAPSED) ? subEnd(k) + 1 : k + 1;
        }
    }
    void select(int i, bool on)
    {
        if (on && !visible(i))
            return;
        nodes[i].flags = on ? (nodes[i].flags | NF_SELECTED) : (nodes[i].flags & ~NF_SELECTED);
    }
    void forSelectedInView(const std::function<void(int)>& action)
    {
        for (int k = viewBegin(); k <= viewEnd(); ++k) {
            if (nodes[k].flags & NF_SELECTED)
                action(k);
        }
    }
    // Runs an operation over the whole list, as the tree's bracket does.
    void overWhole(const std::function<void(int)>& action)
    {
        m_whole = true;
        for (int k = 0; k < static_cast<int>(nodes.size()); ++k)
            action(k);
        m_whole = false;
    }
    void purge()
    {
        std::vector<Node> kept;
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const int id = nodes[k].id;
            if (!(nodes[k].flags & NF_DELETED)) {
                kept.push_back(nodes[k]);
                continue;
            }
            if (id == focusFirst && id == focusLast)
                focusFirst = focusLast = -1;
            else if (id == focusFirst)
                focusFirst = nodes[k + 1].id;
            else if (id == focusLast)
                focusLast = kept.back().id;
        }
        nodes = std::move(kept);
    }
    bool swap(int a, int b)
    {
        if (a == b)
            return false;
        const int first = std::min(a, b), second = std::max(a, b);
        const int firstEnd = subEnd(first);
        if (second <= firstEnd)
            return false;
        const int secondEnd = subEnd(second);
        const int begin = viewBegin(), end = viewEnd();
        std::vector<Node> moved(nodes.begin(), nodes.begin() + first);
        moved.insert(moved.end(), nodes.begin() + second, nodes.begin() + secondEnd + 1);
        moved.insert(moved.end(), nodes.begin() + firstEnd + 1, nodes.begin() + second);
        moved.insert(moved.end(), nodes.begin() + first, nodes.begin() + firstEnd + 1);
        moved.insert(moved.end(), nodes.begin() + secondEnd + 1, nodes.end());
        nodes = std::move(moved);
        if (focused()) {
            focusFirst = nodes[begin].id;
            focusLast = nodes[end].id;
        }
        return true;
    }

private:
    bool m_whole = false;
};

int IdOf(const WTreeNode* node)
{
    return std::stoi(NameOf(node));
}

// The tree's whole list and focus in the reference's terms.
void ExpectSameAsReference(WObNTree& tree, const ReferenceTree& reference)
{
    std::vector<ReferenceTree::Node> actual;
    for (const WTreeNode* p : AllNodes(tree))
        actual.push_back({IdOf(p), p->level, p->flags, (p->flags & NF_DELETED) ? p->liftCount : 0});
    ASSERT_EQ(actual.size(), reference.nodes.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i], reference.nodes[i])
            << "at " << i << ": id " << actual[i].id << " level " << actual[i].level << " flags "
            << actual[i].flags << ", expected id " << reference.nodes[i].id << " level "
            << reference.nodes[i].level << " flags " << reference.nodes[i].flags;
    }
    ASSERT_EQ(tree.isFocused(), reference.focused());
    if (reference.focused()) {
        EXPECT_EQ(IdOf(tree.focusFirst()), reference.focusFirst);
        EXPECT_EQ(IdOf(tree.focusLast()), reference.focusLast);
    }
}

// Nodes of the current view that pass keep, in order.
std::vector<WTreeNode*> ViewNodes(const WObNTree& tree, bool (*keep)(const WTreeNode*))
{
    std::vector<WTreeNode*> nodes;
    for (WTreeNode* p = tree.isFocused() ? tree.focusFirst() : tree.head(); p; p = p->next) {
        if (keep(p))
            nodes.push_back(p);
    }
    return nodes;
}

// A long random edit session, used the way the document uses the tree (every insertion first purges
// and commits the previous step), checked against the reference after every step.
TEST(WObNTreeRandomEdits, MatchReferenceAndKeepInvariants)
{
    for (unsigned seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&](std::size_t size) {
            return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
        };
        WObNTree tree(3); // a small block size exercises the pool's growth
        ReferenceTree reference;
        int nextId = 0;
        for (int stepNo = 0; stepNo < 1500; ++stepNo) {
            SCOPED_TRACE("step " + std::to_string(stepNo));
            const std::vector<WTreeNode*> visible = ViewNodes(tree, WObNTree::isVisible);
            WTreeNode* any = visible.empty() ? nullptr : visible[pick(visible.size())];
            const int anyIndex = any ? reference.indexOf(IdOf(any)) : -1;
            // Grow while small, shrink when large.
            const int roll = static_cast<int>(pick(100)) - (tree.count() > 60 ? 15 : 0);
            std::string what = "roll " + std::to_string(roll) + " on " + (any ? NameOf(any) : "none");
            if (roll >= 55 || !any) {
                tree.purge();
                tree.commitNew();
                reference.purge();
                reference.overWhole([&](int k) { reference.nodes[k].flags &= ~NF_NEW; });
                const std::vector<WTreeNode*> shown = ViewNodes(tree, WObNTree::isVisible);
                WTreeNode* anchor = shown.empty() ? nullptr : shown[pick(shown.size())];
                const Add op = kAllAdds[pick(std::size(kAllAdds))];
                // Levels that keep the pre-order rule: a sibling of the node next to the new one, or any
                // level up to one deeper than the tail when nothing follows.
                WTreeNode* first = tree.isFocused() ? tree.focusFirst() : tree.head();
                WTreeNode* last = tree.isFocused() ? tree.focusLast() : tree.tail();
                std::uint16_t level = 1;
                if (op == Add::Prepend || (!anchor && op == Add::InsertBefore))
                    level = first ? first->level : 1;
                else if (op == Add::Append || (!anchor && op == Add::InsertAfter))
                    level = !last              ? 1
                            : tree.isFocused() ? last->level
                                               : static_cast<std::uint16_t>(1 + pick(last->level + 1));
                else if (op == Add::InsertBefore)
                    level = anchor->level;
                else if (op == Add::InsertAfter)
                    level = static_cast<std::uint16_t>(anchor->level + 1);
                const int id = nextId++;
                what += " add " + std::to_string(static_cast<int>(op)) + " at " +
                        (anchor ? NameOf(anchor) : "none");
                ASSERT_NE(ApplyAdd(tree, op, anchor, NewBox(std::to_string(id)), level), nullptr);
                reference.add(op, anchor ? IdOf(anchor) : -1, id, level);
            } else if (roll >= 40) {
                tree.deleteNode(any);
                reference.deleteAt(anyIndex);
            } else if (roll >= 34) {
                tree.setSelected(any, true);
                reference.select(anyIndex, true);
            } else if (roll >= 31) {
                tree.deleteSelected();
                reference.forSelectedInView([&](int k) { reference.deleteAt(k); });
            } else if (roll >= 27) {
                tree.restoreAll();
                reference.overWhole([&](int k) { reference.restoreAt(k); });
            } else if (roll >= 24) {
                tree.removeNew();
                reference.overWhole([&](int k) {
                    if (reference.nodes[k].flags & NF_NEW)
                        reference.deleteAt(k);
                });
            } else if (roll >= 19) {
                const bool hideSelf = pick(4) == 0;
                tree.collapse(any, hideSelf);
                reference.collapse(anyIndex, hideSelf);
            } else if (roll >= 15) {
                tree.expand(any);
                reference.expand(anyIndex);
            } else if (roll >= 13) {
                tree.expandSelected();
                reference.forSelectedInView([&](int k) { reference.expand(k); });
            } else if (roll >= 11) {
                tree.expandAll();
                reference.overWhole([&](int k) { reference.nodes[k].flags &= ~(NF_COLLAPSED | NF_HIDDEN); });
            } else if (roll >= 9) {
                tree.clearSelection();
                reference.overWhole([&](int k) { reference.select(k, false); });
            } else if (roll >= 5) {
                // Runs whose roots share a level: any other swap may break the pre-order rule.
                std::vector<WTreeNode*> sameLevel;
                for (WTreeNode* p : visible) {
                    if (p->level == any->level)
                        sameLevel.push_back(p);
                }
                WTreeNode* other = sameLevel[pick(sameLevel.size())];
                EXPECT_EQ(tree.swapSubtrees(any, other),
                          reference.swap(anyIndex, reference.indexOf(IdOf(other))));
            } else if (roll >= 2) {
                // Focus on any visible box of the whole chart.
                std::vector<WTreeNode*> all;
                for (WTreeNode* p : AllNodes(tree)) {
                    if (WObNTree::isVisible(p))
                        all.push_back(p);
                }
                WTreeNode* root = all[pick(all.size())];
                tree.focusOn(root);
                reference.setFocus(reference.indexOf(IdOf(root)));
            } else {
                tree.unfocus();
                reference.setFocus(-1);
            }
            SCOPED_TRACE(what);
            std::string why;
            ASSERT_TRUE(tree.checkInvariants(&why)) << why;
            ASSERT_NO_FATAL_FAILURE(ExpectSameAsReference(tree, reference));
        }
    }
}

} // namespace
