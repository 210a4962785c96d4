#include "persist/text_import.h"

#include "recording_host.h"
#include "text_test_support.h"

#include "model/tree_builders.h"

#include "model/chart_fields.h"
#include "model/strings.h"
#include "model/corvanelledoc.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "model/wtextlayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A built-in new chart (fields Name and Position, layout Normal) without boxes.
class TextImport : public ::testing::Test {
protected:
    TextImport() { m_doc.newDocument(); }

    WTemplate& settings() { return *m_doc.m_template; }
    WObNTree& tree() { return *m_doc.m_tree; }

    WLayout* addLayout(const std::string& name)
    {
        auto layout = std::make_unique<WLayout>(*settings().layouts().at(0));
        layout->m_name = name;
        layout->m_useCount = 0;
        return settings().layouts().append(std::move(layout));
    }

    // Boxes from MakeTree, each given the Normal layout.
    void useTree(const std::vector<std::uint16_t>& levels)
    {
        m_doc.m_tree = MakeTree(levels);
        for (WTreeNode* node : AllNodes(tree()))
            node->object->setLayout(settings().layouts().at(0));
    }

    // "name:layout:marks" of every box of the whole list, committed nodes only named.
    std::string boxes()
    {
        std::string text;
        for (WTreeNode* node : AllNodes(tree())) {
            text += text.empty() ? "" : " ";
            text += NameOf(node) + std::to_string(node->level) + ":" +
                    (node->object->layout() ? node->object->layout()->m_name : "-") + ":" +
                    std::to_string(node->object->m_marks);
        }
        return text;
    }

    COrvanelleDoc m_doc;
};

const std::string HEADER = "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tName\tPosition\r\n";

} // namespace

TEST_F(TextImport, OutlineTextRebuildsTreeLayoutsAndMarks)
{
    const TextImportResult result =
        ImportString(m_doc, HEADER + "1\tNormal\t0\tA\tBoss\r\n2\tNormal\t16\tB\tHelper\r\n");
    EXPECT_EQ(result.boxes, 2u);
    EXPECT_EQ(boxes(), "A1:Normal:0 B2:Normal:16");
    EXPECT_EQ(Find(tree(), "B")->object->text(1), "Helper");
    EXPECT_EQ(Outline(tree()), "A1n B2n"); // left for the caller to commit
    EXPECT_EQ(m_doc.m_current, result.first);
    EXPECT_EQ(settings().m_fieldNames, (std::vector<std::string>{"Name", "Position"}));
    EXPECT_TRUE(tree().checkInvariants());
}

// Levels are clamped to no shallower than the first line and one deeper than the line before;
// the data's levels are moved so that the first line lands where the first box was inserted.
TEST_F(TextImport, ClampsLevelsAndMovesThemOntoTheChart)
{
    struct Case {
        const char* name;
        const char* levels; // one line per level, the box named after its line
        const char* outline;
    };
    const Case cases[] = {
        {"raisedToTheFirstAndOneDeeperAtMost", "3a 5b 2c", "x1 a2n b3n c2n"},
        {"deepThenBackOut", "1a 2b 3c 2d 1e", "x1 a2n b3n c4n d3n e2n"},
        {"hugeAndNonNumericLevels", "5a 99999999999b 0c", "x1 a2n b3n c2n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.newDocument();
        useTree({1, 2});
        m_doc.m_current = Find(tree(), "b");
        // x is the superior, b the current box whose left the import goes to; b is then named last.
        std::string text = HEADER;
        for (std::string_view line = c.levels; !line.empty();) {
            const std::size_t space = line.find(' ');
            const std::string_view word = line.substr(0, space);
            text += std::string(word.substr(0, word.size() - 1)) + "\tNormal\t0\t" +
                    std::string(word.substr(word.size() - 1)) + "\n";
            line = space == std::string_view::npos ? "" : line.substr(space + 1);
        }
        Find(tree(), "a")->object->setText(0, "x");
        ImportString(m_doc, text, InsertDirection::Left);
        std::string outline = Outline(tree());
        EXPECT_EQ(outline.substr(0, outline.rfind(' ')), c.outline);
        EXPECT_EQ(outline.substr(outline.rfind(' ') + 1), "b2");
        EXPECT_TRUE(tree().checkInvariants());
    }
}

TEST_F(TextImport, DirectionsAndAnchors)
{
    struct Case {
        const char* name;
        InsertDirection direction;
        bool collapsed;
        const char* outline;
    };
    // Chart a1 b2 c3 d3 with b current; the data is p (level 1), q (level 2), r (level 1).
    const Case cases[] = {
        {"left", InsertDirection::Left, false, "a1 p2n q3n r2n b2 c3 d3"},
        {"rightAfterTheSubtree", InsertDirection::Right, false, "a1 b2 c3 d3 p2n q3n r2n"},
        {"belowAdoptsThenFollowsTheChildren", InsertDirection::Below, false, "a1 b2 p3n c4 d4 q4n r3n"},
        {"belowACollapsedBoxHidesWhatIsUnderIt", InsertDirection::Below, true, "a1 b2 p3n+ c4h d4h q4nh r3n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.newDocument();
        useTree({1, 2, 3, 3});
        m_doc.m_current = Find(tree(), "b");
        if (c.collapsed)
            tree().collapse(m_doc.m_current);
        ImportString(m_doc, HEADER + "1\tNormal\t0\tp\n2\tNormal\t0\tq\n1\tNormal\t0\tr\n", c.direction);
        EXPECT_EQ(Outline(tree()), c.outline);
        EXPECT_TRUE(tree().checkInvariants());
    }
}

TEST_F(TextImport, WithoutHeaderEveryLineIsASiblingAndExtraColumnsCreateFields)
{
    settings().m_fieldNames.push_back("Untitled Field:1"); // taken: the next free number is used
    for (std::size_t i = 0; i < settings().layouts().size(); ++i)
        settings().layouts().at(i)->addFields(3, FK_TEXT, ZONE_CENTER, GROUP_CENTER, true);
    ImportString(m_doc, "\"a\",\"b\"\n\n3\tx\ty\tz\tw\n");
    EXPECT_EQ(Outline(tree()), "a1n 1n 31n");
    EXPECT_EQ(settings().m_fieldNames, (std::vector<std::string>{"Name", "Position", "Untitled Field:1",
                                                                 "Untitled Field:2", "Untitled Field:3"}));
    const WDiagElement& third = *tree().tail()->object;
    EXPECT_EQ(third.text(2), "y");
    EXPECT_EQ(third.text(4), "w");
    EXPECT_TRUE(Find(tree(), "a")->object->text(1) == "b");
    const WLayout& normal = *settings().layouts().at(0);
    EXPECT_TRUE(normal.isHidden(3));
    EXPECT_EQ(normal.fieldLayout(3)->m_fieldKind, FK_TEXT);
}

// A line with more columns than a chart can have fields fills the fields up to the last one and
// leaves out (and counts) the rest, with or without a header naming the columns.
TEST_F(TextImport, ColumnsBeyondTheLastFieldAreLeftOut)
{
    const std::size_t columns = MAX_CHART_FIELDS + 2;
    for (const bool header : {false, true}) {
        SCOPED_TRACE(header);
        m_doc.newDocument();
        std::string text;
        if (header) {
            text = "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$";
            for (std::size_t c = 0; c < columns; ++c)
                text += c < 2 ? (c == 0 ? "\tName" : "\tPosition") : "\t";
            text += "\n1\tNormal\t0\t";
        }
        for (std::size_t c = 0; c < columns; ++c)
            text += (c == 0 ? "" : "\t") + std::to_string(c);
        const TextImportResult result = ImportString(m_doc, text + "\n");
        ASSERT_EQ(settings().m_fieldNames.size(), MAX_CHART_FIELDS);
        EXPECT_EQ(settings().m_fieldNames[2], "Untitled Field:1");
        EXPECT_EQ(settings().m_fieldNames.back(), "Untitled Field:" + std::to_string(MAX_CHART_FIELDS - 2));
        EXPECT_EQ(result.droppedTexts, 2u);
        const WDiagElement& box = *tree().head()->object;
        EXPECT_EQ(box.text(0), "0");
        EXPECT_EQ(box.text(MAX_CHART_FIELDS - 1), std::to_string(MAX_CHART_FIELDS - 1));
        EXPECT_TRUE(settings().layouts().at(0)->isHidden(static_cast<int>(MAX_CHART_FIELDS - 1)));
    }
}

// Every header column maps to exactly one field, and field names stay unique.
TEST_F(TextImport, HeaderColumnsMatchFieldsByExactNameOrCreateThem)
{
    ImportString(m_doc, "Orvanelle Outline Text\tposition\t$$MARKER$$\tName\t\tName\t$$LAYOUT$$\tPosition\n"
                        "1\tp\t0\tn\te\tn2\tNormal\tP\n");
    EXPECT_EQ(settings().m_fieldNames, (std::vector<std::string>{"Name", "Position", "position",
                                                                 "Untitled Field:1", "Untitled Field:2"}));
    const WDiagElement& box = *tree().head()->object;
    EXPECT_EQ(box.text(0), "n");
    EXPECT_EQ(box.text(1), "P");
    EXPECT_EQ(box.text(2), "p");
    EXPECT_EQ(box.text(3), "e");
    EXPECT_EQ(box.text(4), "n2");
}

// The special columns are the first of their names, so a field named like one survives a round trip.
TEST_F(TextImport, FieldNamedLikeASpecialColumnStaysAField)
{
    ImportString(m_doc,
                 "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tName\t$$MARKER$$\n1\tNormal\t16\tn\tm\n");
    EXPECT_EQ(settings().m_fieldNames, (std::vector<std::string>{"Name", "Position", "$$MARKER$$"}));
    EXPECT_EQ(tree().head()->object->m_marks, 16);
    EXPECT_EQ(tree().head()->object->text(2), "m");
}

TEST_F(TextImport, DeleteAbsentFieldsOnlyInAChartWithoutBoxes)
{
    TextImportOptions options;
    options.deleteAbsentFields = true;
    const std::string text =
        "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tPosition\tDept\n1\tNormal\t0\tBoss\tSales\n";
    ImportString(m_doc, text, InsertDirection::Left, options);
    EXPECT_EQ(settings().m_fieldNames, (std::vector<std::string>{"Position", "Dept"}));
    EXPECT_EQ(tree().head()->object->text(0), "Boss");

    m_doc.newDocument();
    useTree({1});
    ImportString(m_doc, text, InsertDirection::Right, options);
    EXPECT_EQ(settings().m_fieldNames, (std::vector<std::string>{"Name", "Position", "Dept"}));
}

TEST_F(TextImport, LayoutByNameIgnoringCaseAndMarksMasked)
{
    addLayout("Staff");
    WLayout* deep = addLayout("Deep");
    settings().setDefaultLayout(2, deep);
    ImportString(m_doc, HEADER + "1\tstaff\t1023\ta\n2\t\tabc\tb\n2\tNoSuch\t70000\tc\n1\tNormal\t-1\td\n");
    // Empty and unknown names take the level's default: Deep for level 2.
    EXPECT_EQ(boxes(), "a1:Staff:1023 b2:Deep:0 c2:Deep:1023 d1:Normal:0");
}

TEST_F(TextImport, DateFieldsKeepOnlyTextsThatReadAsDates)
{
    settings().layouts().at(0)->fieldLayout(1)->m_fieldKind = FK_DATE;
    ImportString(m_doc, "a\t1/31/94\nb\tsoon\nc\t199401312345\n");
    EXPECT_EQ(Find(tree(), "a")->object->text(1), "199401310800"); // the default time 8:00
    EXPECT_EQ(Find(tree(), "b")->object->text(1), "");
    EXPECT_EQ(Find(tree(), "c")->object->text(1), "199401312345");
}

TEST_F(TextImport, HeaderWithoutDataAddsNoBox)
{
    const TextImportResult result = ImportString(m_doc, HEADER);
    EXPECT_EQ(result.boxes, 0u);
    EXPECT_EQ(result.first, nullptr);
    EXPECT_EQ(tree().count(), 0u);
    EXPECT_EQ(ImportString(m_doc, "").boxes, 0u);
}

TEST_F(TextImport, LongTextsAreCutAndTheUserToldOnce)
{
    const std::string huge(100000, 'x');
    const TextImportResult result = ImportString(m_doc, huge + "\t" + huge + "\nshort\n");
    EXPECT_EQ(result.cutTexts, 2u);
    EXPECT_EQ(tree().head()->object->text(1).size(), 65535u);
    RecordingHost host;
    ReportImportLosses(result, host);
    EXPECT_EQ(host.events, (std::vector<std::string>{std::string("error: ") + MSG_TEXT_CUT}));
}

namespace {

class TextFile : public TextImport {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("ov_text_import_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path m_dir;
    RecordingHost m_host;
};

} // namespace

TEST_F(TextFile, OpensIntoTheNewChartAndCommits)
{
    useTree({1, 2});
    settings().m_insertDirection = INSERT_BELOW;
    const std::string path = write("chart.txt", "\xEF\xBB\xBFZo\xC3\xAB\tChef\r\nBj\xC3\xB6rn\r\n");
    ASSERT_TRUE(OpenTextFile(m_doc, path, Find(tree(), "a"), {}, m_host));
    // The first box adopts b; the next line follows b.
    EXPECT_EQ(Outline(tree()), "a1 Zo\xEB"
                               "2 b3 Bj\xF6rn2");
    EXPECT_TRUE(m_host.modified);
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"status: Wait: Opening (Text) " + path,
                                                       "status: For Help, press F1"}));
}

TEST_F(TextFile, FileThatIsNotValidUtf8IsReadAsBytes)
{
    const std::string path = write("latin.txt", "Caf\xE9\n");
    ASSERT_TRUE(OpenTextFile(m_doc, path, nullptr, {}, m_host));
    EXPECT_EQ(Outline(tree()), "Caf\xE9"
                               "1");
}

// The program writes its own outline text byte for byte, so a file that starts with its header
// reads as Windows-1252 even where the bytes are valid UTF-8 ("\xC3\xA9" is "Ã©", not "é"); only the
// byte-order mark makes it UTF-8. Other text keeps the detection.
TEST_F(TextFile, OwnOutlineTextIsWindows1252UnlessMarked)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string outline;
    };
    const std::string header = "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tName\r\n";
    const Case cases[] = {
        {"ownHeader", header + "1\tNormal\t0\t\xC3\xA9\r\n",
         "\xC3\xA9"
         "1"},
        {"ownHeaderQuoted",
         "\"Orvanelle Outline Text\"\t$$LAYOUT$$\t$$MARKER$$\tName\r\n1\tNormal\t0\t\xC3\xA9\r\n",
         "\xC3\xA9"
         "1"},
        {"ownHeaderWithMark", "\xEF\xBB\xBF" + header + "1\tNormal\t0\t\xC3\xA9\r\n",
         "\xE9"
         "1"},
        {"noHeader", "\xC3\xA9\r\n",
         "\xE9"
         "1"},
        {"headerNameLonger", "Orvanelle Outline Texts\r\n\xC3\xA9\r\n",
         "Orvanelle Outline Texts1 \xE9"
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useTree({});
        m_doc.m_current = nullptr;
        const std::string path = write(std::string(c.name) + ".txt", c.bytes);
        ASSERT_TRUE(OpenTextFile(m_doc, path, nullptr, {}, m_host));
        EXPECT_EQ(Outline(tree()), c.outline);
    }
}

TEST_F(TextFile, OnlyRegularFilesAreOpened)
{
    struct Case {
        const char* name;
        std::string path;
        ChartFileError error;
    };
    const Case cases[] = {
        {"folder", m_dir.string(), ChartFileError::NotRegular},
        {"missing", (m_dir / "none.txt").string(), ChartFileError::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.events.clear();
        EXPECT_FALSE(OpenTextFile(m_doc, c.path, nullptr, {}, m_host));
        EXPECT_EQ(m_host.events.back(), "error: " + chartFileMessage(c.error, FileAccess::Read, c.path));
        EXPECT_EQ(tree().count(), 0u);
        EXPECT_FALSE(m_host.modified);
    }
}

// Real-world text: CR LF or LF, no final newline, blank lines, stray quotes, control bytes and a
// long file all become boxes, one per line.
TEST_F(TextFile, RealWorldTextIsNeverRefused)
{
    std::string text;
    for (int i = 0; i < 200000; ++i) {
        text += i % 3 == 0 ? "\"odd \"quote\t" : "name,with,commas\t";
        text += std::string("\x01\x00\x1F", 3) + (i % 2 ? "\r\n" : "\n");
        if (i % 1000 == 0)
            text += "\n";
    }
    text += "last line";
    const std::string path = write("big.txt", text);
    ASSERT_TRUE(OpenTextFile(m_doc, path, nullptr, {}, m_host));
    EXPECT_EQ(tree().count(), 200000u + 200u + 1u);
    EXPECT_EQ(tree().head()->object->text(0), "odd quote");
    EXPECT_EQ(tree().tail()->object->text(0), "last line");
    EXPECT_EQ(tree().newCount(), 0u);
}
