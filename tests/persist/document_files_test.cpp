/*
 * Runs DocumentFiles against real files in a temporary folder and a scripted host, covering new
 * documents, opening, saving, exporting and the question before closing. The fixture ties one
 * document, one host and one set of preferences to the DocumentFiles under test. A test sets the
 * preferences and the host's answers first, makes the call, then compares the recorded events, the
 * document and the files on disk. Since that state lasts for the whole test, the table tests clear
 * the events before each case.
 */
#include "archive_bytes_builder.h"
#include "chart_test_support.h"
#include "recording_host.h"

#include "persist/document_files.h"
#include "model/strings.h"

#include "model/corvanelledoc.h"
#include "model/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The stream is a temporary, so it is closed at the end of this statement and the bytes are in
    // the file before the caller goes on. An existing file is replaced.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class DocumentFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time apart, the test name keeps the
        // tests of one run apart.
        m_folder =
            fs::temp_directory_path() / ("ov-docfiles-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An interrupted run never reaches TearDown, and its process id can come round again.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    // An empty name gives the folder itself with a separator at the end; the open test uses that.
    std::string path(const char* name) const { return (m_folder / name).string(); }

    // A template file with boxes, remembering "Dan" as its current box.
    std::string writeSmallTemplate(const char* name)
    {
        SmallChart chart;
        const std::string file = path(name);
        putFile(file, chartBytes(*chart.settings, *chart.tree, chart.nodes[3]));
        return file;
    }

    fs::path m_folder;
    COrvanelleDoc m_doc;
    RecordingHost m_host;
    Preferences m_preferences;
    // Declared last because it is built from the members above and works on them afterwards; it is
    // also destroyed before them.
    DocumentFiles m_files{m_doc, m_host, m_preferences};
};

TEST(SaveKindForPath, TemplateByItsExtensionInAnyCase)
{
    // The last extension decides, so "a.ovt.bak" is a chart. ".ovt" is a template although
    // std::filesystem sees no extension in such a name, and "ovt" without the dot is a chart.
    const std::pair<const char*, SaveKind> cases[] = {
        {"a.ovt", SaveKind::Template}, {"A.OVT", SaveKind::Template}, {"/x/y.OvT", SaveKind::Template},
        {".ovt", SaveKind::Template},  {"a.ovc", SaveKind::Chart},    {"a.ovt.bak", SaveKind::Chart},
        {"ovt", SaveKind::Chart},      {"", SaveKind::Chart},
    };
    for (const auto& [path, kind] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(saveKindForPath(path), kind);
    }
}

TEST_F(DocumentFilesTest, NewDocumentTakesTheTemplateFileWhenItCanBeRead)
{
    m_preferences.templateFile = writeSmallTemplate("company.ovt");
    m_files.newDocument();
    const std::vector<std::string> expected = {
        "status: Wait: Opening (Template) " + m_preferences.templateFile, "status: For Help, press F1"};
    EXPECT_EQ(m_host.events, expected);
    ASSERT_NE(m_doc.m_tree, nullptr);
    EXPECT_EQ(m_doc.m_tree->count(), 6u);
    ASSERT_NE(m_files.rememberedBox(), nullptr);
    EXPECT_EQ(m_files.rememberedBox()->object->text(0), "Dan");
    // The remembered box is kept apart from the current one: Dan is remembered, yet the current
    // box is the head of the tree.
    EXPECT_EQ(m_doc.m_current, m_doc.m_tree->head());
    EXPECT_FALSE(m_host.modified);
}

TEST_F(DocumentFilesTest, NewDocumentFallsBackToTheBuiltInChartAfterTheReport)
{
    putFile(path("notes.txt"), {'h', 'e', 'l', 'l', 'o'});
    // An empty expectedError means that nothing may be reported, as having no template file set is
    // no failure.
    const struct {
        const char* name;
        std::string templateFile;
        std::string expectedError;
    } cases[] = {
        {"noPreference", "", ""},
        {"missing", path("missing.ovt"), formatMessage(MSG_READ_NOT_FOUND, path("missing.ovt"))},
        {"notAChart", path("notes.txt"), formatMessage(MSG_READ_NOT_VALID, path("notes.txt"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.events.clear();
        m_preferences.templateFile = c.templateFile;
        m_files.newDocument();
        // The number of matching events becomes true when there is at least one, to be compared
        // with whether an error was expected.
        const bool reported =
            std::count(m_host.events.begin(), m_host.events.end(), "error: " + c.expectedError);
        EXPECT_EQ(reported, !c.expectedError.empty());
        ASSERT_NE(m_doc.m_template, nullptr);
        EXPECT_EQ(m_doc.m_template->m_fieldNames, (std::vector<std::string>{"Name", "Position"}));
        EXPECT_EQ(m_doc.m_tree->count(), 0u);
        EXPECT_EQ(m_files.rememberedBox(), nullptr);
        EXPECT_FALSE(m_host.modified);
    }
}

TEST_F(DocumentFilesTest, OpenReportsEachFailureWithItsMessageAndClearsTheDocument)
{
    SmallChart chart;
    const std::vector<std::uint8_t> good = chartBytes(*chart.settings, *chart.tree);
    // Assumes that the small chart takes more than 100 bytes, so that the cut falls inside the
    // data.
    putFile(path("cut.ovc"), std::vector<std::uint8_t>(good.begin(), good.begin() + 100));
    std::vector<std::uint8_t> newer = good;
    // The bytes that introduce the WLayout class with schema 3. Finding them in the good file
    // locates the schema, whose low byte is at index 2, so that one changed byte makes the file
    // look newer. The sequence has to occur in the file, because the search result is written
    // through at once.
    const std::vector<std::uint8_t> record = ArchiveBytes().newClass(3, "WLayout");
    std::search(newer.begin(), newer.end(), record.begin(), record.end())[2] = 4; // WLayout schema 4
    putFile(path("newer.ovc"), newer);
    // Opening a pipe for reading normally waits until someone writes to it, so this case ends only
    // if the pipe is recognised without such a wait.
    ASSERT_EQ(::mkfifo(path("pipe.ovc").c_str(), 0600), 0);
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"missing.ovc", MSG_READ_NOT_FOUND},
        {"cut.ovc", MSG_READ_NOT_VALID},
        {"newer.ovc", MSG_READ_DIFFERENT_VERSION},
        {"pipe.ovc", MSG_READ_NOT_REGULAR},
        {"", MSG_READ_NOT_REGULAR}, // the folder itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Gives the failed open a document to clear; without it the null checks below would hold
        // from the case before.
        m_doc.newDocument();
        m_host.events.clear();
        const std::string file = path(c.file);
        EXPECT_FALSE(m_files.openDocument(file));
        // The order matters too: the status line is back to its idle text before the error is
        // shown.
        EXPECT_EQ(m_host.events, (std::vector<std::string>{"status: Wait: Opening (Native) " + file,
                                                           "status: For Help, press F1",
                                                           "error: " + formatMessage(c.message, file)}));
        EXPECT_EQ(m_doc.m_tree, nullptr);
        EXPECT_EQ(m_doc.m_template, nullptr);
    }
}

TEST_F(DocumentFilesTest, SavesChartsAndTemplatesByExtension)
{
    m_files.newDocument();
    // Set by hand so that the check after saving sees the flag being cleared.
    m_host.modified = true;
    m_doc.m_template->m_insertDirection = INSERT_BELOW;
    const std::string chartFile = path("a.ovc");
    ASSERT_TRUE(m_files.save(chartFile, true));
    EXPECT_EQ(m_host.path, chartFile);
    EXPECT_FALSE(m_host.modified);
    EXPECT_EQ(m_doc.m_template->m_insertDirection, INSERT_LEFT); // a chart stores direction 1

    // A template without boxes asks nothing.
    m_host.events.clear();
    ASSERT_TRUE(m_files.save(path("empty.OVT"), true));
    EXPECT_EQ(std::count_if(m_host.events.begin(), m_host.events.end(),
                            [](const std::string& e) { return e.starts_with("template settings"); }),
              0);

    // With boxes the settings dialog is asked; cancelling it saves nothing.
    auto* box = new WDiagElement;
    box->setLayout(m_doc.m_template->layouts().at(0));
    // The current box is what the template file should remember, checked at the end of the test.
    m_doc.m_current = m_doc.m_tree->append(box, 1);
    m_doc.m_tree->commitNew();
    m_doc.m_template->m_insertDirection = INSERT_RIGHT;
    m_host.modified = true;
    // No direction stands for a cancelled dialog.
    m_host.templateDirection = std::nullopt;
    EXPECT_FALSE(m_files.save(path("boxes.ovt"), true));
    EXPECT_FALSE(fs::exists(path("boxes.ovt")));
    EXPECT_TRUE(m_host.modified);
    // Being the last event, it shows that no saving status or error followed the cancel. The 2 is
    // the document's INSERT_RIGHT offered as the starting choice.
    EXPECT_EQ(m_host.events.back(), "template settings: 2");

    m_host.templateDirection = INSERT_BELOW;
    ASSERT_TRUE(m_files.save(path("boxes.ovt"), true));
    ChartFileRead back = readChartFile(path("boxes.ovt"), {});
    ASSERT_FALSE(back.error);
    // The direction chosen in the dialog is the one in the file, not the INSERT_RIGHT the document
    // had before.
    EXPECT_EQ(back.contents.settings->m_insertDirection, INSERT_BELOW);
    ASSERT_NE(back.contents.remembered, nullptr);
    EXPECT_EQ(back.contents.remembered, back.contents.tree->head());
}

TEST_F(DocumentFilesTest, ConvertedChartAsksBeforeOverwriting)
{
    m_files.newDocument();
    const std::string file = path("old.ovc");
    const struct {
        const char* name;
        DocumentHost::Answer answer;
        bool saved;
        bool dialogShown;
    } cases[] = {
        {"yes", DocumentHost::Answer::Yes, true, false},
        {"noBecomesSaveAs", DocumentHost::Answer::No, false, true}, // the dialog is cancelled
        {"cancel", DocumentHost::Answer::Cancel, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts without the file, so its existence afterwards tells whether this save
        // wrote it.
        fs::remove(file);
        // Set again for each case because the "yes" case clears it.
        m_doc.m_converted = true;
        m_host.events.clear();
        m_host.answers = {c.answer};
        EXPECT_EQ(m_files.save(file, true), c.saved);
        EXPECT_EQ(m_host.events.front(), "ask: " + formatMessage(MSG_EARLIER_VERSION, file));
        EXPECT_EQ(fs::exists(file), c.saved);
        // The flag goes only with a successful save, so after No or Cancel the next save asks
        // again.
        EXPECT_EQ(m_doc.m_converted, !c.saved);
        EXPECT_EQ(std::count_if(m_host.events.begin(), m_host.events.end(),
                                [](const std::string& e) { return e.starts_with("save dialog"); }),
                  c.dialogShown ? 1 : 0);
    }
}

TEST_F(DocumentFilesTest, FailedSaveLeavesTheExistingFileAndReports)
{
    m_files.newDocument();
    const std::string file = path("keep.ovc");
    putFile(file, {'o', 'l', 'd'});
    ::chmod(file.c_str(), 0444);
    const struct {
        const char* name;
        // "missing/a.ovc" lies in a folder that does not exist, the second target is a folder, and
        // the third is the file made read-only above.
        std::string target;
        const char* message;
    } cases[] = {
        {"noFolder", path("missing/a.ovc"), MSG_WRITE_NO_FOLDER},
        {"folder", m_folder.string(), MSG_WRITE_NOT_REGULAR},
        {"readOnly", file, MSG_WRITE_READ_ONLY},
    };
    for (const auto& c : cases) {
        if (std::string_view(c.name) == "readOnly" && ::geteuid() == 0)
            continue; // root may write anything
        SCOPED_TRACE(c.name);
        m_host.events.clear();
        EXPECT_FALSE(m_files.save(c.target, true));
        EXPECT_EQ(m_host.events.back(), "error: " + formatMessage(c.message, c.target));
        // Checked for all targets, so a failed save to another path may not touch this file
        // either.
        EXPECT_EQ(fileText(file), "old");
        // The path was never set, and a failed save must not give the document a name.
        EXPECT_EQ(m_host.path, "");
    }
}

TEST_F(DocumentFilesTest, ChartPastTheWordIndicesSavesNativelyAndOpensAgain)
{
    // 0x7FFE boxes need more than the 0x7FFE indices that tag words can number.
    m_files.newDocument();
    // 0x7FFE is 32766 boxes, all at level 1 and sharing the first layout.
    for (int i = 0; i < 0x7FFE; ++i) {
        auto* box = new WDiagElement;
        box->setLayout(m_doc.m_template->layouts().at(0));
        m_doc.m_tree->append(box, 1);
    }
    const std::string file = path("huge.ovc");
    EXPECT_TRUE(m_files.save(file, true));
    // Opening replaces the document, so the count below comes from the file and not from the boxes
    // appended above.
    ASSERT_TRUE(m_files.openDocument(file));
    EXPECT_EQ(m_doc.m_tree->count(), 0x7FFEu);
}

TEST_F(DocumentFilesTest, ExportsKeepTheDocumentsNameAndModifiedFlag)
{
    m_files.newDocument();
    m_host.path = path("a.ovc");
    m_host.modified = true;
    m_host.saveChoice = DocumentHost::SaveChoice{path("a.txt"), SaveKind::TextTabs};
    // Without a path the save dialog decides. It starts from the current path, and its scripted
    // answer picks the text export.
    ASSERT_TRUE(m_files.save(std::nullopt, true));
    EXPECT_EQ(m_host.events,
              (std::vector<std::string>{"save dialog: " + path("a.ovc") + " kind 1",
                                        "status: Wait: Saving (Text & Tabs) " + path("a.txt"),
                                        "export 5: " + path("a.txt"), "status: For Help, press F1"}));
    // After an export the document still belongs to a.ovc and still has unsaved changes, unlike
    // after a save as a chart.
    EXPECT_EQ(m_host.path, path("a.ovc"));
    EXPECT_TRUE(m_host.modified);
}

TEST_F(DocumentFilesTest, SaveModifiedAsksOnlyWhenModified)
{
    m_files.newDocument();
    EXPECT_TRUE(m_files.saveModified());
    // With nothing modified there is no question and no status text either.
    EXPECT_TRUE(m_host.events.empty());

    m_host.modified = true;
    // No lets the document go without saving, Cancel keeps it. Yes leads to a save, and as that is
    // cancelled the document must stay open.
    const struct {
        DocumentHost::Answer answer;
        bool mayClose;
    } cases[] = {{DocumentHost::Answer::No, true},
                 {DocumentHost::Answer::Cancel, false},
                 {DocumentHost::Answer::Yes, false}}; // Yes on an untitled chart: Save As, cancelled
    for (const auto& c : cases) {
        m_host.events.clear();
        m_host.answers = {c.answer};
        EXPECT_EQ(m_files.saveModified(), c.mayClose);
        EXPECT_EQ(m_host.events.front(), "ask: Chart1\nThis chart has changed.\n\nSave current changes?");
    }
    // Comes from the Yes case, which therefore has to stay last in the table. The two spaces
    // surround the empty name of an untitled chart.
    EXPECT_EQ(m_host.events.back(), "save dialog:  kind 1");
}

} // namespace
