// Delete, Swap and Undo on the chart tree: where boxes go, which box is current, what the undo
// record holds.
#include "editor/tree_edits.h"

#include "model/tree_builders.h"

#include "model/box_insertion.h"
#include "model/corvanelledoc.h"

#include <gtest/gtest.h>

namespace {
struct Chart {
    explicit Chart(const std::vector<std::uint16_t>& levels, const char* current = nullptr,
                   std::vector<const char*> selected = {})
    {
        doc.newDocument();
        // The tree is replaced before the current and the selected names are looked up, since
        // those pointers must belong to the new tree.
        doc.m_tree = MakeTree(levels);
        doc.m_current = current ? Find(tree(), current) : nullptr;
        for (const char* name : selected)
            tree().setSelected(Find(tree(), name), true);
    }
    WObNTree& tree() { return *doc.m_tree; }
    std::string current() { return doc.m_current ? NameOf(doc.m_current) : "(none)"; }

    COrvanelleDoc doc;
};
} // namespace

TEST(TreeEdits, DeleteRaisesSubordinatesAndMovesTheCurrentBox)
{
    struct Case {
        const char* name;
        std::vector<std::uint16_t> levels;
        const char* current;
        std::vector<const char*> selected;
        const char* outline;
        const char* newCurrent;
    };
    // An x marks a deleted box, which stays in the outline at its old level. Each remaining box
    // rises by one level for every deleted superior: with b and c gone, d goes from 4 to 2. The
    // selection is deleted if there is one, else the current box. A deleted current box passes its
    // role to the shown box before it, or to the next one if none is left before, as when a and b
    // go and c takes over.
    const Case cases[] = {
        {"currentWithThreeSubordinates", {1, 2, 3, 3, 3}, "b", {}, "a1 b2x c2 d2 e2", "a"},
        {"topLevelBoxFirst", {1, 2, 2}, "a", {}, "a1x b1 c1", "b"},
        {"boxAndItsSubordinate", {1, 2, 3, 4}, "d", {"b", "c"}, "a1 b2x c2x d2", "d"},
        {"currentSelectedFallsBackPastTheSelection", {1, 2, 2}, "b", {"a", "b"}, "a1x b1x c1", "c"},
        {"everyShownBoxSelected", {1, 2}, "b", {"a", "b"}, "a1x b1x", "(none)"},
        {"selectionWithoutCurrent", {1, 2, 2}, nullptr, {"b"}, "a1 b2x c2", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart(c.levels, c.current, c.selected);
        ASSERT_TRUE(DeleteBoxes(chart.doc));
        EXPECT_EQ(Outline(chart.tree()), c.outline);
        EXPECT_EQ(chart.current(), c.newCurrent);
        EXPECT_EQ(chart.tree().selectedCount(), 0u);
        EXPECT_TRUE(chart.tree().checkInvariants());
    }
    Chart empty({}, nullptr);
    EXPECT_FALSE(DeleteBoxes(empty.doc)) << "nothing to delete";
}

TEST(TreeEdits, UndoRemovesInsertionsThenRestoresThem)
{
    // a1 b2 with a new box n inserted above b (b one level down), n current.
    Chart chart({1, 2}, "b");
    // The new box takes b's level 2 and pushes b to 3. The insertion is recorded by the tree
    // itself, which is why an undo is pending without any editor command.
    WTreeNode* inserted = chart.tree().insertAbove(Find(chart.tree(), "b"), NewBox("n"));
    chart.doc.m_current = inserted;
    EXPECT_EQ(PendingUndo(chart.tree()), UndoKind::Insertion);

    ASSERT_TRUE(UndoLast(chart.doc));
    EXPECT_EQ(Outline(chart.tree()), "a1 n2x b2") << "b moves back up";
    EXPECT_EQ(chart.current(), "a") << "the box before the removed one";
    // Undoing an insertion is itself recorded as a deletion, so a second Undo brings n back and
    // pushes b down to 3 again. After that the record is empty and a third Undo returns false.
    EXPECT_EQ(PendingUndo(chart.tree()), UndoKind::Deletion);

    ASSERT_TRUE(UndoLast(chart.doc));
    EXPECT_EQ(Outline(chart.tree()), "a1 n2 b3") << "back as a plain box";
    EXPECT_EQ(PendingUndo(chart.tree()), UndoKind::Nothing);
    EXPECT_FALSE(UndoLast(chart.doc));
    EXPECT_TRUE(chart.tree().checkInvariants());
}

TEST(TreeEdits, UndoDeleteRestoresLevelsAndAnInsertionEndsIt)
{
    Chart chart({1, 2, 3, 4}, "a", {"b", "c"});
    ASSERT_TRUE(DeleteBoxes(chart.doc));
    // Undo restores the levels as well as the boxes: d had risen from 4 to 2 and goes back to 4.
    ASSERT_TRUE(UndoLast(chart.doc));
    EXPECT_EQ(Outline(chart.tree()), "a1 b2 c3 d4") << "every box at its old level, none selected";

    // Delete, insert, Undo: only the inserted box goes, the deleted one is gone for good.
    chart.doc.m_current = Find(chart.tree(), "b");
    // Nothing is selected after the Undo, so this deletes the current box b alone; c rises to 2
    // and d to 3.
    ASSERT_TRUE(DeleteBoxes(chart.doc));
    chart.doc.m_current = Find(chart.tree(), "d");
    // The new box lands at level 4 below d. The insertion replaces the record of the deletion, so
    // the outline after Undo no longer lists b and shows the new box, which has no name, as 4x.
    ASSERT_NE(InsertNewBox(chart.doc, InsertDirection::Below, NewBoxLayout::LevelDefault), nullptr);
    ASSERT_TRUE(UndoLast(chart.doc));
    EXPECT_EQ(Outline(chart.tree()), "a1 c2 d3 4x");
    EXPECT_EQ(chart.current(), "d");
}

TEST(TreeEdits, SwapNeedsTwoSiblingsAndTradesAssistantSides)
{
    struct Enabling {
        const char* name;
        std::vector<const char*> selected;
        bool canSwap;
    };
    // a1 (b2 (c3) d2 (e3)) f1
    const Enabling enabling[] = {
        {"one", {"b"}, false},
        {"siblings", {"b", "d"}, true},
        {"topLevel", {"a", "f"}, true},
        {"cousins", {"c", "e"}, false},
        {"levelsDiffer", {"b", "e"}, false},
        {"three", {"b", "d", "c"}, false},
        {"boxAndSubordinate", {"b", "c"}, false},
    };
    for (const Enabling& c : enabling) {
        SCOPED_TRACE(c.name);
        Chart chart({1, 2, 3, 2, 3, 1}, "a", c.selected);
        EXPECT_EQ(CanSwap(chart.tree()), c.canSwap);
        // The command has to refuse in the same cases in which CanSwap does.
        EXPECT_EQ(SwapSelected(chart.doc), c.canSwap);
    }

    struct Sides {
        const char* name;
        std::uint16_t first, second, firstAfter, secondAfter;
    };
    constexpr std::uint16_t A = MK_ASSISTANT, L = MK_PLACE_LEFT;
    // The values after the swap belong to the boxes b and d, not to their places. Sides are traded
    // only if both are assistants: A | L and A become A and A | L. If one of them is not, both
    // keep their marks, even where only the other has the left mark.
    const Sides sides[] = {
        {"leftAndRight", A | L, A, A, A | L},
        {"bothLeft", A | L, A | L, A | L, A | L},
        {"oneAssistant", A | L, 0, A | L, 0},
        {"placeLeftWithoutAssistant", L, A, L, A},
    };
    for (const Sides& c : sides) {
        SCOPED_TRACE(c.name);
        Chart chart({1, 2, 3, 2, 3, 1}, "a", {"b", "d"});
        Find(chart.tree(), "b")->object->m_marks = c.first;
        Find(chart.tree(), "d")->object->m_marks = c.second;
        // Each box takes its sub-tree along, so e moves to the front with d and c to the back with
        // b, while f after them stays in place.
        ASSERT_TRUE(SwapSelected(chart.doc));
        EXPECT_EQ(Outline(chart.tree()), "a1 d2* e3 b2* c3 f1") << "sub-trees move, selection stays";
        EXPECT_EQ(Find(chart.tree(), "b")->object->m_marks, c.firstAfter);
        EXPECT_EQ(Find(chart.tree(), "d")->object->m_marks, c.secondAfter);
    }
}
