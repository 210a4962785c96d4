// The editor end to end under the offscreen platform: the application object on a temporary
// ORVANELL.INI, the company sample opened from the command line, the zoom keys, the zoom list and
// the counters, Save As and reopening, and closing with the save question answered by a script.
#include "app_fixture.h"

#include "model/strings.h"
#include "shell/commands.h"
#include "shell/menu_text.h"

#include "editor/cdiagramview.h"
#include "editor/command_ids.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "platform/profile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QStatusTipEvent>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// Starts the application that AppFixture built and drives it with key events. Both start and key
// end with updateCommands, so enabled flags, panes and menu texts can be checked right after them;
// tests that change the document directly call it themselves before such checks.
class ApplicationTest : public AppFixture {
protected:
    // A failed ASSERT in here leaves this helper but not the calling test. The wait runs the event
    // loop until the frame is active, because a widget can hold the keyboard focus only in an
    // active window.
    void start(CommandLineAction action)
    {
        ASSERT_FALSE(m_app->start(action, StartOptions{false, false, 1}));
        frame().activateWindow();
        QApplication::setActiveWindow(&frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        frame().updateCommands();
    }
    void startWithChart() { start({CommandLineAction::Kind::Open, {m_chart}}); }

    CDiagramView& view() { return *frame().activeView(); }
    // Sends the key to the active chart view, or to the frame when no chart is open, so that
    // Ctrl+N also works on an empty frame.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(frame().activeView() ? static_cast<QWidget*>(&view()) : &frame(), Qt::Key(key),
                        modifiers);
        // An object given to deleteLater goes when its event is delivered. Delivering it here
        // removes a closed window before updateCommands looks at the frame.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // windows closed by the key
        frame().updateCommands();
    }
    // Reads the file anew at each call, so the result is what has reached the disk, not what the
    // application holds in memory. A profile that cannot be read and a key without a value both
    // give "(absent)".
    std::string profileValue(const char* section, const char* key)
    {
        const ProfileFile profile = ReadProfileFile(m_dir.filePath("ORVANELL.INI")).value_or(ProfileFile{});
        const ProfileText text = profile.value(section, key);
        return text ? std::string(*text) : "(absent)";
    }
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
    // The count is padded to four digits: 12 boxes read 0012.
    EXPECT_EQ(frame().paneText(34560), QString("%1").arg(boxes, 4, 10, QChar('0')));
    EXPECT_EQ(frame().paneText(34561), "") << "no hidden boxes: the pane shows nothing";
    // Level of the current box in three digits: 001 for the top box, 002 once the current box is
    // one of its subordinates.
    EXPECT_EQ(frame().paneText(34563), "001");
    EXPECT_TRUE(frame().zoomList()->isEnabled());
    EXPECT_EQ(frame().zoomList()->currentText(), " Zoom 100%");
    EXPECT_FALSE(frame().action(cmd::FILE_SAVE)->isEnabled()) << "Save waits for a change";
    EXPECT_TRUE(frame().action(cmd::FILE_PRINT)->isEnabled()) << "the open chart prints";
}

// The steps share one view and each starts at the zoom the step before left, so the order of the
// table matters.
TEST_F(ApplicationTest, ZoomKeysAndTheZoomList)
{
    startWithChart();
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int zoom;
        const char* text;
    };
    // Index 0 is 400 %, 1 is 200 %, 2 is 100 %, 3 is 50 % and 4 is 25 %, so Plus lowers the index.
    // The third row presses Plus at 400 % and must stay there; Equal goes straight back to 100 %.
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
    // Raising the signal by hand stands for a choice in the list. Entries and zoom indices run in
    // step, so entry 6 gives index 6.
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
    // Three menus without a chart, seven with one; the same bar has to change when Ctrl+N below
    // opens a chart.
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
    // The script must hold its answers before the command runs, since the dialog is answered
    // inside execute. The second member is the filter: 0 is the chart filter, so a name typed
    // without an extension gets ".ovc".
    m_prompts->files.push_back({typed, 0});
    ASSERT_TRUE(m_app->router().execute(cmd::FILE_SAVE_AS));
    EXPECT_EQ(m_prompts->fileTitles.back(), "File Save As");
    EXPECT_EQ(document().pathName(), typed + ".ovc");
    EXPECT_EQ(document().title(), "copy.ovc");
    EXPECT_EQ(frame().windowTitle(), "Orvanelle - [copy.ovc]") << "a maximised chart adds its title";
    EXPECT_EQ(m_app->recentFiles().front(), typed + ".ovc");

    // Saving over an existing file asks first; No shows the dialog again, which is cancelled.
    m_prompts->files.push_back({typed + ".ovc", 0});
    // One file and one No are queued, so the dialog that comes back after the No finds no further
    // file and counts as cancelled. The command still reports that it was handled.
    m_prompts->answers.push_back(MessageAnswer::No);
    EXPECT_TRUE(m_app->router().execute(cmd::FILE_SAVE_AS));
    EXPECT_NE(m_prompts->messages.back().find("This file already exists."), std::string::npos);

    // No answer is queued here: the chart was saved above, so closing it has nothing to ask.
    ASSERT_TRUE(m_app->closeDocument(document()));
    EXPECT_TRUE(m_app->documents().empty());
    CChartDoc* reopened = m_app->openDocumentFile(typed + ".ovc");
    ASSERT_NE(reopened, nullptr);
    // The same box count after reopening shows that the whole tree went through the file, not just
    // its name.
    EXPECT_EQ(reopened->doc().m_tree->count(), boxes);
    EXPECT_FALSE(reopened->isModified());
}

// Close runs inside the chart's own command handler: the chart must outlive the call (the
// sanitizer build reports the read below when it is destroyed at once).
TEST_F(ApplicationTest, ClosingFromTheChartsOwnCommandDefersItsDestruction)
{
    startWithChart();
    // Taken before the command, because documents() loses the chart at once while the object
    // itself lives on until the event loop runs.
    CChartDoc* closing = &document();
    ASSERT_TRUE(m_app->router().execute(cmd::FILE_CLOSE));
    EXPECT_TRUE(m_app->documents().empty());
    EXPECT_TRUE(closing->views().empty()) << "still readable until the event loop runs";
    // Gives the deferred destruction its turn while the application object still exists. The
    // pointer must not be read after this.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

TEST_F(ApplicationTest, CloseAsksAboutAModifiedChart)
{
    startWithChart();
    // Sets the flag directly instead of editing a box, so the test depends on nothing but the save
    // question.
    document().setModified(true);
    frame().updateCommands();
    EXPECT_TRUE(frame().action(cmd::FILE_SAVE)->isEnabled());

    // Cancel has to stop the close: closeDocument returns false and the chart stays in the list,
    // ready for the second attempt below.
    m_prompts->answers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(m_app->closeDocument(document()));
    ASSERT_EQ(m_app->documents().size(), 1u);
    const std::string question = m_prompts->messages.back();
    EXPECT_EQ(question, m_chart.toStdString() + "\nThis chart has changed.\n\nSave current changes?");

    m_prompts->answers.push_back(MessageAnswer::No);
    // The number of messages is taken before the key, so the check catches a close that asks a
    // second time on its way through window and document.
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
    // Cancel keeps the frame and its chart open, yet the window settings are on disk by then: the
    // profile read next already shows the hidden status bar as 0.
    EXPECT_FALSE(frame().close());
    EXPECT_EQ(profileValue("Window", "ShowStatusbar"), "0");
    EXPECT_EQ(profileValue("Window", "ShowToolbar"), "1");
    EXPECT_EQ(profileValue("Preferences", "SaveOnExit"), "1");
    EXPECT_NE(profileValue("Window", "State"), "(absent)");
    ASSERT_EQ(m_app->documents().size(), 1u);

    m_prompts->answers.push_back(MessageAnswer::No);
    EXPECT_TRUE(frame().close());
    // The recent files are written here and not by close, so the File1 check has to come after it.
    m_app->exitInstance();
    EXPECT_EQ(profileValue("Recent File List", "File1"), m_chart.toStdString());
}

TEST_F(ApplicationTest, ChartWindowShowState)
{
    startWithChart();
    EXPECT_TRUE(frame().activeFrame()->isMaximized()) << "ChildFrame 3 by default";
    frame().activeFrame()->showNormal();
    // 1 stands for a normal chart window and 3 for a maximised one. The value follows the last
    // such change and decides how the next new chart opens, which the fileNew calls below rely on.
    EXPECT_EQ(m_app->childFrameState().inUse, 1);
    m_app->fileNew();
    EXPECT_FALSE(frame().activeFrame()->isMaximized());
    frame().activeFrame()->showMinimized();
    EXPECT_EQ(m_app->childFrameState().inUse, 1) << "minimising changes nothing";
    m_app->fileNew();
    frame().activeFrame()->showMaximized();
    EXPECT_EQ(m_app->childFrameState().inUse, 3);
    // One No for each of the three open charts; assign also drops whatever the script still held.
    m_prompts->answers.assign(3, MessageAnswer::No);
    ASSERT_TRUE(frame().close());
    m_app->exitInstance();
    // The state went from 3 to 1 and back to 3. As it ends where it began, the key stays out of
    // the file; ChangedChartWindowStateIsWrittenAtExit shows the opposite case.
    EXPECT_EQ(profileValue("Window", "ChildFrame"), "(absent)") << "back to the value read: not written";
}

TEST(CascadedFrameGeometry, ThreeQuartersCascadedAndWrapped)
{
    const QRect workspace(0, 0, 800, 600); // room for 150 / 20 + 1 = 8 steps of 20
    struct Case {
        int opened;
        int step;
        QRect expected;
    };
    // Three quarters of 800 x 600 is 600 x 450, which leaves 150 in height for the steps. Window 7
    // lies at 7 * 20 = 140, window 8 wraps back to the corner, and a step of 0 leaves window 3 in
    // the corner too.
    const Case cases[] = {
        {0, 20, {0, 0, 600, 450}}, {1, 20, {20, 20, 600, 450}}, {7, 20, {140, 140, 600, 450}},
        {8, 20, {0, 0, 600, 450}}, {3, 0, {0, 0, 600, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.opened) + " " + std::to_string(c.step));
        EXPECT_EQ(CascadedFrameGeometry(workspace, c.opened, c.step), c.expected);
    }
    // A workspace away from the origin moves the window along: 10 + 8 and 5 + 8 give 18 and 13,
    // and three quarters of 80 x 40 is 60 x 30.
    EXPECT_EQ(CascadedFrameGeometry(QRect(10, 5, 80, 40), 1, 8), QRect(18, 13, 60, 30));
}

// Tile Horizontal puts the windows one above another, Tile Vertical side by side, and the tiles
// cover the workspace without a gap also where its size does not divide by their number.
TEST(TiledFrameGeometry, HorizontalStacksVerticalSetsSideBySide)
{
    const QRect workspace(10, 20, 800, 601);
    struct Case {
        TileDirection direction;
        int index, count;
        QRect expected;
    };
    // The edges agree with size * index / count, rounded down. For a width of 800 and three tiles
    // they lie at 0, 266, 533 and 800, so the last tile starts at 10 + 533 = 543 and is 267 wide.
    // For a height of 601 they lie at 0, 200, 400 and 601, so the last row takes the odd unit. A
    // count of 0 gives the whole workspace.
    const Case cases[] = {
        {TileDirection::Horizontal, 0, 3, {10, 20, 800, 200}},
        {TileDirection::Horizontal, 1, 3, {10, 220, 800, 200}},
        {TileDirection::Horizontal, 2, 3, {10, 420, 800, 201}},
        {TileDirection::Vertical, 0, 3, {10, 20, 266, 601}},
        {TileDirection::Vertical, 2, 3, {543, 20, 267, 601}},
        {TileDirection::Vertical, 0, 1, workspace},
        {TileDirection::Horizontal, 0, 0, workspace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
        EXPECT_EQ(TiledFrameGeometry(workspace, c.index, c.count, c.direction), c.expected);
    }
}

// Chart windows opened maximised get a normal size of their own: when the maximised one closes,
// the others come back at a useful size inside the workspace, not at the smallest one.
TEST_F(ApplicationTest, ClosingAMaximisedChartLeavesTheOthersAtAUsefulSize)
{
    startWithChart();
    m_app->fileNew();
    m_app->fileNew();
    ASSERT_TRUE(frame().activeFrame()->isMaximized());
    // The viewport is the area the chart windows live in, without the frame's bars, and the
    // measure for the sizes below.
    const QRect workspace = frame().mdiArea()->viewport()->rect();
    m_prompts->answers.assign(1, MessageAnswer::No);
    ASSERT_TRUE(m_app->closeDocument(*m_app->documents().back()));
    // Lets pending window events run first, so that the remaining windows have settled before they
    // are listed.
    QCoreApplication::processEvents();
    for (QMdiSubWindow* window : frame().mdiArea()->subWindowList()) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        // A maximised window reports its maximised geometry, so each one is restored before its
        // normal size can be read.
        window->showNormal();
        const QRect normal = window->geometry();
        EXPECT_GE(normal.width(), workspace.width() / 2) << normal.width() << " of " << workspace.width();
        EXPECT_GE(normal.height(), workspace.height() / 2) << normal.height() << " of " << workspace.height();
        EXPECT_TRUE(workspace.contains(normal));
    }
}

// A settings file that cannot be written is reported once per run, not dropped.
TEST_F(ApplicationTest, SettingsThatCannotBeWrittenAreReportedOnce)
{
    // Its folder is a file: no one, root included, can create it.
    QFile blocker(m_dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = m_dir.filePath("blocker/ORVANELL.INI");
    // SetUp has already built the application object on another path. The change still takes
    // effect because the path is looked up later than that, so it has to be in place before the
    // start.
    qputenv("ORVANELLE_INI", unwritable.toLocal8Bit());
    startWithChart(); // the opened chart joins the recent files
    // Counts anew at each call over all messages so far, which lets the same check run before
    // closing, after closing and after the exit.
    const auto reports = [this] {
        return std::count_if(
            m_prompts->messages.begin(), m_prompts->messages.end(),
            [](const std::string& m) { return m.find("Cannot save the settings.") != std::string::npos; });
    };
    // Opening the chart changes the recent files in memory alone; nothing has been written yet, so
    // there is nothing to report.
    EXPECT_EQ(reports(), 0);
    // Closing writes the window state and the preferences, the exit the recent files.
    ASSERT_TRUE(frame().close());
    ASSERT_EQ(reports(), 1);
    // rfind with position 0 tests whether the message begins with the path, without searching the
    // rest of it.
    EXPECT_EQ(m_prompts->messages.back().rfind(unwritable.toStdString(), 0), 0u)
        << m_prompts->messages.back();
    m_app->exitInstance();
    // The exit has the recent files to write to the same path, which fails as well; the count must
    // stay at 1.
    EXPECT_EQ(reports(), 1);
}

TEST_F(ApplicationTest, ScreenshotOfTheMainWindow)
{
    startWithChart();
    frame().resize(1000, 700);
    // The new size has to be laid out and painted before the window is grabbed.
    QApplication::processEvents();
    const QImage shot = frame().grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Somewhere in the chart area the boxes are drawn in more than the background colour.
    const QImage chart = view().viewport()->grab().toImage();
    // Sampling every third pixel in both directions still meets filled boxes and looks at about a
    // ninth of the picture. A blank or unpainted view would give a single colour.
    std::set<QRgb> colours;
    for (int y = 0; y < chart.height(); y += 3)
        for (int x = 0; x < chart.width(); x += 3)
            colours.insert(chart.pixel(x, y));
    EXPECT_GT(colours.size(), 3u);
    // Pictures are written only when the variable names a folder, so an ordinary run leaves no
    // files behind.
    if (const QByteArray dir = qgetenv("OV_SCREENSHOT_DIR"); !dir.isEmpty()) {
        // The widget as drawn, and the screen as the display shows it (a real X screen under xvfb-run).
        shot.save(QString::fromLocal8Bit(dir) + "/orvanelle-main-window.png");
        if (QScreen* screen = frame().screen())
            screen->grabWindow(0).save(QString::fromLocal8Bit(dir) + "/orvanelle-screen.png");
    }
}

TEST_F(ApplicationTest, OnlyRegularFilesAreOpened)
{
    start({CommandLineAction::Kind::Wait, {}});
    const std::string fifo = m_dir.filePath("pipe.ovc").toStdString();
    // Opening a FIFO for reading normally waits until something writes to it. The refusal
    // therefore has to come from the kind of file before it is opened; otherwise this test would
    // hang instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/null"), m_dir.path().toStdString()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(m_app->openDocumentFile(path), nullptr);
        // An ASSERT, because back() on an empty vector is undefined.
        ASSERT_FALSE(m_prompts->messages.empty());
        EXPECT_NE(m_prompts->messages.back().find("It is a folder or a device, not a file."),
                  std::string::npos);
    }
    EXPECT_TRUE(m_app->documents().empty());
    // A path that does not exist gets its own message, not the one for folders and devices.
    EXPECT_EQ(m_app->openDocumentFile(m_dir.filePath("missing.ovc").toStdString()), nullptr);
    EXPECT_NE(m_prompts->messages.back().find("The file does not exist."), std::string::npos);
}

TEST_F(ApplicationTest, FileOpenDialogAndTextFiles)
{
    start({CommandLineAction::Kind::Wait, {}});
    QFile text(m_dir.filePath("people.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Two lines, each with a name and a position split by a tab, which become the two boxes
    // counted below.
    text.write("Ann\tDirector\r\nBob\tClerk\r\n");
    text.close();

    // A missing file is refused and the dialog comes back; the second choice is the text file,
    // typed in capitals under the chart filter: a new untitled chart with its boxes.
    ASSERT_TRUE(QFile::rename(m_dir.filePath("people.txt"), m_dir.filePath("PEOPLE.TXT")));
    // The entries are used from the front, so the refused name has to be queued before the good
    // one.
    m_prompts->files.push_back({m_dir.filePath("nothing.ovc").toStdString(), 0});
    m_prompts->files.push_back({m_dir.filePath("PEOPLE.TXT").toStdString(), 0});
    ASSERT_TRUE(m_app->router().execute(cmd::FILE_OPEN));
    // Two titles prove that the dialog was shown a second time after the refusal.
    EXPECT_EQ(m_prompts->fileTitles, (std::vector<std::string>{"File Open", "File Open"}));
    EXPECT_NE(m_prompts->messages.front().find("Cannot find this file."), std::string::npos);
    ASSERT_EQ(m_app->documents().size(), 1u);
    EXPECT_EQ(document().pathName(), "") << "a text file always gives an untitled chart";
    EXPECT_EQ(document().doc().m_tree->count(), 2u);
    // The boxes exist in no chart file yet, so the chart counts as changed from the start.
    EXPECT_TRUE(document().isModified());

    // A chart opens as a chart under any filter, the Text Files one too.
    m_prompts->files.push_back({m_chart.toStdString(), 2});
    m_app->router().execute(cmd::FILE_OPEN);
    ASSERT_EQ(m_app->documents().size(), 2u);
    EXPECT_EQ(m_app->documents().back()->title(), "company.ovc");
}

TEST_F(ApplicationTest, SplashGoesAtTheFirstKey)
{
    // Calls the application directly, because the helper start() leaves the second option false,
    // and that is the one that asks for the banner.
    ASSERT_FALSE(m_app->start({CommandLineAction::Kind::NewChart, {}}, StartOptions{false, true, 1}));
    ASSERT_NE(m_app->splash(), nullptr);
    EXPECT_EQ(m_app->splash()->objectName(), "800");
    EXPECT_EQ(m_app->documents().size(), 1u) << "an empty command line makes a new chart";
    // Shift alone runs no command, so it is the key press itself that takes the banner away.
    QTest::keyClick(&frame(), Qt::Key_Shift);
    EXPECT_EQ(m_app->splash(), nullptr);
}

TEST_F(ApplicationTest, F2DropsTheZoomList)
{
    startWithChart();
    key(Qt::Key_F2);
    EXPECT_TRUE(frame().zoomList()->view()->isVisible());
    // The list is closed and the choice signalled by hand. Entry 0 is 400 %, different from the
    // 100 % the chart opened with, so the index check cannot pass by accident.
    frame().zoomList()->hidePopup();
    emit frame().zoomList()->activated(0);
    EXPECT_EQ(view().viewGeometry().zoomIndex(), 0);
    EXPECT_TRUE(view().hasFocus()) << "the focus goes back to the chart";
}

TEST_F(ApplicationTest, MenuPromptsInTheMessagePane)
{
    startWithChart();
    // Qt sends this event when the pointer passes over a menu entry; sending it by hand spares the
    // test from opening a menu.
    QStatusTipEvent tip(frame().action(cmd::FILE_SAVE)->statusTip());
    QApplication::sendEvent(&frame(), &tip);
    EXPECT_EQ(frame().messageText(), "Save the active chart");
    // An empty tip is what Qt sends when no entry is pointed at; the pane must then go back to its
    // standing text.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(&frame(), &none);
    EXPECT_EQ(frame().messageText(), "For Help, press F1");
}

namespace {
// Two editors in one process, each with its own INI, talking over the channel in a private folder.
class InstanceChannelTest : public ApplicationTest {
protected:
    // The folder has to be set before either application starts its channel. A private one keeps
    // the test away from an editor already running in the user's session.
    void SetUp() override
    {
        ApplicationTest::SetUp();
        ASSERT_TRUE(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }
    // The environment belongs to the whole process and the temporary folder goes with the fixture,
    // so a later test would otherwise inherit a path that no longer exists.
    void TearDown() override { qunsetenv("XDG_RUNTIME_DIR"); }
    QTemporaryDir m_runtime;
};
} // namespace

TEST_F(InstanceChannelTest, ASecondStartHandsItsPathsOver)
{
    // The first option is true in the channel tests and false in the others: it makes this
    // application listen for a second start.
    ASSERT_FALSE(m_app->start({CommandLineAction::Kind::Wait, {}}, StartOptions{true, false, 1}));
    COrvanelleApp second(std::make_unique<ScriptedPrompts>());
    // The result is the exit code of the second start; 0 says that the running editor took the
    // paths.
    EXPECT_EQ(second.start({CommandLineAction::Kind::Open, {m_chart}}, StartOptions{true, false, 1}), 0);
    EXPECT_EQ(second.mainFrame(), nullptr) << "the second start opens no window";
    // The first editor opens the chart from its event loop, which runs in this same thread. The
    // wait keeps that loop turning for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_app->documents().empty(); }, 2000));
    ASSERT_EQ(m_app->documents().size(), 1u);
    EXPECT_EQ(document().title(), "company.ovc");
}

TEST_F(InstanceChannelTest, ABusyEditorRefusesAndTheSecondStartFails)
{
    ASSERT_FALSE(m_app->start({CommandLineAction::Kind::Wait, {}}, StartOptions{true, false, 1}));
    QDialog modal(&frame());
    modal.setModal(true);
    // show() returns at once, unlike exec(), so the test can go on while the dialog counts as
    // modal.
    modal.show();
    COrvanelleApp second(std::make_unique<ScriptedPrompts>());
    EXPECT_EQ(second.start({CommandLineAction::Kind::Open, {m_chart}}, StartOptions{true, false, 1}), 1)
        << "answer 1: busy with a dialog, a non-zero exit";
    // Gives a wrongly accepted path the chance to open its chart, so the check below means
    // something.
    QApplication::processEvents();
    EXPECT_TRUE(m_app->documents().empty());
}

TEST_F(ApplicationTest, BarsFollowTheProfile)
{
    QFile ini(m_dir.filePath("ORVANELL.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Written before the start, which reads it. The keys left out keep their defaults.
    ini.write("[Window]\nShowToolbar=0\nChildFrame=7\n");
    ini.close();
    startWithChart();
    EXPECT_TRUE(frame().toolBar()->isHidden());
    EXPECT_FALSE(frame().action(cmd::VIEW_TOOLBAR)->isChecked());
    EXPECT_EQ(m_app->childFrameState().inUse, 3) << "a show state other than 1 or 3 reads as 3";
    // F2 carries three commands: alone it drops the zoom list, with Ctrl it switches the status
    // bar and with Shift the toolbar.
    key(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_FALSE(frame().toolBar()->isHidden());
    EXPECT_FALSE(frame().zoomList()->isHidden()) << "the zoom list comes with its toolbar";
    EXPECT_TRUE(frame().action(cmd::VIEW_TOOLBAR)->isChecked());
}

TEST_F(ApplicationTest, DroppedFilesOpenExceptDuringPreview)
{
    start({CommandLineAction::Kind::Wait, {}});
    // Plays a whole drop: the drag has to enter before the drop follows. Both events merely point
    // at the data, which therefore has to outlive the two calls.
    auto drop = [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_chart)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame(), &enter);
        QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame(), &event);
    };
    frame().setAcceptFileDrops(false); // print preview
    drop();
    EXPECT_TRUE(m_app->documents().empty());
    frame().setAcceptFileDrops(true);
    // The very same drop now succeeds, which shows that the refusal above came from the switch and
    // not from a badly built event.
    drop();
    ASSERT_EQ(m_app->documents().size(), 1u);
    EXPECT_EQ(document().pathName(), m_chart.toStdString());
}

TEST_F(ApplicationTest, TextExportKeepsNameAndModifiedFlag)
{
    startWithChart();
    // Set beforehand, so that an export which cleared the flag as a real save does would be
    // noticed.
    document().setModified(true);
    const std::string outline = m_dir.filePath("outline.txt").toStdString();
    // Filter 2 chooses a text export here instead of a chart file, so the document keeps its own
    // path.
    m_prompts->files.push_back({outline, 2});
    m_app->router().execute(cmd::FILE_SAVE_AS);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(outline)));
    EXPECT_EQ(document().pathName(), m_chart.toStdString());
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(frame().messageText(), "For Help, press F1") << "the waiting text is gone again";
}

TEST_F(ApplicationTest, ChangedChartWindowStateIsWrittenAtExit)
{
    startWithChart();
    // The default is 3, so 1 differs from the value read at the start and has to be written. A
    // window state is no change to the chart, so closing needs no answer.
    frame().activeFrame()->showNormal();
    ASSERT_TRUE(frame().close());
    m_app->exitInstance();
    EXPECT_EQ(profileValue("Window", "ChildFrame"), "1");
}

// One chart goes through insertion, undo, movement, deletion and swap, and the sections build on
// each other. Each undo brings the count back to the starting number, which is why the later
// checks can compare with it.
TEST_F(ApplicationTest, EditKeysInsertDeleteUndoAndMoveTheCurrentBox)
{
    startWithChart();
    COrvanelleDoc& doc = document().doc();
    WObNTree& tree = *doc.m_tree;
    const unsigned boxes = tree.count();
    WTreeNode* const top = doc.m_current;
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->level, 1);
    // Builds the same four-digit text as the counter pane.
    auto boxesPane = [](unsigned n) { return QString("%1").arg(n, 4, 10, QChar('0')); };
    auto undoText = [this] { return frame().action(cmd::EDIT_UNDO)->text(); };
    EXPECT_FALSE(frame().action(cmd::EDIT_UNDO)->isEnabled());
    // Swap with one box: nothing changes, and the status bar says why.
    ASSERT_TRUE(frame().action(cmd::EDIT_SWAP)->isEnabled());
    tree.setSelected(top, true);
    key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(frame().messageText(), "Select exactly two boxes to swap them.");
    EXPECT_EQ(tree.count(), boxes);
    EXPECT_FALSE(document().isModified());
    // The selection has to be empty again, or the top box would be counted with the two siblings
    // selected for the swap at the end.
    tree.clearSelection();
    EXPECT_TRUE(frame().action(cmd::BOX_TEXT)->isEnabled()) << "there is a current box";

    key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(tree.count(), boxes + 1);
    WTreeNode* const inserted = doc.m_current;
    EXPECT_EQ(WObNTree::parent(inserted), top) << "the new box below the current one";
    // Compares the whole flag word, so the new box may carry no other flag.
    EXPECT_EQ(inserted->flags, NF_NEW);
    EXPECT_EQ(frame().paneText(34560), boxesPane(boxes + 1));
    EXPECT_EQ(frame().paneText(34563), "002");
    EXPECT_TRUE(document().isModified());
    EXPECT_TRUE(frame().action(cmd::FILE_SAVE)->isEnabled());
    EXPECT_EQ(undoText(), "&Undo Insertion\tCtrl+Z");
    EXPECT_TRUE(inserted->object->m_boxRect.intersects(view().viewGeometry().visibleRect())) << "scrolled in";

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tree.count(), boxes);
    EXPECT_EQ(doc.m_current, top);
    EXPECT_EQ(frame().paneText(34560), boxesPane(boxes));
    // Undoing an insertion deletes the box and records that deletion, so the next undo would bring
    // the box back. The menu text follows.
    EXPECT_EQ(undoText(), "&Undo Delete\tCtrl+Z");

    // Alt+Insert adds one more report: the new box follows the top box's existing subordinates.
    WTreeNode* const lastBefore = WObNTree::lastChild(top);
    key(Qt::Key_Insert, Qt::AltModifier);
    ASSERT_EQ(tree.count(), boxes + 1);
    EXPECT_EQ(WObNTree::parent(doc.m_current), top);
    EXPECT_EQ(WObNTree::lastChild(top), doc.m_current);
    // The former last subordinate must now stand directly before the new box; together with the
    // check above this pins the place exactly.
    EXPECT_EQ(WObNTree::prevSibling(doc.m_current), lastBefore);
    EXPECT_EQ(undoText(), "&Undo Insertion\tCtrl+Z");
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(tree.count(), boxes);
    // Puts the current box back on top whatever the undo chose, since the walk below starts there.
    key(Qt::Key_Home);
    ASSERT_EQ(doc.m_current, top);

    // The arrows walk the chart: down to the first subordinate, right to its sibling, up again.
    WTreeNode* const first = WObNTree::firstChild(top);
    ASSERT_NE(first, nullptr);
    key(Qt::Key_Down);
    EXPECT_EQ(doc.m_current, first);
    EXPECT_EQ(frame().paneText(34563), "002");
    key(Qt::Key_Right);
    EXPECT_EQ(doc.m_current, WObNTree::nextSibling(first));
    key(Qt::Key_Up);
    EXPECT_EQ(doc.m_current, top);
    EXPECT_EQ(frame().paneText(34563), "001");
    key(Qt::Key_End);
    EXPECT_EQ(doc.m_current, tree.lastVisible());
    key(Qt::Key_Home);
    EXPECT_EQ(doc.m_current, top);

    // Delete takes the current box out (its subordinates move up), Undo brings it back.
    key(Qt::Key_Delete);
    // Deleting the top box lifts its first subordinate from level 2 to 1. The deleted node stays
    // in the tree's deletion record, so top can still be compared after the undo, which puts back
    // the same node.
    EXPECT_EQ(tree.count(), boxes - 1);
    EXPECT_EQ(tree.deletedCount(), 1u) << "the undone insertion was purged first";
    EXPECT_EQ(doc.m_current, first) << "the first remaining box";
    EXPECT_EQ(first->level, 1);
    EXPECT_EQ(frame().paneText(34560), boxesPane(boxes - 1));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tree.count(), boxes);
    EXPECT_EQ(first->level, 2);
    EXPECT_EQ(WObNTree::parent(first), top);
    // Unlike the undo of an insertion, the undo of a deletion leaves nothing further to undo.
    EXPECT_FALSE(frame().action(cmd::EDIT_UNDO)->isEnabled());
    EXPECT_EQ(undoText(), "&Undo\tCtrl+Z");

    // Space selects two siblings for Swap; Enter opens the text form (cancelled by the script).
    doc.m_current = first;
    // Space marks the current box and the arrow moves on without clearing the mark, so two
    // siblings end up selected.
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    key(Qt::Key_Space);
    EXPECT_EQ(tree.selectedCount(), 2u);
    EXPECT_TRUE(frame().action(cmd::EDIT_SWAP)->isEnabled());
    key(Qt::Key_W, Qt::ControlModifier);
    // The current box is the second sibling, the one reached with Right. After the swap it must be
    // the first child.
    EXPECT_EQ(WObNTree::firstChild(top), doc.m_current) << "the sibling moved in front";
    key(Qt::Key_Return);
    // Lets a form opened from the event loop appear before the script's list is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_prompts->formPlaces.size(), 1u);
    EXPECT_EQ(tree.count(), boxes);
}

TEST_F(ApplicationTest, SavingAndTextExportEndTheDeletionRecord)
{
    startWithChart();
    WObNTree& tree = *document().doc().m_tree;
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    // Both ways of writing must empty the deletion record. The cases run on the same chart, so the
    // second would start from a leftover if the first did not clear it.
    const Case cases[] = {
        {"save", [this] { key(Qt::Key_S, Qt::ControlModifier); }},
        {"outlineText",
         [this] {
             EXPECT_TRUE(
                 document().exportChart(SaveKind::OutlineText, m_dir.filePath("c.txt").toStdString()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case deletes a further box, so there is something to undo before the file is
        // written.
        key(Qt::Key_Delete);
        ASSERT_EQ(tree.deletedCount(), 1u);
        c.write();
        // The export goes straight to the document and not through key(), so the Undo state has to
        // be refreshed here.
        frame().updateCommands();
        EXPECT_EQ(tree.deletedCount(), 0u);
        EXPECT_FALSE(frame().action(cmd::EDIT_UNDO)->isEnabled());
    }
}

TEST_F(ApplicationTest, ToolbarButtonsShowTheirMenuTextAndPrompt)
{
    startWithChart();
    int buttons = 0;
    for (QAction* action : frame().toolBar()->actions()) {
        // An action's object name is its command number as text. toInt gives 0 for a name that is
        // no number.
        const int id = action->objectName().toInt();
        const CommandRow* row = FindCommand(id);
        if (!row)
            continue; // separators and the zoom list
        ++buttons;
        SCOPED_TRACE(id);
        ASSERT_NE(row->text, nullptr) << "every button has a text to show";
        EXPECT_EQ(action->toolTip(), ToolTipText(row->text));
        // Menu texts carry their shortcut behind a tab, as in "&Undo\tCtrl+Z"; a tooltip has to
        // drop that part.
        EXPECT_FALSE(action->toolTip().contains('\t'));
        EXPECT_NE(action->toolTip(), QString::number(id));
        EXPECT_EQ(action->statusTip(), LoadString(id));
    }
    // Without this count the loop would also pass on an empty toolbar, or when no name matched a
    // command.
    EXPECT_EQ(buttons, 22);
    EXPECT_EQ(frame().action(cmd::CONTEXT_HELP)->toolTip(), "Context Help");
}

TEST_F(ApplicationTest, SelectionCollapseFocusAndTheLockPanes)
{
    startWithChart();
    WObNTree& tree = *document().doc().m_tree;
    const unsigned boxes = tree.count();
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(tree.selectedCount(), boxes) << "Select All";
    EXPECT_TRUE(frame().action(cmd::CLEAR_SELECTIONS)->isEnabled());
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(tree.selectedCount(), 0u);

    key(Qt::Key_K, Qt::ControlModifier);
    // Collapsing at the top box hides its whole branch and leaves that box alone, so the pane
    // shows the count less one: 0011 for 12 boxes.
    EXPECT_EQ(frame().paneText(cmd::PANE_HIDDEN), QString("%1").arg(boxes - 1, 4, 10, QChar('0')));
    EXPECT_FALSE(document().isModified()) << "collapsing is a view state";
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(frame().paneText(cmd::PANE_HIDDEN), "") << "View All shows every box again";
    // One key switches the focus view on and off, so it is pressed twice.
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(frame().action(cmd::FOCUS)->isChecked());
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(frame().action(cmd::FOCUS)->isChecked());

    key(Qt::Key_F12);
    // Tests the single bit, because the box may carry other marks too.
    EXPECT_TRUE(document().doc().m_current->object->m_marks & MK_ASSISTANT);
    EXPECT_TRUE(document().isModified()) << "marks are part of the chart";

    EXPECT_EQ(frame().paneText(cmd::PANE_SCROLL), "");
    // Sent to the window handle instead of the view, so the key takes the way of a real press
    // through the window system layer. That bypasses key(), hence the refresh after it.
    QTest::keyClick(frame().windowHandle(), Qt::Key_ScrollLock);
    frame().updateCommands();
    EXPECT_EQ(frame().paneText(cmd::PANE_SCROLL), "SCRL");
    // Box and origin are both kept, because the same arrow key must now leave the one and move the
    // other.
    WTreeNode* const current = document().doc().m_current;
    const int x = view().viewGeometry().origin().x;
    key(Qt::Key_Right);
    EXPECT_EQ(document().doc().m_current, current) << "Scroll Lock: the arrows scroll";
    EXPECT_GT(view().viewGeometry().origin().x, x);
}

TEST_F(ApplicationTest, F6StepsThroughTheChartWindows)
{
    startWithChart();
    EXPECT_FALSE(frame().action(cmd::NEXT_PANE)->isEnabled()) << "one window: nowhere to go";
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(frame().mdiArea()->subWindowList().size(), 2);
    // The new chart is the active one, so going forward must leave it and going back must return
    // to it.
    QMdiSubWindow* const second = frame().mdiArea()->activeSubWindow();
    EXPECT_TRUE(frame().action(cmd::NEXT_PANE)->isEnabled());
    m_app->router().execute(cmd::NEXT_PANE);
    EXPECT_NE(frame().mdiArea()->activeSubWindow(), second);
    m_app->router().execute(cmd::PREV_PANE);
    EXPECT_EQ(frame().mdiArea()->activeSubWindow(), second);
}

TEST_F(ApplicationTest, TileHorizontalStacksTheChartWindowsAndTileVerticalSetsThemSideBySide)
{
    startWithChart();
    key(Qt::Key_N, Qt::ControlModifier);
    // The list comes in the order of creation, so index 0 is the sample chart and index 1 the new
    // one, whichever is active.
    const QList<QMdiSubWindow*> windows = frame().mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    m_app->router().execute(cmd::WINDOW_TILE_HORZ);
    EXPECT_EQ(windows[0]->x(), windows[1]->x());
    // QRect::bottom() is y + height - 1, so adding 1 gives the first row below the window: the two
    // touch with neither gap nor overlap. right() works the same way for the columns.
    EXPECT_EQ(windows[0]->geometry().bottom() + 1, windows[1]->y()) << "one above the other";
    m_app->router().execute(cmd::WINDOW_TILE_VERT);
    EXPECT_EQ(windows[0]->y(), windows[1]->y());
    EXPECT_EQ(windows[0]->geometry().right() + 1, windows[1]->x()) << "side by side";
}

// Save As offers the pictures beside the chart kinds; like the text exports they keep the
// document's name and modified state.
TEST_F(ApplicationTest, PictureKindsOfSaveAsWriteTheirFiles)
{
    startWithChart();
    // Kept for the comparison after each export, which must not turn the picture's path into the
    // document's own.
    const std::string name = document().pathName();
    const struct {
        SaveKind kind;
        const char* file;
        const char* magic;
    } cases[] = {
        {SaveKind::PdfPicture, "c.pdf", "%PDF"},
        {SaveKind::SvgPicture, "c.svg", "<?xml"},
        {SaveKind::PngPicture, "c.png", "\x89PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = m_dir.filePath(c.file);
        ASSERT_TRUE(document().exportChart(c.kind, path.toStdString()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Eight bytes cover the longest of the three beginnings. In "\x89PNG" the hex escape ends
        // at the P, which is no hex digit.
        EXPECT_TRUE(file.read(8).startsWith(c.magic));
        EXPECT_EQ(document().pathName(), name);
        EXPECT_FALSE(document().isModified());
    }
}
