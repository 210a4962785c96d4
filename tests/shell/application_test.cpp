// The editor end to end under the offscreen platform: the application object on a temporary
// ORVANELL.INI, the company sample opened from the command line, the zoom keys, the zoom list and
// the counters, Save As and reopening, and closing with the save question answered by a script.
#include "scripted_prompts.h"

#include "shell/cchartdoc.h"
#include "shell/cmainframe.h"
#include "shell/corvanelleapp.h"

#include "editor/cdiagramview.h"
#include "editor/command_ids.h"
#include "model/wobntree.h"
#include "platform/profile.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("ORVANELLE_INI", m_dir.filePath("ORVANELL.INI").toLocal8Bit());
        m_chart = m_dir.filePath("company.ovc");
        ASSERT_TRUE(QFile::copy(OV_SOURCE_DIR "/examples/company.ovc", m_chart));
        auto prompts = std::make_unique<ScriptedPrompts>();
        m_prompts = prompts.get();
        m_app = std::make_unique<COrvanelleApp>(std::move(prompts));
    }

    void start(CommandLineAction action)
    {
        ASSERT_FALSE(m_app->start(action, StartOptions{false, false, 1}));
        frame().activateWindow();
        QApplication::setActiveWindow(&frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        frame().updateCommands();
    }
    void startWithChart() { start({CommandLineAction::Kind::Open, {m_chart}}); }

    CMainFrame& frame() { return *m_app->mainFrame(); }
    CDiagramView& view() { return *frame().activeView(); }
    CChartDoc& document() { return *m_app->documents().front(); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(frame().activeView() ? static_cast<QWidget*>(&view()) : &frame(), Qt::Key(key),
                        modifiers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // windows closed by the key
        frame().updateCommands();
    }
    std::string profileValue(const char* section, const char* key)
    {
        const ProfileFile profile = ReadProfileFile(m_dir.filePath("ORVANELL.INI")).value_or(ProfileFile{});
        const ProfileText text = profile.value(section, key);
        return text ? std::string(*text) : "(absent)";
    }

    QTemporaryDir m_dir;
    QString m_chart;
    ScriptedPrompts* m_prompts = nullptr;
    std::unique_ptr<COrvanelleApp> m_app;
};
} // namespace

TEST_F(ApplicationTest, OpensTheChartGivenOnTheCommandLine)
{
    startWithChart();
    ASSERT_EQ(m_app->documents().size(), 1u);
    EXPECT_EQ(document().title(), "company.ovc");
    EXPECT_EQ(m_app->splash(), nullptr) << "no banner when started with a path";
    EXPECT_FALSE(frame().menuBar()->actions().isEmpty());
    EXPECT_EQ(frame().menuBar()->actions().size(), 7) << "the chart menus while a chart window is open";
    EXPECT_EQ(frame().messageText(), "For Help, press F1");

    const unsigned boxes = document().doc().m_tree->count();
    EXPECT_EQ(frame().paneText(34560), QString("%1").arg(boxes, 4, 10, QChar('0')));
    EXPECT_EQ(frame().paneText(34561), "") << "no hidden boxes: the pane shows nothing";
    EXPECT_EQ(frame().paneText(34563), "001");
    EXPECT_TRUE(frame().zoomList()->isEnabled());
    EXPECT_EQ(frame().zoomList()->currentText(), " Zoom 100%");
    EXPECT_FALSE(frame().action(cmd::FILE_SAVE)->isEnabled()) << "Save waits for a change";
    EXPECT_FALSE(frame().action(cmd::FILE_PRINT)->isEnabled()) << "no target prints yet";
}

TEST_F(ApplicationTest, ZoomKeysAndTheZoomList)
{
    startWithChart();
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int zoom;
        const char* text;
    };
    const Step steps[] = {
        {Qt::Key_Plus, Qt::NoModifier, 1, " Zoom 200%"},  {Qt::Key_Plus, Qt::NoModifier, 0, " Zoom 400%"},
        {Qt::Key_Plus, Qt::NoModifier, 0, " Zoom 400%"},  {Qt::Key_Minus, Qt::NoModifier, 1, " Zoom 200%"},
        {Qt::Key_Equal, Qt::NoModifier, 2, " Zoom 100%"}, {Qt::Key_Minus, Qt::NoModifier, 3, " Zoom 50%"},
        {Qt::Key_Minus, Qt::NoModifier, 4, " Zoom 25%"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        key(step.key, step.modifiers);
        EXPECT_EQ(view().viewGeometry().zoomIndex(), step.zoom);
        EXPECT_EQ(frame().zoomList()->currentText(), step.text);
    }
    EXPECT_EQ(view().viewGeometry().origin().x % 4, 0) << "at 25 % the origin is a multiple of 4";
    frame().zoomList()->activated(6);
    emit frame().zoomList()->activated(6);
    EXPECT_EQ(view().viewGeometry().zoomIndex(), 6);
}

TEST_F(ApplicationTest, NoChartDisablesTheZoomListAndShowsMenuTwo)
{
    start({CommandLineAction::Kind::Wait, {}});
    EXPECT_TRUE(m_app->documents().empty()) << "the wait switch creates no chart";
    EXPECT_FALSE(frame().zoomList()->isEnabled());
    EXPECT_EQ(frame().zoomList()->currentIndex(), -1);
    EXPECT_EQ(frame().menuBar()->actions().size(), 3);
    EXPECT_EQ(frame().paneText(34560), "") << "no chart: no counters";
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(m_app->documents().size(), 1u);
    EXPECT_EQ(document().title(), "Chart1");
    EXPECT_TRUE(frame().zoomList()->isEnabled());
    EXPECT_EQ(frame().menuBar()->actions().size(), 7);
}

TEST_F(ApplicationTest, SaveAsAppendsTheExtensionAndReopens)
{
    startWithChart();
    const unsigned boxes = document().doc().m_tree->count();
    const std::string typed = m_dir.filePath("copy").toStdString();
    m_prompts->files.push_back({typed, 0});
    ASSERT_TRUE(m_app->router().execute(cmd::FILE_SAVE_AS));
    EXPECT_EQ(m_prompts->fileTitles.back(), "File Save As");
    EXPECT_EQ(document().pathName(), typed + ".ovc");
    EXPECT_EQ(document().title(), "copy.ovc");
    EXPECT_EQ(m_app->recentFiles().front(), typed + ".ovc");

    // Saving over an existing file asks first; No shows the dialog again, which is cancelled.
    m_prompts->files.push_back({typed + ".ovc", 0});
    m_prompts->answers.push_back(MessageAnswer::No);
    EXPECT_TRUE(m_app->router().execute(cmd::FILE_SAVE_AS));
    EXPECT_NE(m_prompts->messages.back().find("This file already exists."), std::string::npos);

    ASSERT_TRUE(m_app->closeDocument(document()));
    EXPECT_TRUE(m_app->documents().empty());
    CChartDoc* reopened = m_app->openDocumentFile(typed + ".ovc");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->doc().m_tree->count(), boxes);
    EXPECT_FALSE(reopened->isModified());
}

TEST_F(ApplicationTest, CloseAsksAboutAModifiedChart)
{
    startWithChart();
    document().setModified(true);
    frame().updateCommands();
    EXPECT_TRUE(frame().action(cmd::FILE_SAVE)->isEnabled());

    m_prompts->answers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(m_app->closeDocument(document()));
    ASSERT_EQ(m_app->documents().size(), 1u);
    const std::string question = m_prompts->messages.back();
    EXPECT_EQ(question, m_chart.toStdString() + "\nThis chart has changed.\n\nSave current changes?");

    m_prompts->answers.push_back(MessageAnswer::No);
    const std::size_t asked = m_prompts->messages.size();
    key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(m_prompts->messages.size(), asked + 1) << "Ctrl+F4 asks once";
    EXPECT_TRUE(m_app->documents().empty());
    EXPECT_EQ(frame().menuBar()->actions().size(), 3) << "back to the menus without a chart";
}

TEST_F(ApplicationTest, ClosingWritesWindowStateEvenWhenCancelled)
{
    startWithChart();
    key(Qt::Key_F2, Qt::ControlModifier); // hide the status bar
    EXPECT_TRUE(frame().statusBar()->isHidden());
    document().setModified(true);
    m_prompts->answers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(frame().close());
    EXPECT_EQ(profileValue("Window", "ShowStatusbar"), "0");
    EXPECT_EQ(profileValue("Window", "ShowToolbar"), "1");
    EXPECT_EQ(profileValue("Preferences", "SaveOnExit"), "1");
    EXPECT_NE(profileValue("Window", "State"), "(absent)");
    ASSERT_EQ(m_app->documents().size(), 1u);

    m_prompts->answers.push_back(MessageAnswer::No);
    EXPECT_TRUE(frame().close());
    m_app->exitInstance();
    EXPECT_EQ(profileValue("Recent File List", "File1"), m_chart.toStdString());
}

TEST_F(ApplicationTest, ChartWindowShowState)
{
    startWithChart();
    EXPECT_TRUE(frame().activeFrame()->isMaximized()) << "ChildFrame 3 by default";
    frame().activeFrame()->showNormal();
    EXPECT_EQ(m_app->childFrameState().inUse, 1);
    m_app->fileNew();
    EXPECT_FALSE(frame().activeFrame()->isMaximized());
    frame().activeFrame()->showMinimized();
    EXPECT_EQ(m_app->childFrameState().inUse, 1) << "minimising changes nothing";
    m_app->fileNew();
    frame().activeFrame()->showMaximized();
    EXPECT_EQ(m_app->childFrameState().inUse, 3);
    m_prompts->answers.assign(3, MessageAnswer::No);
    ASSERT_TRUE(frame().close());
    m_app->exitInstance();
    EXPECT_EQ(profileValue("Window", "ChildFrame"), "(absent)") << "back to the value read: not written";
}

TEST_F(ApplicationTest, ScreenshotOfTheMainWindow)
{
    startWithChart();
    frame().resize(1000, 700);
    QApplication::processEvents();
    const QImage shot = frame().grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Somewhere in the chart area the boxes are drawn in more than the background colour.
    const QImage chart = view().viewport()->grab().toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < chart.height(); y += 3)
        for (int x = 0; x < chart.width(); x += 3)
            colours.insert(chart.pixel(x, y));
    EXPECT_GT(colours.size(), 3u);
    if (const QByteArray dir = qgetenv("OV_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QString::fromLocal8Bit(dir) + "/orvanelle-main-window.png");
}
