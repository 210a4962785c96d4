// Headerless text whose lines are indented: the indentation gives the levels, and every text that
// is not such a list reads as before.
#include "persist/indented_list.h"

#include "text_test_support.h"

#include "model/tree_builders.h"

#include "model/corvanelledoc.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// The built-in new chart without boxes, the data imported as a paste does (indentation detected).
class IndentedListImport : public ::testing::Test {
protected:
    IndentedListImport() { m_doc.newDocument(); }

    std::string import(std::string_view data)
    {
        const TextImportResult result =
            ImportTextData(data, TextEncoding::Windows1252, m_doc, InsertDirection::Left, {});
        EXPECT_EQ(result.boxes, m_doc.m_tree->count());
        m_doc.m_tree->commitNew();
        EXPECT_TRUE(m_doc.m_tree->checkInvariants());
        return Outline(*m_doc.m_tree);
    }

    COrvanelleDoc m_doc;
};

} // namespace

// Levels are worked out by hand: depth + 1 on an empty chart, a line at most one deeper than the
// line before and never shallower than the first.
TEST_F(IndentedListImport, IndentationGivesTheLevels)
{
    struct Case {
        const char* name;
        const char* data;
        const char* outline;
    };
    const Case cases[] = {
        {"tabs", "Ann\n\tBob\n\t\tCid\n\tDee\n", "Ann1 Bob2 Cid3 Dee2"},
        {"twoSpaces", "Ann\n  Bob\n    Cid\n  Dee\n", "Ann1 Bob2 Cid3 Dee2"},
        {"fourSpaces", "Ann\n    Bob\n        Cid\n    Dee\n", "Ann1 Bob2 Cid3 Dee2"},
        {"mixedTabsAndSpaces", "Ann\n\tBob\n        Cid\n\t    Dee\n", "Ann1 Bob2 Cid3 Dee3"},
        {"jumpOfTwoLevels", "Ann\n\t\tBob\n\t\t\tCid\nDee\n", "Ann1 Bob2 Cid3 Dee1"},
        {"blankLinesLeftOut", "\nAnn\n\n\tBob\n   \n\t\n\tCid\n\n", "Ann1 Bob2 Cid2"},
        {"crlf", "Ann\r\n\tBob\r\n\t\tCid\r\n", "Ann1 Bob2 Cid3"},
        {"spacesShortOfALevelCountForNothing", "Ann\n  Bob\n   Cid\n", "Ann1 Bob2 Cid2"},
        {"shallowerThanTheFirstIsHeldAtIt", "\tAnn\nBob\n\t\tCid\n", "Ann1 Bob1 Cid2"},
        {"noFinalLineEnd", "Ann\n\tBob", "Ann1 Bob2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.newDocument();
        EXPECT_EQ(import(c.data), c.outline);
    }
}

// Unindented text, the program's own tab export (the same number of tabs on every line, so an empty
// first column is no indentation) and a text with the outline header keep their meaning.
TEST_F(IndentedListImport, TextThatIsNoIndentedListReadsAsBefore)
{
    struct Case {
        const char* name;
        const char* data;
        const char* outline;
    };
    const Case cases[] = {
        {"unindented", "Ann\tBoss\nBob\n\nCid\n", "Ann1 Bob1 1 Cid1"},
        {"ownTabExportWithAnEmptyFirstColumn", "Ann\tBoss\r\n\tHelper\r\nCid\tClerk\r\n", "Ann1 1 Cid1"},
        {"outlineHeaderWins", "Orvanelle Outline Text\tName\n1\tAnn\n2\tBob\n1\t  Cid\n", "Ann1 Bob2   Cid1"},
        {"quotedFirstField", "\"Ann\",\"Boss\"\n\"  Bob\",\"Aide\"\n", "Ann1   Bob1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.newDocument();
        EXPECT_EQ(import(c.data), c.outline);
    }
    // In the tab export the empty first column stays field 0 and Helper fills field 1.
    m_doc.newDocument();
    import("Ann\tBoss\n\tHelper\n");
    const WTreeNode* second = WObNTree::nextVisible(m_doc.m_tree->firstVisible());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->object->text(0), "");
    EXPECT_EQ(second->object->text(1), "Helper");
}

// After the indentation the line is split on tabs into the field texts, Name then Position.
TEST_F(IndentedListImport, TheRestOfTheLineFillsTheFields)
{
    EXPECT_EQ(import("Ann\tChief\n\tBob\tDeputy\n\t\t  Cid\n"), "Ann1 Bob2 Cid3");
    const WTreeNode* bob = Find(*m_doc.m_tree, "Bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->object->text(1), "Deputy");
    EXPECT_EQ(m_doc.m_template->m_fieldNames.size(), 2u) << "no column was taken for a field";
}

// Pasted below a box, the list's first line goes below it and the rest follow in their levels.
TEST_F(IndentedListImport, LevelsMoveOntoTheChartBelowTheCurrentBox)
{
    m_doc.m_tree = MakeTree({1});
    m_doc.m_current = m_doc.m_tree->firstVisible();
    const TextImportResult result =
        ImportTextData("Ann\n  Bob\nCid\n", std::nullopt, m_doc, InsertDirection::Below, {});
    EXPECT_EQ(result.boxes, 3u);
    m_doc.m_tree->commitNew();
    EXPECT_EQ(Outline(*m_doc.m_tree), "a1 Ann2 Bob3 Cid2");
}

TEST(DetectIndentedList, SpacesPerLevelIsTheSmallestIndentation)
{
    struct Case {
        const char* name;
        const char* data;
        int spacesPerLevel; // -1: not an indented list
    };
    const Case cases[] = {
        {"empty", "", -1},
        {"onlyBlankLines", "\n  \n\t\n", -1},
        {"tabsOnly", "a\n\tb\n", 0},
        {"fourThenEight", "a\n        b\n    c\n", 4},
        {"equalTabsOnEveryLine", "a\tb\n\tc\n", -1},
        {"noTabsAndSpaces", "a\n b\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource source(Bytes(c.data));
        TextReader reader(source, TextEncoding::Windows1252);
        const std::optional<IndentedList> shape = DetectIndentedList(reader);
        EXPECT_EQ(shape ? static_cast<int>(shape->spacesPerLevel) : -1, c.spacesPerLevel);
    }
}

// Opening a file looks for indentation over the file itself, before importing it.
TEST_F(IndentedListImport, TextFilesAreReadTheSameWay)
{
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "indented_list_test.txt";
    std::ofstream(path, std::ios::binary) << "Ann\r\n    Bob\r\n        Cid\r\n    Dee\r\n";
    const TextFileImport import = ImportTextFile(m_doc, path.string(), {});
    EXPECT_FALSE(import.error);
    EXPECT_EQ(Outline(*m_doc.m_tree), "Ann1 Bob2 Cid3 Dee2");
    std::filesystem::remove(path);
}
