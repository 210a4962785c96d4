/*
 * Tests InsertNewBox, which adds a box relative to the document's current one and makes the new
 * box current. Since each call moves m_current, a test that inserts repeatedly has to set it back
 * or rebuild the chart first. The results are mostly compared as outlines, in which a box shows as
 * its name and level, followed by x if it is deleted and n if it is new. The remaining tests check
 * the marks and the layout that the new box receives.
 */
#include "model/box_insertion.h"

#include "model/tree_builders.h"

#include "model/corvanelledoc.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"

#include <gtest/gtest.h>

namespace {

// A built-in chart holding a1 b2 c2 d3 (c has the subordinate d), c current.
class BoxInsertion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // newDocument comes first because it supplies the template that the tests use; the tree is
        // then replaced, and only after that can m_current point to a box in it.
        m_doc.newDocument();
        m_doc.m_tree = MakeTree({1, 2, 2, 3});
        m_doc.m_current = Find(*m_doc.m_tree, "c");
    }

    WLayout* addLayout(const std::string& name)
    {
        auto layout = std::make_unique<WLayout>();
        layout->m_name = name;
        // The list takes over the layout, so the pointer returned is borrowed and must not be
        // deleted by a test.
        return m_doc.m_template->layouts().append(std::move(layout));
    }

    COrvanelleDoc m_doc;
};

} // namespace

// The new box has no name, so it shows as its level and the new mark ("3n").
TEST_F(BoxInsertion, PutsTheBoxWhereEachDirectionSays)
{
    struct Case {
        const char* name;
        InsertDirection direction;
        bool withCurrent;
        const char* outline;
    };
    // The level decides where a box belongs. Above gives the new box the level 2 of c and pushes c
    // to 3 and d to 4, whereas Below puts it at 3 and pushes only d. Right has to pass d, because
    // a level 2 box placed directly after c would become the superior of d.
    const Case cases[] = {
        {"firstChild", InsertDirection::FirstChild, true, "a1 b2 c2 3n d3"},
        {"left", InsertDirection::Left, true, "a1 b2 2n c2 d3"},
        {"rightAfterTheWholeSubtree", InsertDirection::Right, true, "a1 b2 c2 d3 2n"},
        {"aboveTakesThePlace", InsertDirection::Above, true, "a1 b2 2n c3 d4"},
        {"belowAdoptsTheSubordinates", InsertDirection::Below, true, "a1 b2 c2 3n d4"},
        {"lastChildAfterTheSubordinates", InsertDirection::LastChild, true, "a1 b2 c2 d3 3n"},
        {"lastChildWithoutCurrentAppendsTopLevel", InsertDirection::LastChild, false, "a1 b2 c2 d3 1n"},
        {"noCurrentAppendsTopLevel", InsertDirection::Left, false, "a1 b2 c2 d3 1n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the chart anew for each row, on top of the call GoogleTest has already made;
        // otherwise the boxes of earlier rows would show up in the outline.
        SetUp();
        if (!c.withCurrent)
            m_doc.m_current = nullptr;
        WTreeNode* node = InsertNewBox(m_doc, c.direction, NewBoxLayout::LevelDefault);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(Outline(*m_doc.m_tree), c.outline);
        EXPECT_EQ(m_doc.m_current, node);
        // The list of texts exists but is empty, which is not the same as a box without a list.
        ASSERT_TRUE(node->object->m_texts.has_value());
        EXPECT_TRUE(node->object->m_texts->empty());
        EXPECT_TRUE(m_doc.m_tree->checkInvariants());
    }
}

// A new last subordinate goes after the current box's whole sub-tree, not just its last child's
// sub-tree start; a collapsed box opens so the new box is shown.
TEST_F(BoxInsertion, LastChildFollowsTheWholeSubtreeAndOpensACollapsedBox)
{
    WObNTree& tree = *m_doc.m_tree;
    m_doc.m_current = Find(tree, "a");
    // Hides b, c and d, so the new box would be hidden as well if the insertion left a collapsed.
    tree.collapse(m_doc.m_current);
    WTreeNode* node = InsertNewBox(m_doc, InsertDirection::LastChild, NewBoxLayout::LevelDefault);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Outline(tree), "a1 b2 c2 d3 2n");
    EXPECT_EQ(WObNTree::parent(node), Find(tree, "a"));
    EXPECT_TRUE(WObNTree::isVisible(node));
    EXPECT_FALSE(Find(tree, "a")->flags & NF_COLLAPSED);
    EXPECT_TRUE(tree.checkInvariants());
}

TEST_F(BoxInsertion, CommitsTheUndoRecordFirst)
{
    WObNTree& tree = *m_doc.m_tree;
    tree.deleteNode(Find(tree, "b"));
    tree.insertRight(Find(tree, "d"), NewBox("e"));
    ASSERT_EQ(Outline(tree), "a1 b2x c2 d3 e3n");

    // Before the new box goes in, the pending changes become final: the deleted b leaves the tree
    // and e loses its new mark. Only the box inserted now can still be undone, hence the single n
    // in the outline.
    InsertNewBox(m_doc, InsertDirection::Left, NewBoxLayout::LevelDefault);
    EXPECT_EQ(Outline(tree), "a1 2n c2 d3 e3");
}

TEST_F(BoxInsertion, SiblingsAndSuperiorsOfAnAssistantAreAssistantsOnItsSide)
{
    // Invisible is the current box's own and is not passed on.
    m_doc.m_current->object->m_marks = MK_ASSISTANT | MK_PLACE_LEFT | MK_INVISIBLE;
    struct Case {
        InsertDirection direction;
        std::uint16_t marks;
    };
    const Case cases[] = {
        {InsertDirection::Left, MK_ASSISTANT | MK_PLACE_LEFT},
        {InsertDirection::Right, MK_ASSISTANT | MK_PLACE_LEFT},
        {InsertDirection::Above, MK_ASSISTANT | MK_PLACE_LEFT},
        {InsertDirection::Below, 0},
        {InsertDirection::FirstChild, 0},
        {InsertDirection::LastChild, 0},
    };
    WTreeNode* assistant = m_doc.m_current;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        // The previous insertion made its own box current. Without this the next row would inherit
        // from that box instead of from the assistant.
        m_doc.m_current = assistant;
        EXPECT_EQ(InsertNewBox(m_doc, c.direction, NewBoxLayout::LevelDefault)->object->m_marks, c.marks);
    }
    // Place Left alone, without Assistant, is not inherited.
    assistant->object->m_marks = MK_PLACE_LEFT;
    m_doc.m_current = assistant;
    EXPECT_EQ(InsertNewBox(m_doc, InsertDirection::Left, NewBoxLayout::LevelDefault)->object->m_marks, 0);
}

TEST_F(BoxInsertion, TakesTheLevelDefaultOrSharesTheCurrentLayout)
{
    WTemplate& settings = *m_doc.m_template;
    WLayout* normal = settings.defaultLayout(DEFAULT_SLOT);
    WLayout* deep = addLayout("Deep");
    // Only level 3 gets a slot of its own. A box inserted to the left of c is at level 2 and falls
    // back to the default slot, while one inserted below c is at level 3 and takes Deep.
    settings.setDefaultLayout(3, deep);
    WLayout* boss = addLayout("Boss");
    m_doc.m_current->object->setLayout(boss);

    struct Case {
        const char* name;
        InsertDirection direction;
        NewBoxLayout layout;
        WLayout* expected;
    };
    const Case cases[] = {
        {"levelTwoHasNoSlotOfItsOwn", InsertDirection::Left, NewBoxLayout::LevelDefault, normal},
        {"levelThreeSlot", InsertDirection::Below, NewBoxLayout::LevelDefault, deep},
        {"sameAsCurrent", InsertDirection::Below, NewBoxLayout::SameAsCurrent, boss},
    };
    WTreeNode* c0 = m_doc.m_current;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.m_current = c0;
        // Read before the insertion, because a layout may already be in use, as Boss is by the
        // current box. A rise of exactly one shows that the layout is shared and not copied.
        const std::uint32_t uses = c.expected->m_useCount;
        EXPECT_EQ(InsertNewBox(m_doc, c.direction, c.layout)->object->layout(), c.expected);
        EXPECT_EQ(c.expected->m_useCount, uses + 1);
    }
}

TEST_F(BoxInsertion, CopyPerBoxGivesTheNewBoxItsOwnCopy)
{
    WTemplate& settings = *m_doc.m_template;
    settings.m_copyLayoutPerBox = 1;
    WTreeNode* node = InsertNewBox(m_doc, InsertDirection::Right, NewBoxLayout::LevelDefault);
    const WLayout* layout = node->object->layout();
    ASSERT_NE(layout, nullptr);
    // The copy is named after its source with a number added, is used by the new box alone and
    // joins the template's list at index 1.
    EXPECT_EQ(layout->m_name, "Normal:1");
    EXPECT_EQ(layout->m_useCount, 1u);
    EXPECT_EQ(settings.layouts().indexOf(layout), 1u);
}
