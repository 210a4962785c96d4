/*
 * Tests the calls that create, rename, delete and assign layouts, run on a small document. Layouts
 * are found by name ignoring case, and a layout's use count follows the boxes that take and leave
 * it. UseLayout works on the selected boxes, or on the current box when none is selected. Default
 * slots are a second way for a layout to be in use: a filled level slot takes the place of the
 * Default slot for boxes of that level.
 */
#include "model/layout_management.h"

#include "tree_builders.h"

#include "model/corvanelledoc.h"
#include "model/default_layout.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"

#include <gtest/gtest.h>

namespace {
// A document on the built-in settings ("Normal" in the Default slot) with boxes a..d at levels
// 1, 2, 2, 3, each using "Normal"; a is current.
struct Document {
    COrvanelleDoc doc;
    Document()
    {
        // The template has to be there before the loop, because normal() looks "Normal" up in it.
        doc.m_template = WTemplate::makeBuiltIn();
        doc.m_tree = MakeTree({1, 2, 2, 3});
        for (WTreeNode* node : AllNodes(*doc.m_tree))
            node->object->setLayout(normal());
        doc.m_current = doc.m_tree->head();
    }
    ~Document() { doc.deleteContents(); }
    // The name is looked up on each call, ignoring case, so this still finds the layout after a
    // test renames it to "normal".
    WLayout* normal() const { return doc.m_template->layouts().find("Normal"); }
    WLayout* layoutOf(const std::string& box) { return Find(*doc.m_tree, box)->object->layout(); }
};
} // namespace

TEST(LayoutManagement, NewCopiesTheDefaultSlotAndStaysUnusedUntilUsed)
{
    Document d;
    WTemplate& settings = *d.doc.m_template;
    WLayout* wide = NewLayout(settings, nullptr, "Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->m_useCount, 0u);
    EXPECT_EQ(wide->m_shape, d.normal()->m_shape);
    EXPECT_EQ(UnusedLayoutNames(settings), (std::vector<std::string>{"Wide"}));
    EXPECT_EQ(LayoutNames(settings), (std::vector<std::string>{"Normal", "Wide"}));

    ASSERT_TRUE(SetDefaultSlot(settings, 3, "wide")) << "found ignoring case";
    EXPECT_TRUE(UnusedLayoutNames(settings).empty()) << "a layout held only by a level slot is in use";
    EXPECT_EQ(DefaultLayoutFor(settings, 3), wide);
    // Clearing the slot also puts Wide out of use again, which is why the delete below finds
    // exactly one name.
    ASSERT_TRUE(SetDefaultSlot(settings, 3, ""));
    EXPECT_EQ(DefaultLayoutFor(settings, 3), d.normal()) << "an empty level slot falls back to Default";
    EXPECT_FALSE(SetDefaultSlot(settings, 3, "Missing"));
    EXPECT_FALSE(SetDefaultSlot(settings, 9, "Wide"));
    EXPECT_EQ(DeleteLayoutsNamed(settings, UnusedLayoutNames(settings)), 1u);
    EXPECT_EQ(settings.layouts().find("Wide"), nullptr);
}

TEST(LayoutManagement, UseMovesTheSelectedBoxesAndCountsTheUses)
{
    Document d;
    WTemplate& settings = *d.doc.m_template;
    ASSERT_NE(NewLayout(settings, d.normal(), "Wide"), nullptr);
    // Checked as a difference, so the test does not depend on what else besides the boxes adds to
    // the count.
    const std::uint32_t before = d.normal()->m_useCount;
    for (const char* name : {"b", "c", "d"})
        d.doc.m_tree->setSelected(Find(*d.doc.m_tree, name), true);
    EXPECT_EQ(UseLayout(d.doc, "Wide"), 3u);
    EXPECT_EQ(settings.layouts().find("Wide")->m_useCount, 3u);
    EXPECT_EQ(d.normal()->m_useCount, before - 3);
    EXPECT_EQ(d.layoutOf("a"), d.normal()) << "the current box is not worked on while boxes are selected";
    EXPECT_EQ(UseLayout(d.doc, "Wide"), 0u) << "nothing left to change";
    EXPECT_EQ(UseLayout(d.doc, "Missing"), 0u);

    d.doc.m_tree->clearSelection();
    EXPECT_EQ(UseLayout(d.doc, "Wide"), 1u) << "without a selection: the current box";
    EXPECT_EQ(d.layoutOf("a")->m_name, "Wide");
}

TEST(LayoutManagement, RenameAcceptsAnotherCaseOfTheSameName)
{
    Document d;
    // The lookup ignores case, so "normal" matches the layout being renamed; that match must not
    // count as a name already taken.
    ASSERT_TRUE(RenameLayout(*d.doc.m_template, "Normal", "normal"));
    EXPECT_EQ(d.normal()->m_name, "normal");
    EXPECT_FALSE(RenameLayout(*d.doc.m_template, "Missing", "x"));
}

TEST(LayoutManagement, UseDefaultGivesEachBoxItsLevelsLayout)
{
    Document d;
    WTemplate& settings = *d.doc.m_template;
    WLayout* deep = NewLayout(settings, nullptr, "Deep");
    ASSERT_TRUE(SetDefaultSlot(settings, 3, "Deep"));
    WTreeNode* boxD = Find(*d.doc.m_tree, "d");
    d.doc.m_tree->setSelected(Find(*d.doc.m_tree, "b"), true);
    d.doc.m_tree->setSelected(boxD, true);
    boxD->object->m_texts.reset();
    // Both boxes count, though b was on "Normal" already and stays there: unlike UseLayout, this
    // counts boxes handled, not boxes changed.
    EXPECT_EQ(UseDefaultLayouts(d.doc), 2u);
    EXPECT_EQ(d.layoutOf("b"), d.normal());
    EXPECT_EQ(boxD->object->layout(), deep);
    EXPECT_TRUE(boxD->object->m_texts.has_value()) << "a box without texts gets an empty list";
}

// With copy-per-box on, Use destroys a box's own layout once its last box leaves it: a name looked
// up before must not be trusted afterwards.
TEST(LayoutManagement, CopyPerBoxUseDestroysTheOldCopies)
{
    Document d;
    WTemplate& settings = *d.doc.m_template;
    settings.m_copyLayoutPerBox = 1;
    WLayout* own = NewLayout(settings, nullptr, "Own");
    Find(*d.doc.m_tree, "b")->object->setLayout(own);
    d.doc.m_tree->setSelected(Find(*d.doc.m_tree, "b"), true);
    // b is the only user of "Own", so the layout is destroyed when b leaves it; the pointer own
    // must not be used after this call.
    EXPECT_EQ(UseLayout(d.doc, "Normal"), 1u);
    EXPECT_EQ(settings.layouts().find("Own"), nullptr) << "b's own layout went with its last use";
    EXPECT_EQ(UseLayout(d.doc, "Own"), 0u) << "the stale name finds nothing";

    EXPECT_EQ(UseDefaultLayouts(d.doc), 1u);
    EXPECT_NE(d.layoutOf("b"), d.normal()) << "a fresh copy of its own";
    EXPECT_EQ(d.layoutOf("b")->m_name, "Normal:1");
}
