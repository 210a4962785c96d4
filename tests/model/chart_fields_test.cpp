#include "model/chart_fields.h"

#include "layout_words.h"
#include "tree_builders.h"

#include "model/wtemplate.h"
#include "model/wtextlayout.h"

#include <gtest/gtest.h>

// Built-in "Normal": "Z Z G 0 L G 1 L G H -1 L G H -2 L G H -3 L G H -4 L Z Z Z".
TEST(ChartFields, AddedFieldIsHiddenInEveryLayoutAndInNoBox)
{
    auto settings = WTemplate::makeBuiltIn();
    auto second = std::make_unique<WLayout>(*settings->layouts().at(0));
    second->m_name = "Second";
    settings->layouts().append(std::move(second));

    EXPECT_EQ(AddChartField(*settings, "Dept", true, FK_TEXT), 2u);
    EXPECT_EQ(settings->m_fieldNames.back(), "Dept");
    for (std::size_t i = 0; i < settings->layouts().size(); ++i) {
        const WLayout& layout = *settings->layouts().at(i);
        EXPECT_EQ(Words(layout), "Z Z G 0 L G 1 L G H -1 L G H -2 L G H -3 L G H -4 L G H 2 L Z Z Z");
        ASSERT_EQ(layout.m_fieldLayouts->size(), 3u);
        EXPECT_EQ(layout.m_fieldLayouts->back().m_fieldKind, FK_TEXT);
    }
    EXPECT_EQ(Words(*settings->borderLayout()), "-3 L Z G 0 L G H -2 L Z Z G 1 L Z -1 L Z");
}

TEST(ChartFields, AddRefusesBeyondTheLastFieldCode)
{
    auto settings = WTemplate::makeBuiltIn();
    settings->m_fieldNames.resize(MAX_CHART_FIELDS);
    EXPECT_EQ(AddChartField(*settings, "One too many", true, FK_TEXT), std::nullopt);
    EXPECT_EQ(settings->m_fieldNames.size(), MAX_CHART_FIELDS);
}

// Adding several fields at once gives what adding them one by one gives, also in a layout whose
// arrangement already holds one of the new codes (a damaged file) and whose open line is closed;
// beyond the last field code the first ones are added.
TEST(ChartFields, AddingManyAtOnceEqualsAddingThemOneByOne)
{
    const auto prepare = [] {
        auto settings = WTemplate::makeBuiltIn();
        auto damaged = std::make_unique<WLayout>(*settings->layouts().at(0));
        damaged->m_name = "Damaged";
        damaged->m_arrangement->insert(damaged->m_arrangement->begin() + 2, {AR_HIDDEN, 3});
        settings->layouts().append(std::move(damaged));
        return settings;
    };
    auto oneByOne = prepare();
    auto atOnce = prepare();
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(AddChartField(*oneByOne, name, true, FK_DATE));
    EXPECT_EQ(AddChartFields(*atOnce, {"A", "B", "C"}, true, FK_DATE), 2u);
    EXPECT_EQ(atOnce->m_fieldNames, oneByOne->m_fieldNames);
    for (std::size_t i = 0; i < oneByOne->layouts().size(); ++i) {
        SCOPED_TRACE(i);
        const WLayout& expected = *oneByOne->layouts().at(i);
        const WLayout& got = *atOnce->layouts().at(i);
        EXPECT_EQ(Words(got), Words(expected));
        ASSERT_EQ(got.m_fieldLayouts->size(), 5u);
        EXPECT_EQ(got.m_fieldLayouts->back().m_fieldKind, FK_DATE);
    }

    auto nearlyFull = WTemplate::makeBuiltIn();
    nearlyFull->m_fieldNames.resize(MAX_CHART_FIELDS - 1);
    EXPECT_EQ(AddChartFields(*nearlyFull, {"Last", "Beyond"}, false, FK_TEXT), MAX_CHART_FIELDS - 1);
    EXPECT_EQ(nearlyFull->m_fieldNames.back(), "Last");
    EXPECT_EQ(nearlyFull->m_fieldNames.size(), MAX_CHART_FIELDS);
}

// Deleting field 0 of three: texts, text layouts and arrangement codes of fields 1 and 2 move down,
// in every box of the whole tree, deleted and hidden ones included.
TEST(ChartFields, DeleteRenumbersLayoutsAndBoxTexts)
{
    auto settings = WTemplate::makeBuiltIn();
    ASSERT_TRUE(AddChartField(*settings, "Dept", false, FK_DATE));
    WLayout& normal = *settings->layouts().at(0);
    auto tree = MakeTree({1, 2, 2});
    for (WTreeNode* node : AllNodes(*tree)) {
        node->object->setText(1, NameOf(node) + "-pos");
        node->object->setText(2, NameOf(node) + "-dept");
    }
    tree->collapse(Find(*tree, "a"));
    tree->deleteNode(Find(*tree, "c"));

    DeleteChartField(*settings, *tree, 0);
    EXPECT_EQ(settings->m_fieldNames, (std::vector<std::string>{"Position", "Dept"}));
    EXPECT_EQ(Words(normal), "Z Z G 0 L G H -1 L G H -2 L G H -3 L G H -4 L G 1 L Z Z Z");
    ASSERT_EQ(normal.m_fieldLayouts->size(), 2u);
    EXPECT_EQ((*normal.m_fieldLayouts)[1].m_fieldKind, FK_DATE);
    for (const char* name : {"a", "b", "c"}) {
        SCOPED_TRACE(name);
        WTreeNode* node = nullptr;
        for (WTreeNode* p : AllNodes(*tree)) {
            if (p->object->text(0) == std::string(name) + "-pos")
                node = p;
        }
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->object->text(1), std::string(name) + "-dept");
        EXPECT_EQ(node->object->m_texts->size(), 2u);
    }

    DeleteChartField(*settings, *tree, 5); // no such field
    EXPECT_EQ(settings->m_fieldNames.size(), 2u);
}
