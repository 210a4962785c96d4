/*
 * Exports small charts as outline, comma and tab text and compares the result byte for byte. A
 * test gives the fixture's document a tree with useTree, sets texts, layouts, marks, selection or
 * focus on the model, then calls ExportString. Two tests also go through ImportString, one
 * starting from text and one from a chart, so the outline form must stay in step with its reader.
 * The last tests choose the form by file extension and write to disk.
 */
#include "persist/text_export.h"

#include "text_test_support.h"

#include "model/tree_builders.h"

#include "model/corvanelledoc.h"
#include "model/date_text.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "model/wtextlayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A built-in new chart whose boxes come from MakeTree, each in the Normal layout.
class TextExport : public ::testing::Test {
protected:
    TextExport() { m_doc.newDocument(); }

    // Boxes are named a, b, c in list order, so {1, 2} gives a at level 1 and b at level 2. Call
    // this before taking box pointers, as the document's earlier tree is replaced.
    void useTree(const std::vector<std::uint16_t>& levels)
    {
        m_doc.m_tree = MakeTree(levels);
        for (WTreeNode* node : AllNodes(tree()))
            node->object->setLayout(settings().layouts().at(0));
        m_doc.m_current = tree().head();
    }

    WTemplate& settings() { return *m_doc.m_template; }
    WObNTree& tree() { return *m_doc.m_tree; }

    COrvanelleDoc m_doc;
};

// Ends in the new document's field names, so it fits only while a test leaves Name and Position in
// place.
const std::string HEADER = "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tName\tPosition\r\n";

} // namespace

TEST_F(TextExport, WritesTheThreeKinds)
{
    useTree({1});
    tree().head()->object->setText(0, "Ann");
    tree().head()->object->setText(1, "Chief");
    EXPECT_EQ(ExportString(m_doc, OUTLINE_TEXT), HEADER + "1\tNormal\t0\tAnn\tChief\r\n");
    EXPECT_EQ(ExportString(m_doc, COMMA_TEXT), "\"Ann\",\"Chief\"\r\n");
    EXPECT_EQ(ExportString(m_doc, TAB_TEXT), "Ann\tChief\r\n");

    // With no fields left, the tab after the marker column is still written, so the header and the
    // box's line both end in an empty column.
    settings().m_fieldNames.clear();
    EXPECT_EQ(ExportString(m_doc, OUTLINE_TEXT),
              "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\t\r\n1\tNormal\t0\t\r\n");
}

TEST_F(TextExport, QuotesAndDatesPerKind)
{
    useTree({1});
    settings().layouts().at(0)->fieldLayout(1)->m_fieldKind = FK_DATE;
    WDiagElement& box = *tree().head()->object;
    box.setText(0, "say \"hi\"");
    box.setText(1, "199401312345");
    TextDisplay display;
    display.dateFormat = 1;
    const std::string shown = FormatDateText("199401312345", 0, display.intl, 1);
    // If the formatted date equalled the stored digits, the checks below could not tell the two
    // apart. Outline text keeps 199401312345, while comma and tab text show the formatted date.
    ASSERT_NE(shown, "199401312345");
    EXPECT_EQ(ExportString(m_doc, OUTLINE_TEXT, display),
              HEADER + "1\tNormal\t0\tsay \"hi\"\t199401312345\r\n");
    EXPECT_EQ(ExportString(m_doc, COMMA_TEXT, display), "\"say \"\"hi\"\"\",\"" + shown + "\"\r\n");
    EXPECT_EQ(ExportString(m_doc, TAB_TEXT, display), "say \"hi\"\t" + shown + "\r\n");
}

// Whole chart: every live box of the whole list, whatever is focused, collapsed or deleted.
TEST_F(TextExport, WholeChartWritesEveryLiveBox)
{
    // The list is a1 b2 c3 d2. At the export a lies outside the focus on b, and c sits under a
    // collapsed box, yet both are written; only the deleted d is left out.
    useTree({1, 2, 3, 2});
    tree().collapse(Find(tree(), "b"));
    tree().focusOn(Find(tree(), "d"));
    tree().deleteNode(Find(tree(), "d"));
    tree().focusOn(Find(tree(), "b"));
    EXPECT_EQ(ExportString(m_doc, TAB_TEXT), "a\t\r\nb\t\r\nc\t\r\n");
    EXPECT_EQ(tree().deletedCount(), 1u); // the undo record stays
    EXPECT_EQ(RawWalk(tree().firstVisible()), "b c");
}

// Chart a1 b2 c3 d4 e2; selected sets and the levels written for them.
TEST_F(TextExport, SelectionLevelsAreRebased)
{
    struct Case {
        const char* name;
        const char* selected;
        const char* lines;
    };
    // A box gets one level more than its superior if that one is written too, otherwise it starts
    // at 1. In "ac" the superior of c is b, which is not selected, so c gets 1; in "bcd" the
    // levels 2, 3, 4 become 1, 2, 3.
    const Case cases[] = {
        {"boxAndGrandchild", "ac", "1a 1c"},
        {"chain", "bcd", "1b 2c 3d"},
        {"siblings", "be", "1b 1e"},
        {"noneSelectedWritesTheCurrentBox", "", "1c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useTree({1, 2, 3, 4, 2});
        for (const char* p = c.selected; *p; ++p)
            tree().setSelected(Find(tree(), std::string(1, *p)), true);
        m_doc.m_current = Find(tree(), "c");
        std::string text = ExportString(m_doc, {'\t', true, true});
        std::string lines;
        std::istringstream in(text.substr(HEADER.size()));
        for (std::string line; std::getline(in, line);) {
            lines += lines.empty() ? "" : " ";
            // Joins the level before the first tab and the first letter after the marker column,
            // giving for example 1a. This relies on every marker being 0 and on names of one
            // letter.
            lines += line.substr(0, line.find('\t')) + line.substr(line.find("\t0\t") + 3, 1);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(tree().selectedCount(), std::string(c.selected).size());
    }
}

TEST_F(TextExport, ExportOfAnImportedOutlineGivesBackTheSameLines)
{
    // Each line is already as the writer forms it: quotes are doubled only where a text begins
    // with one, and empty last columns keep their tabs. No level is more than one deeper than the
    // line before, so the import clamps nothing.
    const std::string text = "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tName\tPosition\tDept\r\n"
                             "1\tNormal\t0\tAnn\tChief\tBoard\r\n"
                             "2\tNormal\t16\t\"\"\"Bud\"\", Jr\"\tHelper\t\r\n"
                             "2\tNormal\t272\tsay \"hi\"\t\t\r\n"
                             "3\tNormal\t1023\t" +
                             std::string(1000, 'x') +
                             "\ta,b\tQ\r\n"
                             "1\tNormal\t0\t\t\t\r\n";
    ImportString(m_doc, text);
    EXPECT_EQ(ExportString(m_doc, OUTLINE_TEXT), text);
}

// A chart exported as outline text and imported into a new chart from the same settings gives back
// the same tree, layouts, marks and texts.
TEST_F(TextExport, ImportOfAnExportedChartGivesBackTheChart)
{
    auto staff = std::make_unique<WLayout>(*settings().layouts().at(0));
    staff->m_name = "Staff";
    staff->m_useCount = 0;
    WLayout* staffLayout = settings().layouts().append(std::move(staff));
    useTree({1, 2, 3, 3, 2, 1, 2});
    const std::vector<WTreeNode*> nodes = AllNodes(tree());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        WDiagElement& box = *nodes[i]->object;
        box.m_marks = static_cast<std::uint16_t>((i * 37) & MK_ALL);
        // Odd boxes get a text that begins with a quote and so must be quoted; even ones get a
        // comma and inner quotes, which tab-separated text leaves as they are.
        box.setText(1, i % 2 ? "\"quoted\" start" : "a,b \"c\"");
        if (i % 3 == 0)
            box.setLayout(staffLayout);
    }
    const std::string exported = ExportString(m_doc, OUTLINE_TEXT);

    COrvanelleDoc copy;
    copy.newDocument();
    auto staffCopy = std::make_unique<WLayout>(*copy.m_template->layouts().at(0));
    // Import finds layouts by name, so the new chart needs its own Staff; an unknown name would
    // take the level's default layout instead.
    staffCopy->m_name = "Staff";
    staffCopy->m_useCount = 0;
    copy.m_template->layouts().append(std::move(staffCopy));
    ImportString(copy, exported);
    copy.m_tree->commitNew();

    const std::vector<WTreeNode*> again = AllNodes(*copy.m_tree);
    ASSERT_EQ(again.size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again[i]->level, nodes[i]->level);
        EXPECT_EQ(again[i]->object->layout()->m_name, nodes[i]->object->layout()->m_name);
        EXPECT_EQ(again[i]->object->m_marks, nodes[i]->object->m_marks);
        for (std::size_t f = 0; f < settings().m_fieldNames.size(); ++f)
            EXPECT_EQ(again[i]->object->text(f), nodes[i]->object->text(f));
    }
    EXPECT_EQ(copy.m_template->m_fieldNames, settings().m_fieldNames);
    EXPECT_EQ(ExportString(copy, OUTLINE_TEXT), exported);
}

TEST(TextKindForPath, ByExtensionInAnyCase)
{
    struct Case {
        const char* path;
        std::optional<SaveKind> kind;
    };
    // The dot in a.b belongs to a folder and must not count, and a bare txt has no extension at
    // all.
    const Case cases[] = {
        {"org.txt", SaveKind::OutlineText},
        {"ORG.TXT", SaveKind::OutlineText},
        {"a.b/org.csv", SaveKind::TextCommas},
        {"org.Tsv", SaveKind::TextTabs},
        {"org.ovc", std::nullopt},
        {"txt", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TextKindForPath(c.path), c.kind);
    }
}

TEST_F(TextExport, FileIsReplacedOnlyWhenWritten)
{
    useTree({1, 2});
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("ov_text_export_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "chart.csv").string();
    std::ofstream(path) << "old";

    ASSERT_EQ(ExportTextFile(path, m_doc, SaveKind::TextCommas, {}), std::nullopt);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\"a\",\"\"\r\n\"b\",\"\"\r\n");
    EXPECT_EQ(ExportTextFile((dir / "none" / "x.txt").string(), m_doc, SaveKind::OutlineText, {}),
              ChartFileError::NotFound);
    EXPECT_EQ(ExportTextFile(dir.string(), m_doc, SaveKind::OutlineText, {}), ChartFileError::NotRegular);
    // Only chart.csv remains: the failed exports created neither a file nor the missing folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1); // no leftovers
    std::filesystem::remove_all(dir);
}
