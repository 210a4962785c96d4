/*
 * Tests ApplyFieldEntries, which replaces a whole field list in one call and carries the change
 * into the texts and the layouts. Each entry holds a name and the field's old index, or no index
 * for a new field; an old field that no entry refers to is deleted. A field's number is its place
 * in the new list, so texts and layout codes have to be renumbered together. FieldEntries reads
 * the current list back in the same form.
 */
#include "model/field_definitions.h"

#include "layout_words.h"
#include "tree_builders.h"

#include "model/wlayout.h"
#include "model/wtemplate.h"
#include "model/wtextlayout.h"

#include <gtest/gtest.h>

namespace {
// The built-in chart ("Name", "Position"; layout "Normal") with boxes a, b, c whose texts are
// "<name>" and "<name>-pos".
struct Chart {
    std::unique_ptr<WTemplate> settings = WTemplate::makeBuiltIn();
    std::unique_ptr<WObNTree> tree = MakeTree({1, 2, 2});
    Chart()
    {
        // Field 1 gets a text that differs from the name in field 0, so a test can see whether
        // texts follow their field to a new number.
        for (WTreeNode* node : AllNodes(*tree))
            node->object->setText(1, NameOf(node) + "-pos");
    }
};

// Every layout carries exactly one field layout per chart field and no code beyond the last.
void ExpectLayoutsAgree(const WTemplate& settings)
{
    const std::size_t fields = settings.m_fieldNames.size();
    for (std::size_t i = 0; i < settings.layouts().size(); ++i) {
        const WLayout& layout = *settings.layouts().at(i);
        SCOPED_TRACE(layout.m_name);
        // A missing list counts as zero. A fatal failure here leaves only this helper; the calling
        // test goes on.
        ASSERT_EQ(layout.m_fieldLayouts ? layout.m_fieldLayouts->size() : 0u, fields);
        // Automatic fields have negative codes and pass. A code that was not lowered after a
        // deletion can reach the field count and fail.
        for (std::int16_t word : *layout.m_arrangement)
            EXPECT_LT(word, static_cast<std::int16_t>(fields));
    }
}
} // namespace

TEST(FieldEntries, RenameDeleteAndAddInOneApply)
{
    Chart chart;
    // "Name" goes, "Position" becomes "Title" and keeps its texts, "Phone" is new.
    const std::vector<FieldEntry> entries = {{"Title", 1}, {"Phone", std::nullopt}};
    EXPECT_TRUE(ApplyFieldEntries(*chart.settings, *chart.tree, FieldList::Chart, entries));
    EXPECT_EQ(chart.settings->m_fieldNames, (std::vector<std::string>{"Title", "Phone"}));
    EXPECT_EQ(FieldEntries(*chart.settings, FieldList::Chart),
              (std::vector<FieldEntry>{{"Title", 0}, {"Phone", 1}}));
    for (WTreeNode* node : AllNodes(*chart.tree)) {
        // Box names are one letter long: "a-pos" without its first character is "-pos", the text
        // that moved from field 1 to field 0.
        EXPECT_EQ(node->object->text(0).substr(1), "-pos");
        EXPECT_EQ(node->object->text(1), "") << "a new field has no text in any box";
    }
    const WLayout& normal = *chart.settings->layouts().at(0);
    EXPECT_TRUE(normal.isHidden(1)) << "added hidden, kind text";
    EXPECT_EQ((*normal.m_fieldLayouts)[1].m_fieldKind, FK_TEXT);
    ExpectLayoutsAgree(*chart.settings);

    EXPECT_FALSE(ApplyFieldEntries(*chart.settings, *chart.tree, FieldList::Chart,
                                   FieldEntries(*chart.settings, FieldList::Chart)))
        << "the list as it stands changes nothing";
}

TEST(FieldEntries, DeletingEveryFieldThenAddingNumbersFromZero)
{
    Chart chart;
    // Neither entry has an old index, so both old fields go and X takes number 0, which was
    // Name's.
    ASSERT_TRUE(ApplyFieldEntries(*chart.settings, *chart.tree, FieldList::Chart,
                                  {{"X", std::nullopt}, {"Y", std::nullopt}}));
    EXPECT_EQ(chart.settings->m_fieldNames, (std::vector<std::string>{"X", "Y"}));
    for (WTreeNode* node : AllNodes(*chart.tree))
        EXPECT_TRUE(node->object->text(0).empty() && node->object->text(1).empty())
            << "the old texts are gone";
    ExpectLayoutsAgree(*chart.settings);
}

TEST(FieldEntries, RenamingToAnotherCaseIsARename)
{
    Chart chart;
    ASSERT_TRUE(
        ApplyFieldEntries(*chart.settings, *chart.tree, FieldList::Chart, {{"name", 0}, {"Position", 1}}));
    EXPECT_EQ(chart.settings->m_fieldNames, (std::vector<std::string>{"name", "Position"}));
    EXPECT_EQ(NameOf(chart.tree->head()), "a");
}

// Built-in border layout "Header Layout": "-3 L Z G 0 L G H -2 L Z Z G 1 L Z -1 L Z".
TEST(FieldEntries, BorderFieldsLiveInTheTopZoneAndTheBorderTexts)
{
    Chart chart;
    WTemplate& settings = *chart.settings;
    settings.border().setText(0, "Acme");
    settings.border().setText(1, "2027");
    ASSERT_TRUE(ApplyFieldEntries(settings, *chart.tree, FieldList::Border,
                                  {{"Subtitle", 1}, {"Department", std::nullopt}}));
    EXPECT_EQ(settings.m_borderFieldNames, (std::vector<std::string>{"Subtitle", "Department"}));
    EXPECT_EQ(settings.border().text(0), "2027");
    const WLayout& border = *settings.borderLayout();
    // Old field 0 goes together with its line in the top zone. Old field 1 becomes 0 and stays in
    // the fourth zone, and the new field 1 gets its own line at the end of the top zone, after the
    // hidden -2.
    EXPECT_EQ(Words(border), "-3 L Z G H -2 L G 1 L Z Z G 0 L Z -1 L Z");
    EXPECT_FALSE(border.isHidden(1)) << "a border field is shown at once";
    EXPECT_EQ(settings.m_fieldNames.size(), 2u) << "the chart's fields are untouched";
}

TEST(FieldEntries, AddingAFieldToALargeChartKeepsEveryLayoutConsistent)
{
    auto settings = WTemplate::makeBuiltIn();
    for (int i = 0; i < 12; ++i) {
        auto copy = std::make_unique<WLayout>(*settings->layouts().at(0));
        copy->m_name = "L" + std::to_string(i);
        settings->layouts().append(std::move(copy));
    }
    std::vector<std::uint16_t> levels(15000, 3);
    levels[0] = 1;
    levels[1] = 2;
    auto tree = MakeTree(levels);
    std::vector<FieldEntry> entries = FieldEntries(*settings, FieldList::Chart);
    entries.push_back({"Phone", std::nullopt});
    ASSERT_TRUE(ApplyFieldEntries(*settings, *tree, FieldList::Chart, entries));
    ExpectLayoutsAgree(*settings);
    // Then delete field 0: every box's name leaves, the phone field moves to 1.
    for (WTreeNode* node : AllNodes(*tree))
        node->object->setText(2, "555");
    // The list is read again because the Phone entry above still has no index; applying it a
    // second time would make Phone a new field without the "555" texts.
    entries = FieldEntries(*settings, FieldList::Chart);
    entries.erase(entries.begin());
    ASSERT_TRUE(ApplyFieldEntries(*settings, *tree, FieldList::Chart, entries));
    ExpectLayoutsAgree(*settings);
    for (WTreeNode* node : AllNodes(*tree)) {
        ASSERT_EQ(node->object->text(1), "555");
        ASSERT_EQ(node->object->m_texts->size(), 2u);
    }
}
