#include "layout_words.h"
#include "model/corvanelledoc.h"
#include "model/default_layout.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <gtest/gtest.h>

TEST(BuiltInTemplate, HasTheNewChartFieldsAndLayouts)
{
    const auto t = WTemplate::makeBuiltIn();
    EXPECT_EQ(t->m_templateName, "Default Template");
    EXPECT_EQ(t->m_fieldNames, (std::vector<std::string>{"Name", "Position"}));
    EXPECT_EQ(t->m_borderFieldNames, (std::vector<std::string>{"Title", "Subtitle"}));
    EXPECT_EQ(t->m_insertDirection, INSERT_LEFT);
    EXPECT_EQ(t->m_copyLayoutPerBox, 0);
    for (WColor c : t->m_customColors)
        EXPECT_EQ(c, COLOR_WHITE);

    ASSERT_EQ(t->layouts().size(), 1u);
    const WLayout* normal = t->layouts().at(0);
    EXPECT_EQ(normal->m_name, "Normal");
    EXPECT_EQ(normal->m_useCount, 1u); // the Default slot
    EXPECT_EQ(t->defaultLayout(DEFAULT_SLOT), normal);
    for (std::size_t slot = 1; slot < DEFAULT_SLOT_COUNT; ++slot)
        EXPECT_EQ(t->defaultLayout(slot), nullptr);
    EXPECT_EQ(Words(*normal), "Z Z G 0 L G 1 L G H -1 L G H -2 L G H -3 L G H -4 L Z Z Z");
    EXPECT_EQ(normal->m_measures, WLayout::defaultMeasures());

    const WLayout* header = t->borderLayout();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(t->border().layout(), header);
    EXPECT_EQ(header->m_name, "Header Layout");
    EXPECT_EQ(header->m_useCount, 1u);
    EXPECT_EQ(header->owner(), nullptr); // not one of the chart's box layouts
    EXPECT_EQ(Words(*header), "-3 L Z G 0 L G H -2 L Z Z G 1 L Z -1 L Z");
    struct Measure {
        std::size_t index;
        std::uint16_t value;
    };
    const Measure measures[] = {
        {M_PAGE_LEFT, 2540}, {M_PAGE_RIGHT, 2540}, {M_PAGE_TOP, 2540},   {M_PAGE_BOTTOM, 2540},
        {M_LEFT, 1270},      {M_RIGHT, 1270},      {M_TOP, 1270},        {M_BOTTOM, 1270},
        {M_ABOVE, 508},      {M_BELOW, 508},       {M_TOP_MIDDLE, 1270}, {M_BOTTOM_MIDDLE, 1270},
        {M_SUB_VGAP, 508},   {M_OFFSET, 635},      {M_VSTEM, 635},       {M_HSTEM, 508},
    };
    for (const Measure& m : measures) {
        SCOPED_TRACE(m.index);
        EXPECT_EQ(header->m_measures[m.index].value(), m.value);
    }
    ASSERT_TRUE(t->border().m_texts);
    EXPECT_TRUE(t->border().m_texts->empty());
}

class DefaultLayoutTest : public ::testing::Test {
protected:
    WLayout* add(const char* name)
    {
        auto layout = std::make_unique<WLayout>();
        layout->m_name = name;
        return t->layouts().append(std::move(layout));
    }

    std::unique_ptr<WTemplate> t = WTemplate::makeBuiltIn();
    WLayout* normal = t->layouts().at(0);
};

TEST_F(DefaultLayoutTest, LevelSlotsFallBackToTheDefaultSlot)
{
    WLayout* managers = add("Managers");
    t->setDefaultLayout(2, managers);
    EXPECT_EQ(managers->m_useCount, 1u);
    const struct {
        int level;
        WLayout* expected;
    } cases[] = {{1, normal}, {2, managers}, {3, normal}, {8, normal},
                 {9, normal}, {0, normal},   {-1, normal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(DefaultLayoutFor(*t, c.level), c.expected);
    }
    t->setDefaultLayout(DEFAULT_SLOT, nullptr);
    EXPECT_EQ(DefaultLayoutFor(*t, 1), nullptr);
    WDiagElement box;
    EXPECT_EQ(AssignDefaultLayout(*t, box, 1), nullptr);
    EXPECT_EQ(box.layout(), nullptr);
}

TEST_F(DefaultLayoutTest, SharedWithoutCopyPerBox)
{
    WDiagElement a;
    WDiagElement b;
    EXPECT_EQ(AssignDefaultLayout(*t, a, 1), normal);
    EXPECT_EQ(AssignDefaultLayout(*t, b, 4), normal);
    EXPECT_EQ(normal->m_useCount, 3u);
    EXPECT_EQ(t->layouts().size(), 1u);
}

TEST_F(DefaultLayoutTest, CopyPerBoxNamesCopiesWithTheFirstFreeNumber)
{
    t->m_copyLayoutPerBox = 1;
    add("Normal:2");
    WDiagElement a;
    WDiagElement b;
    WDiagElement c;
    EXPECT_EQ(AssignDefaultLayout(*t, a, 1)->m_name, "Normal:1");
    EXPECT_EQ(AssignDefaultLayout(*t, b, 1)->m_name, "Normal:3");
    ASSERT_EQ(t->layouts().size(), 4u);
    EXPECT_EQ(a.layout()->m_useCount, 1u);
    EXPECT_EQ(normal->m_useCount, 1u); // still only the slot
    EXPECT_EQ(Words(*a.layout()), Words(*normal));

    // The last release of a copy destroys it; its number becomes free again.
    a.setLayout(nullptr);
    EXPECT_EQ(t->layouts().size(), 3u);
    EXPECT_EQ(AssignDefaultLayout(*t, c, 1)->m_name, "Normal:1");
}

// Only names that are exactly "<base>:<number>" take a number; look-alikes leave it free.
TEST_F(DefaultLayoutTest, CopyNamesSkipOnlyExactNumberedNames)
{
    for (const char* name : {"Normal:1", "Normal:01", "normal:2", "Normal:2x", "Normal:", "Normal:3:1",
                             "Normal:99999999999999999999", "Normal:4"})
        add(name);
    EXPECT_EQ(FreeCopyName(t->layouts(), "Normal"), "Normal:2");
    add("Normal:2");
    add("Normal:3");
    EXPECT_EQ(FreeCopyName(t->layouts(), "Normal"), "Normal:5");
    EXPECT_EQ(FreeCopyName(t->layouts(), "Normal:3"), "Normal:3:2");
}

TEST_F(DefaultLayoutTest, SlotLayoutIsUsedEvenWhenAnotherDiffersOnlyInCase)
{
    // "NORMAL" comes first in the list; a case-insensitive lookup of "Normal" by name would give it.
    t->setDefaultLayout(DEFAULT_SLOT, nullptr);
    t->layouts().removeByName("Normal");
    add("NORMAL");
    WLayout* wanted = add("Normal");
    wanted->m_shape = SH_ELLIPSE;
    t->setDefaultLayout(DEFAULT_SLOT, wanted);
    for (std::uint16_t copyPerBox : {0, 1}) {
        SCOPED_TRACE(copyPerBox);
        t->m_copyLayoutPerBox = copyPerBox;
        WDiagElement box;
        const WLayout* got = AssignDefaultLayout(*t, box, 1);
        EXPECT_EQ(got->m_shape, SH_ELLIPSE);
        EXPECT_EQ(got->m_name, copyPerBox ? "Normal:1" : "Normal");
    }
}

TEST(Document, NewDocumentIsTheBuiltInChartWithoutBoxes)
{
    COrvanelleDoc doc;
    EXPECT_EQ(doc.m_tree, nullptr);
    EXPECT_EQ(doc.m_template, nullptr);
    EXPECT_EQ(doc.m_chartBackground, COLOR_WHITE);

    doc.newDocument();
    ASSERT_NE(doc.m_tree, nullptr);
    ASSERT_NE(doc.m_template, nullptr);
    EXPECT_EQ(doc.m_tree->count(), 0u);
    EXPECT_EQ(doc.m_current, nullptr);
    EXPECT_EQ(doc.m_template->layouts().at(0)->m_name, "Normal");

    // Boxes using the chart's layouts are discarded together with them, under copy-per-box too.
    doc.m_template->m_copyLayoutPerBox = 1;
    auto* box = new WDiagElement;
    AssignDefaultLayout(*doc.m_template, *box, 1);
    doc.m_current = doc.m_tree->append(box, 1);
    doc.deleteContents();
    EXPECT_EQ(doc.m_tree, nullptr);
    EXPECT_EQ(doc.m_template, nullptr);
    EXPECT_EQ(doc.m_current, nullptr);

    doc.newDocument(); // again after clearing: a fresh chart
    EXPECT_EQ(doc.m_template->layouts().size(), 1u);
}
