// Copy, Cut and Paste as the document runs them, on the application's own clipboard (the offscreen
// platform keeps it in the process): the boxes a copy chooses and their levels, the forms offered,
// the picture rendered only on request and only of the chart as copied, pastes in the three
// directions with one Undo, and the enablers following the clipboard.
#include "editor/clipboard_commands.h"

#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"

#include "model/tree_builders.h"
#include "persist/recording_host.h"

#include "model/preferences.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"
#include "platform/clipboard.h"
#include "platform/qt_surface.h"
#include "render/chart_output.h"
#include "render/picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace {

struct ModifiedFlag : EditHost {
    void setModified(bool) override {}
};

// One chart document with its edit and clipboard commands: the built-in chart (fields Name and
// Position) holding the boxes of MakeTree in layout Normal, plus the named layouts.
struct Chart {
    Chart(ChartClipboard& clipboard, const std::vector<std::uint16_t>& levels,
          const std::vector<std::string>& layouts = {})
        : clipboardCommands(document, host, edits, clipboard)
    {
        COrvanelleDoc& doc = document.doc();
        doc.newDocument();
        for (const std::string& name : layouts) {
            auto layout = std::make_unique<WLayout>(*doc.m_template->layouts().at(0));
            layout->m_name = name;
            layout->m_useCount = 0;
            doc.m_template->layouts().append(std::move(layout));
        }
        doc.m_tree = MakeTree(levels);
        for (WTreeNode* node : AllNodes(tree()))
            node->object->setLayout(doc.m_template->layouts().at(0));
        doc.m_current = tree().firstVisible();
        document.recalculate();
    }

    WObNTree& tree() { return *document.doc().m_tree; }
    void select(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            tree().setSelected(Find(tree(), name), true);
    }
    void makeCurrent(const char* name) { document.doc().m_current = Find(tree(), name); }
    std::string layoutOf(const char* name) { return Find(tree(), name)->object->layout()->m_name; }
    bool enabled(int id)
    {
        CommandState state;
        clipboardCommands.updateCommand(id, state);
        EXPECT_TRUE(state.handled);
        return state.enabled;
    }

    Preferences preferences;
    ChartDocument document{preferences, 96};
    RecordingHost host;
    ModifiedFlag modifiedFlag;
    EditCommands edits{document, modifiedFlag, UndoTexts{"nothing", "insertion", "deletion"}};
    ClipboardCommands clipboardCommands;
};

// "b1 c2": name and level of every line of an outline copy after the header.
std::string CopiedBoxes(const QByteArray& outline)
{
    std::string boxes;
    const QList<QByteArray> lines = outline.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() < 4)
            continue;
        boxes += (boxes.empty() ? "" : " ") + fields[3].toStdString() + fields[0].toStdString();
    }
    return boxes;
}

void PutOnClipboard(const char* mimeType, const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(mimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

class ClipboardCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_clipboard = ChartClipboard::open();
        ASSERT_TRUE(m_clipboard);
        m_chart = std::make_unique<Chart>(*m_clipboard, std::vector<std::uint16_t>{1, 2, 3, 3, 2, 3});
    }
    void TearDown() override
    {
        m_chart.reset();
        QGuiApplication::clipboard()->clear();
    }
    const QMimeData* clipboardData() { return QGuiApplication::clipboard()->mimeData(); }
    bool offersPicture() { return clipboardData()->hasFormat(MIME_PNG); }

    std::unique_ptr<ChartClipboard> m_clipboard;
    std::unique_ptr<Chart> m_chart;
};

} // namespace

// Tree a1 b2 c3 d3 e2 f3. Each selected sub-tree keeps its shape; a box whose superior is not
// chosen starts again at level 1.
TEST_F(ClipboardCommandsTest, CopyChoosesSelectedBoxesWithRelativeLevels)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> selected;
        const char* current;
        const char* copied;
    };
    const Case cases[] = {
        {"currentAloneWithoutSelection", {}, "c", "c1"},
        {"subTree", {"b", "c", "d"}, "a", "b1 c2 d2"},
        {"grandchildWithoutParent", {"a", "c"}, "a", "a1 c1"},
        {"chainOfThree", {"a", "b", "c"}, "f", "a1 b2 c3"},
        {"unrelatedBoxes", {"d", "f"}, "a", "d1 f1"},
        {"twoSubTrees", {"b", "d", "e", "f"}, "a", "b1 d2 e1 f2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart(*m_clipboard, {1, 2, 3, 3, 2, 3});
        chart.select(c.selected);
        chart.makeCurrent(c.current);
        const std::string before = Outline(chart.tree());
        const CopyTexts texts = ChooseCopyTexts(chart.document, false);
        EXPECT_EQ(CopiedBoxes(texts.outline), c.copied);
        EXPECT_TRUE(
            texts.outline.startsWith("Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tName\tPosition\r\n"));
        EXPECT_TRUE(texts.outline.endsWith(QByteArray("\r\n\0", 3)));
        EXPECT_FALSE(texts.plain);
        EXPECT_EQ(Outline(chart.tree()), before); // the current box alone is not left selected
    }
}

TEST_F(ClipboardCommandsTest, PlainTextIsUtf8TabTextWithoutZeroByte)
{
    WTreeNode* c = Find(m_chart->tree(), "c");
    c->object->setText(0, "Zo\xEB");
    c->object->setText(1, "Chief");
    m_chart->document.doc().m_current = c;
    const CopyTexts texts = ChooseCopyTexts(m_chart->document, true);
    ASSERT_TRUE(texts.plain);
    EXPECT_EQ(*texts.plain, QByteArray("Zo\xC3\xAB\tChief\r\n"));
    EXPECT_TRUE(texts.outline.contains("\tZo\xEB\tChief\r\n"));
}

// CopyText and CopyMetaFile decide the forms; the outline text is always there, and copying renders
// no picture.
TEST_F(ClipboardCommandsTest, CopyOffersTheFormsThePreferencesAskFor)
{
    struct Case {
        bool copyText;
        bool copyMetaFile;
        QStringList formats;
    };
    const Case cases[] = {
        {false, true, {MIME_OUTLINE, MIME_WMF, MIME_SVG, MIME_PNG}},
        {true, true, {MIME_OUTLINE, MIME_TEXT, MIME_WMF, MIME_SVG, MIME_PNG}},
        {true, false, {MIME_OUTLINE, MIME_TEXT}},
        {false, false, {MIME_OUTLINE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formats.join(' ').toStdString());
        m_chart->preferences.copyText = c.copyText;
        m_chart->preferences.copyMetaFile = c.copyMetaFile;
        EXPECT_TRUE(m_chart->clipboardCommands.onCommand(cmd::EDIT_COPY));
        EXPECT_EQ(clipboardData()->formats(), c.formats);
        EXPECT_EQ(m_clipboard->ownData()->renderedForms(), 0);
    }
}

TEST_F(ClipboardCommandsTest, CopyAndCutNeedACurrentBox)
{
    PutOnClipboard(MIME_TEXT, "kept");
    m_chart->document.doc().m_current = nullptr;
    EXPECT_FALSE(m_chart->enabled(cmd::EDIT_COPY));
    EXPECT_FALSE(m_chart->enabled(cmd::EDIT_CUT));
    EXPECT_TRUE(m_chart->clipboardCommands.onCommand(cmd::EDIT_CUT));
    EXPECT_EQ(clipboardData()->data(MIME_TEXT), "kept");
    EXPECT_EQ(Outline(m_chart->tree()), "a1 b2 c3 d3 e2 f3");
}

// Each form is rendered once, when first asked for; the PNG has the picture's size at the chart's
// scale, with the one edge pixel the frame's outline needs.
TEST_F(ClipboardCommandsTest, PictureIsRenderedOnRequestAtTheChartsSize)
{
    ASSERT_TRUE(m_chart->clipboardCommands.copy());
    ChartMimeData* data = m_clipboard->ownData();
    ASSERT_TRUE(data);

    const QImage image = QImage::fromData(clipboardData()->data(MIME_PNG), "PNG");
    EXPECT_EQ(data->renderedForms(), 1);
    QtSurface measuring(96);
    ChartOutput output{m_chart->document.doc(),
                       *m_chart->document.chartIndex(),
                       m_chart->document.screenContext(),
                       "Chart1",
                       "",
                       std::time(nullptr)};
    const WRect picture = fitPicture(output, measuring);
    EXPECT_EQ(image.size(), QSize(picture.width() + 1, picture.height() + 1));

    const QByteArray wmf = clipboardData()->data(MIME_WMF);
    EXPECT_TRUE(wmf.startsWith("\xD7\xCD\xC6\x9A"));
    EXPECT_TRUE(clipboardData()->data(MIME_SVG).contains("<svg"));
    EXPECT_FALSE(clipboardData()->data(MIME_PNG).isEmpty());
    EXPECT_EQ(data->renderedForms(), 3);
}

// Once the chart has changed, a form not yet rendered would show another chart: it is no longer
// offered, while a form rendered before the change stays.
TEST_F(ClipboardCommandsTest, PictureOfAChangedChartIsNoLongerOffered)
{
    ASSERT_TRUE(m_chart->clipboardCommands.copy());
    EXPECT_FALSE(clipboardData()->data(MIME_SVG).isEmpty());
    m_chart->document.recalculate();
    EXPECT_EQ(clipboardData()->formats(), (QStringList{MIME_OUTLINE, MIME_SVG}));
    EXPECT_TRUE(clipboardData()->data(MIME_PNG).isEmpty());
    EXPECT_EQ(m_clipboard->ownData()->renderedForms(), 1);
}

// Closing the chart renders what is still waiting, so the picture outlives its document.
TEST_F(ClipboardCommandsTest, ClosingTheChartRendersThePictureFirst)
{
    {
        Chart other(*m_clipboard, {1, 2});
        ASSERT_TRUE(other.clipboardCommands.copy());
        EXPECT_EQ(m_clipboard->ownData()->renderedForms(), 0);
    }
    EXPECT_EQ(m_clipboard->ownData()->renderedForms(), 3);
    EXPECT_FALSE(QImage::fromData(clipboardData()->data(MIME_PNG), "PNG").isNull());
    EXPECT_TRUE(clipboardData()->hasFormat(MIME_WMF));
}

// Cut copies, then deletes; the picture shows the chart before the deletion. One Undo restores.
TEST_F(ClipboardCommandsTest, CutIsCopyThenDeleteAndUndoRestores)
{
    m_chart->select({"b", "c", "d"});
    EXPECT_TRUE(m_chart->clipboardCommands.onCommand(cmd::EDIT_CUT));
    EXPECT_EQ(CopiedBoxes(clipboardData()->data(MIME_OUTLINE)), "b1 c2 d2");
    EXPECT_EQ(Outline(m_chart->tree()), "a1 b2x c2x d2x e2 f3");
    EXPECT_EQ(m_clipboard->ownData()->renderedForms(), 3);
    EXPECT_TRUE(offersPicture());
    EXPECT_TRUE(m_chart->edits.onCommand(cmd::EDIT_UNDO));
    EXPECT_EQ(Outline(m_chart->tree()), "a1 b2 c3 d3 e2 f3");
}

// Tree a1 b2 c3 d3 e2 f3 with b current. The data are two boxes, x and a subordinate y.
TEST_F(ClipboardCommandsTest, PastesInTheThreeDirectionsAsOneInsertion)
{
    struct Case {
        int id;
        const char* outline;
    };
    const Case cases[] = {
        {cmd::PASTE_BELOW, "a1 b2 x3n c4 d4 y4n e2 f3"},
        {cmd::PASTE_LEFT, "a1 x2n y3n b2 c3 d3 e2 f3"},
        {cmd::PASTE_RIGHT, "a1 b2 c3 d3 x2n y3n e2 f3"},
    };
    const QByteArray data = "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tName\tPosition\r\n"
                            "1\tNormal\t0\tx\tX\r\n2\tNormal\t16\ty\tY\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline);
        Chart chart(*m_clipboard, {1, 2, 3, 3, 2, 3});
        chart.makeCurrent("b");
        PutOnClipboard(MIME_OUTLINE, data);
        EXPECT_TRUE(chart.enabled(c.id));
        const std::uint64_t recalculations = chart.document.recalculations();
        EXPECT_TRUE(chart.clipboardCommands.onCommand(c.id));
        EXPECT_EQ(Outline(chart.tree()), c.outline);
        EXPECT_EQ(NameOf(chart.document.doc().m_current), "x");
        EXPECT_EQ(Find(chart.tree(), "y")->object->m_marks, 16);
        EXPECT_TRUE(chart.host.modified);
        EXPECT_EQ(chart.document.recalculations(), recalculations + 1);
        EXPECT_TRUE(chart.edits.onCommand(cmd::EDIT_UNDO));
        EXPECT_EQ(chart.tree().count(), 6);
        EXPECT_TRUE(chart.tree().checkInvariants());
    }
}

// Plain text from another program: CR LF or LF line ends, UTF-8 or Latin-1, and a zero byte that
// ends the data (anything after it is not read). Every line becomes a sibling below b.
TEST_F(ClipboardCommandsTest, PastesPlainTextUpToTheFirstZeroByte)
{
    struct Case {
        const char* name;
        QByteArray text;
    };
    const Case cases[] = {
        {"crlf", "x\tX\r\ny\r\nz\r\n"},
        {"lf", "x\tX\ny\nz\n"},
        {"noLastLineEnd", "x\tX\ny\nz"},
        {"endedByZero", QByteArray("x\tX\ny\nz\n\0", 9)},
        {"zeroBeforeMore", QByteArray("x\tX\ny\nz\n\0w\n", 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart(*m_clipboard, {1, 2});
        chart.makeCurrent("b");
        PutOnClipboard(MIME_TEXT, c.text);
        EXPECT_TRUE(chart.clipboardCommands.onCommand(cmd::PASTE_BELOW));
        EXPECT_EQ(Outline(chart.tree()), "a1 b2 x3n y3n z3n");
        EXPECT_EQ(Find(chart.tree(), "x")->object->text(1), "X");
    }
    struct Encoding {
        const char* name;
        QByteArray text;
    };
    const Encoding encodings[] = {{"utf8", "Zo\xC3\xAB\n"}, {"latin1", "Zo\xEB\n"}};
    for (const Encoding& e : encodings) {
        SCOPED_TRACE(e.name);
        Chart chart(*m_clipboard, {1});
        PutOnClipboard(MIME_TEXT, e.text);
        EXPECT_TRUE(chart.clipboardCommands.paste(InsertDirection::Below));
        EXPECT_TRUE(Find(chart.tree(), "Zo\xEB"));
    }
}

// The private form wins over plain text, with or without its terminator; empty data insert nothing.
TEST_F(ClipboardCommandsTest, PasteReadsTheOutlineFormFirst)
{
    const QByteArray outline = "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tName\r\n1\tNormal\t0\tx\r\n";
    for (const QByteArray& data : {outline, outline + QByteArray(1, '\0')}) {
        Chart chart(*m_clipboard, {1});
        auto* both = new QMimeData;
        both->setData(MIME_TEXT, "plain\n");
        both->setData(MIME_OUTLINE, data);
        QGuiApplication::clipboard()->setMimeData(both);
        EXPECT_TRUE(chart.clipboardCommands.paste(InsertDirection::Right));
        EXPECT_EQ(Outline(chart.tree()), "a1 x1n");
    }
    Chart chart(*m_clipboard, {1});
    PutOnClipboard(MIME_TEXT, QByteArray(1, '\0'));
    EXPECT_FALSE(chart.clipboardCommands.paste(InsertDirection::Right));
    EXPECT_EQ(Outline(chart.tree()), "a1");
    EXPECT_FALSE(chart.host.modified);

    // A header without lines still brings its fields.
    PutOnClipboard(MIME_OUTLINE, "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tName\tDept\r\n");
    EXPECT_TRUE(chart.clipboardCommands.paste(InsertDirection::Right));
    EXPECT_EQ(Outline(chart.tree()), "a1");
    EXPECT_EQ(chart.document.doc().m_template->m_fieldNames,
              (std::vector<std::string>{"Name", "Position", "Dept"}));
    EXPECT_TRUE(chart.host.modified);
}

// The paste commands follow the clipboard's change notices: a picture alone cannot be pasted.
TEST_F(ClipboardCommandsTest, PasteIsEnabledByOutlineOrPlainText)
{
    const int pastes[] = {cmd::PASTE_BELOW, cmd::PASTE_LEFT, cmd::PASTE_RIGHT};
    struct Case {
        const char* mimeType;
        bool enabled;
    };
    const Case cases[] = {{MIME_PNG, false}, {MIME_TEXT, true}, {MIME_WMF, false}, {MIME_OUTLINE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mimeType);
        PutOnClipboard(c.mimeType, "1");
        for (int id : pastes)
            EXPECT_EQ(m_chart->enabled(id), c.enabled);
    }
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(m_chart->enabled(cmd::PASTE_BELOW));
    EXPECT_FALSE(m_chart->clipboardCommands.onCommand(cmd::PASTE_BELOW) && m_chart->host.modified);
    ASSERT_TRUE(m_chart->clipboardCommands.copy());
    EXPECT_TRUE(m_chart->enabled(cmd::PASTE_BELOW));
}

// Between charts: a layout the target knows (by name, ignoring case) is kept, any other gives the
// box its level's default.
TEST_F(ClipboardCommandsTest, CopyBetweenChartsKeepsTheLayoutsTheTargetKnows)
{
    Chart source(*m_clipboard, {1, 2, 2}, {"Shared", "Special"});
    WTemplate& settings = *source.document.doc().m_template;
    Find(source.tree(), "a")->object->setLayout(settings.layouts().find("Special"));
    Find(source.tree(), "b")->object->setLayout(settings.layouts().find("Shared"));
    source.select({"a", "b", "c"});
    ASSERT_TRUE(source.clipboardCommands.copy());

    Chart target(*m_clipboard, {1}, {"Other", "SHARED"});
    ASSERT_TRUE(target.clipboardCommands.onCommand(cmd::PASTE_BELOW));
    EXPECT_EQ(Outline(target.tree()), "a1 a2n b3n c3n");
    const WTreeNode* pasted = Find(target.tree(), "a")->next;
    EXPECT_EQ(pasted->object->layout()->m_name, "Normal");
    EXPECT_EQ(target.layoutOf("b"), "SHARED");
    EXPECT_EQ(target.layoutOf("c"), "Normal");
    EXPECT_TRUE(target.tree().checkInvariants());
}
