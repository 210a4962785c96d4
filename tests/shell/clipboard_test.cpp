// Copy, Cut and Paste in the editor on the company sample: from the keyboard with the menu and
// toolbar following the clipboard (any platform), and through a real X clipboard read and written
// by xclip (RealClipboard: the xcb platform on a server of its own, which real_clipboard.sh starts
// with xvfb-run; under any other platform those skip, unless OV_REAL_CLIPBOARD says they were meant
// to run).
#include "app_fixture.h"

#include "editor/cdiagramview.h"
#include "editor/command_ids.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "platform/clipboard.h"
#include "platform/qt_surface.h"
#include "render/chart_output.h"
#include "render/picture.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>

namespace {

constexpr int TOOL_TIMEOUT_MS = 10000;

class ClipboardKeys : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        QGuiApplication::clipboard()->clear();
        ASSERT_FALSE(m_app->start({CommandLineAction::Kind::Open, {m_chart}}, StartOptions{false, false, 1}));
        frame().activateWindow();
        QApplication::setActiveWindow(&frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
    void key(int key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(frame().activeView(), Qt::Key(key), modifiers);
        frame().updateCommands();
    }
    bool pasteEnabled()
    {
        const bool below = frame().action(cmd::PASTE_BELOW)->isEnabled();
        EXPECT_EQ(frame().action(cmd::PASTE_LEFT)->isEnabled(), below);
        EXPECT_EQ(frame().action(cmd::PASTE_RIGHT)->isEnabled(), below);
        return below;
    }
};

class RealClipboard : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (QGuiApplication::platformName() != "xcb") {
            if (qEnvironmentVariableIsSet("OV_REAL_CLIPBOARD"))
                FAIL() << "the real clipboard tests need the xcb platform, not "
                       << QGuiApplication::platformName().toStdString();
            GTEST_SKIP() << "not on an X server: tests/shell/real_clipboard.sh runs these under xvfb-run";
        }
        QFile ini(m_dir.filePath("ORVANELL.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Preferences]\nCopyText=1\nCopyMetaFile=1\n");
        ini.close();
        ASSERT_FALSE(m_app->start({CommandLineAction::Kind::Open, {m_chart}}, StartOptions{false, false, 1}));
        ASSERT_EQ(m_app->documents().size(), 1u);
        frame().activateWindow();
        QApplication::setActiveWindow(&frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }

    // Runs xclip with the arguments while this program keeps answering the X server, which xclip's
    // requests for our clipboard need; its output, or nullopt when it failed or did not end.
    std::optional<QByteArray> xclip(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.start("xclip", QStringList{"-selection", "clipboard"} + arguments);
        if (!process.waitForStarted())
            return std::nullopt;
        if (!input.isEmpty())
            process.write(input);
        process.closeWriteChannel();
        QElapsedTimer timer;
        timer.start();
        while (!process.waitForFinished(10)) {
            QCoreApplication::processEvents();
            if (timer.elapsed() > TOOL_TIMEOUT_MS) {
                process.kill();
                process.waitForFinished();
                return std::nullopt;
            }
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        return process.readAllStandardOutput();
    }

    bool enabled(int id) { return m_app->router().update(id).enabled; }
};

} // namespace

// The menu items follow the clipboard as soon as it changes; Ctrl+C, Ctrl+V, Ctrl+L, Ctrl+X and Ctrl+Z
// copy, paste below and left, cut and undo.
TEST_F(ClipboardKeys, CopyCutAndPasteFromTheKeyboard)
{
    COrvanelleDoc& doc = document().doc();
    WObNTree& tree = *doc.m_tree;
    const std::uint16_t boxes = tree.count();
    WTreeNode* const top = doc.m_current;
    ASSERT_TRUE(top);
    EXPECT_FALSE(pasteEnabled());
    EXPECT_TRUE(frame().action(cmd::EDIT_COPY)->isEnabled());
    EXPECT_TRUE(frame().action(cmd::EDIT_CUT)->isEnabled());

    QTest::keyClick(frame().activeView(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(pasteEnabled()) << "enabled by the clipboard's change, before any idle turn";
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(tree.count(), boxes + 1);
    EXPECT_EQ(WObNTree::parent(doc.m_current), top);
    EXPECT_EQ(doc.m_current->object->text(0), top->object->text(0));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tree.count(), boxes);

    doc.m_current = WObNTree::firstChild(top);
    key(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(tree.count(), boxes + 1);
    EXPECT_EQ(WObNTree::firstChild(top), doc.m_current) << "the first pasted box goes before the current one";
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tree.count(), boxes);

    WTreeNode* const last = tree.lastVisible();
    doc.m_current = last;
    const std::string cut = last->object->text(0);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(tree.count(), boxes - 1);
    EXPECT_TRUE(QGuiApplication::clipboard()
                    ->mimeData()
                    ->data(MIME_OUTLINE)
                    .contains(QByteArray::fromStdString(cut)));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tree.count(), boxes);
}

// A sub-tree copied in the editor reaches other programs as outline text, plain text and the three
// picture forms; the PNG is a picture of the chart's size.
TEST_F(RealClipboard, CopyReachesOtherPrograms)
{
    COrvanelleDoc& doc = document().doc();
    WObNTree& tree = *doc.m_tree;
    WTreeNode* top = tree.firstVisible();
    ASSERT_TRUE(top);
    std::vector<std::string> names;
    for (WTreeNode* node = top;
         node && node != WObNTree::nextVisible(WObNTree::subtreeEnd(top)) && names.size() < 3;
         node = WObNTree::nextVisible(node)) {
        tree.setSelected(node, true);
        names.push_back(node->object->text(0));
    }
    doc.m_current = top;
    ASSERT_TRUE(m_app->router().execute(cmd::EDIT_COPY));

    const std::optional<QByteArray> targets = xclip({"-o", "-t", "TARGETS"});
    ASSERT_TRUE(targets);
    for (const char* type :
         {"application/x-orvanelle-outline-text", "text/plain", "image/x-wmf", "image/svg+xml", "image/png"})
        EXPECT_TRUE(targets->contains(type)) << type << " missing from " << targets->toStdString();

    const std::optional<QByteArray> text = xclip({"-o", "-t", "text/plain"});
    ASSERT_TRUE(text);
    const QList<QByteArray> lines = text->split('\n');
    ASSERT_GE(lines.size(), qsizetype(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(lines[qsizetype(i)].startsWith(QByteArray::fromStdString(names[i]) + '\t')) << names[i];
    EXPECT_FALSE(text->contains('\0'));

    const std::optional<QByteArray> png = xclip({"-o", "-t", "image/png"});
    ASSERT_TRUE(png);
    const QImage image = QImage::fromData(*png, "PNG");
    QtSurface measuring(m_app->lpi());
    ChartOutput output{doc,
                       *document().chartIndex(),
                       document().screenContext(),
                       document().title(),
                       document().pathName(),
                       std::time(nullptr)};
    const WRect picture = fitPicture(output, measuring);
    EXPECT_EQ(image.size(), QSize(picture.width() + 1, picture.height() + 1));
}

// Three tab-separated lines put on the clipboard by another program become three boxes below the
// current box, all removed again by one Undo.
TEST_F(RealClipboard, PasteBelowReadsAnotherProgramsText)
{
    COrvanelleDoc& doc = document().doc();
    const std::uint16_t before = doc.m_tree->count();
    ASSERT_TRUE(xclip({"-i"}, "Ann\tChief\nBob\tClerk\nCyd\tDriver\n"));
    QElapsedTimer timer;
    timer.start();
    // The paste reads xclip's text once this program has heard that it no longer owns the clipboard.
    while ((QGuiApplication::clipboard()->ownsClipboard() || !enabled(cmd::PASTE_BELOW)) &&
           timer.elapsed() < TOOL_TIMEOUT_MS)
        QTest::qWait(10);
    ASSERT_FALSE(QGuiApplication::clipboard()->ownsClipboard());
    ASSERT_TRUE(enabled(cmd::PASTE_BELOW));

    ASSERT_TRUE(m_app->router().execute(cmd::PASTE_BELOW));
    EXPECT_EQ(doc.m_tree->count(), before + 3);
    const WTreeNode* first = doc.m_current;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object->text(0), "Ann");
    EXPECT_EQ(first->object->text(1), "Chief");
    std::vector<std::string> pasted;
    for (const WTreeNode* node = first; node; node = node->next) {
        if (node->flags & NF_NEW)
            pasted.push_back(node->object->text(0));
    }
    EXPECT_EQ(pasted, (std::vector<std::string>{"Ann", "Bob", "Cyd"}));
    ASSERT_TRUE(m_app->router().execute(cmd::EDIT_UNDO));
    EXPECT_EQ(doc.m_tree->count(), before);
    // Taking the clipboard back lets xclip end.
    QGuiApplication::clipboard()->clear();
}
