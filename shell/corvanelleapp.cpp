/*
 * Starts and ends the editor and owns what lasts: the main window, the chart documents,
 * preferences, recent files and the command router. start() sets things up in a fixed order, and a
 * 100 ms timer then refreshes command states. A command travels through the router along route(),
 * whose last stop is this object; New, Open and Import each create a document first and its window
 * afterwards. Closing goes the other way: windows are deleted first, and a document follows when
 * its last window is gone. m_closing and m_closingDoc tell the window callbacks that no question
 * is needed.
 */
#include "shell/corvanelleapp.h"

#include "shell/help_commands.h"

#include "dialogs/about_box.h"
#include "shell/cchartdoc.h"
#include "shell/cfindbar.h"
#include "shell/cmainframe.h"
#include "dialogs/cpreferencesdialog.h"
#include "dialogs/cstafflistdialog.h"
#include "dialogs/dialog_placement.h"
#include "shell/print_commands.h"
#include "model/strings.h"
#include "shell/toolbar_icons.h"
#include "shell/x11_lock_keys.h"

#include "editor/cdiagramview.h"
#include "editor/command_ids.h"
#include "persist/staff_import.h"
#include "platform/clipboard.h"
#include "persist/text_export.h"
#include "platform/instance_channel.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "table/kstable.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int IDLE_INTERVAL_MS = 100;
constexpr int SPLASH_MS = 2500;
constexpr int ICON_SPACING = 32; // room left for icons at the bottom of a default placement
constexpr const char* RECENT_SECTION = "Recent File List";
constexpr int RECENT_COUNT = 4;

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Makes paths comparable as strings: a relative one is completed from the current directory.
// Symbolic links are not resolved, so a link and its target count as two files.
std::string AbsolutePath(const std::string& path)
{
    return ToNativePath(QFileInfo(FromNativePath(path)).absoluteFilePath());
}
} // namespace

// The router gets a callback rather than a list, because the windows do not exist yet and the
// active chart changes. The timer is only prepared here; start() sets it going.
COrvanelleApp::COrvanelleApp(std::unique_ptr<UserPrompts> prompts)
    : m_prompts(std::move(prompts)), m_router([this] { return route(); })
{
    m_idleTimer.setInterval(IDLE_INTERVAL_MS);
    connect(&m_idleTimer, &QTimer::timeout, this, &COrvanelleApp::onIdle);
}

COrvanelleApp::~COrvanelleApp()
{
    qApp->removeEventFilter(this);
    m_closing = true;
    if (m_mainFrame) {
        // Windows go before documents: the destroyed handler set in createFrame calls views() on
        // its document, which must still exist then. subWindowList() returns a copy, so deleting
        // does not disturb the loop.
        for (QMdiSubWindow* window : m_mainFrame->mdiArea()->subWindowList())
            delete window;
    }
    m_documents.clear();
    // Already false when exitInstance has run, so the table classes are released once.
    if (m_tableInstalled)
        TABLEUNINSTALL();
}

// Gives the targets from the innermost outwards, and the first to handle an id wins. With an
// active chart there are seven, from view to application; without one there are four. The list is
// built anew on each call, since the active chart can change between commands. Until start() has
// created them, the print and help entries are null, which the router skips.
std::vector<CommandTarget*> COrvanelleApp::route() const
{
    std::vector<CommandTarget*> targets;
    if (m_mainFrame) {
        if (CDiagramFrame* frame = m_mainFrame->activeFrame()) {
            targets.push_back(frame->view());
            targets.push_back(&frame->document());
            targets.push_back(frame);
        }
        targets.push_back(m_mainFrame.get());
        targets.push_back(m_print.get());
    }
    targets.push_back(m_help.get());
    targets.push_back(const_cast<COrvanelleApp*>(this));
    return targets;
}

int COrvanelleApp::failStart(int stringId)
{
    if (HasDisplay() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        m_prompts->message(nullptr, MessageIcon::Stop, LoadString(stringId), MessageButtons::Ok,
                           MessageAnswer::Ok);
    else
        std::fprintf(stderr, "orvanelle: %s\n", DisplayText(LoadString(stringId)).toLocal8Bit().constData());
    return 1;
}

// An empty result means the editor is up and the event loop can run. A number means the start is
// over with that status: 0 when a running editor took the paths, its answer code when it did not,
// 1 from failStart. Later steps use earlier ones, so the order matters: the preferences need the
// regional settings, and the main window needs the preferences.
std::optional<int> COrvanelleApp::start(const CommandLineAction& commandLine, const StartOptions& options)
{
    // A running editor takes the paths; this start then ends.
    const QString socketPath = options.instanceChannel ? InstanceSocketPath() : QString();
    if (!socketPath.isEmpty()) {
        m_server = new InstanceServer(
            InstanceRequestHandler{
                [this] {
                    if (QApplication::activeModalWidget())
                        return InstanceAnswer::Busy;
                    return m_mainFrame && !m_mainFrame->menuBar()->actions().isEmpty()
                               ? InstanceAnswer::Ok
                               : InstanceAnswer::NoMenu;
                },
                [this](const QString& path) { return openDocumentFile(ToNativePath(path)) != nullptr; }},
            this);
        if (commandLine.kind == CommandLineAction::Kind::Open) {
            if (const std::optional<InstanceAnswer> answer =
                    ConnectOrListen(*m_server, socketPath, OpenRequestText(commandLine.paths))) {
                if (*answer == InstanceAnswer::Ok)
                    return 0;
                // Busy, no menu or failure: said, and the start fails with the answer as status.
                const int code = static_cast<int>(*answer);
                // Answer codes and message strings run in parallel: code 1 picks INSTANCE_BUSY,
                // code 2 the string after it. A new answer needs its string at the matching place.
                // failStart's own result is dropped in favour of the code.
                failStart(str::INSTANCE_BUSY + code - 1);
                return code;
            }
        }
    }

    // The table control classes, then the clipboard. The spin buttons are part of the dialogs: they
    // have no step that can fail here.
    if (TABLEINSTALL(this, nullptr) != 0)
        return failStart(str::TABLE_FAILED);
    m_tableInstalled = true;
    m_clipboard = ChartClipboard::open();
    if (!m_clipboard)
        return failStart(str::CLIPBOARD_FAILED);

    m_profilePath = ProfilePath();
    const ProfileFile profile = ReadProfileFile(m_profilePath).value_or(ProfileFile{});
    m_intl = ReadIntlSettings();
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    m_preferences = LoadPreferences(profile, m_intl.measure, screens);
    m_prompts->centerDialogs = m_preferences.centerDialogs;
    // Both values start equal, so exitInstance writes the entry only if the one in use has changed
    // since.
    m_childFrame.inUse = m_childFrame.stored = m_preferences.childFrame;
    readRecent(profile);
    m_lpi = ScreenLogicalUnitsPerInch();

    m_mainFrame =
        std::make_unique<CMainFrame>(m_router, m_preferences.showToolbar, m_preferences.showStatusbar);
    if (!m_mainFrame->mdiArea() || !m_mainFrame->toolBar() || !m_mainFrame->zoomList())
        return failStart(str::MAIN_WINDOW_FAILED);
    m_lockKeys = new LockKeyWatcher(X11LockKeySource(), this);
    qApp->installEventFilter(m_lockKeys);
    m_mainFrame->setLockKeys(&m_lockKeys->keys());
    m_print = std::make_unique<PrintCommands>(*this, *m_mainFrame);
    m_help = std::make_unique<HelpCommands>(FindHelpCollection(), m_router,
                                            [this](const std::string& text) { showStatusText(text); });
    // The paste commands and their button follow what the clipboard holds.
    connect(m_clipboard.get(), &ChartClipboard::changed, m_mainFrame.get(), &CMainFrame::updateCommands);
    m_mainFrame->setRecentFiles(m_recent);
    m_mainFrame->onCloseRequested = [this] { return closeMainWindow(); };
    m_mainFrame->onPreferences = [this] { showPreferences(); };
    m_mainFrame->onFilesDropped = [this](const std::vector<std::string>& paths) {
        for (const std::string& path : paths)
            openDocumentFile(path);
    };
    const QScreen* screen = QGuiApplication::primaryScreen();
    const WindowPlacement placement =
        StartupPlacement(m_preferences.windowState, options.startShow,
                         screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768), ICON_SPACING);
    // The normal geometry is set before the state, so that a maximized window has a size to return
    // to.
    m_mainFrame->setGeometry(placement.normal);
    m_mainFrame->setWindowState(placement.states);
    m_mainFrame->show();

    if (options.splash && !(placement.states & Qt::WindowMinimized) &&
        commandLine.kind == CommandLineAction::Kind::NewChart) {
        m_splash = new CSplashWindow(m_mainFrame.get());
        m_splash->show();
        qApp->installEventFilter(this);
    }
    m_startTime.start();

    if (!socketPath.isEmpty() && commandLine.kind != CommandLineAction::Kind::Open)
        listenIfAlone(socketPath);
    m_intlNotifier = new IntlNotifier(m_profilePath, this);
    connect(m_intlNotifier, &IntlNotifier::changed, this, &COrvanelleApp::intlChanged);

    switch (commandLine.kind) {
    case CommandLineAction::Kind::NewChart:
        fileNew();
        break;
    case CommandLineAction::Kind::Wait:
        break;
    case CommandLineAction::Kind::Open:
        for (const QString& path : commandLine.paths)
            openDocumentFile(ToNativePath(path));
        break;
    }
    m_mainFrame->updateCommands();
    m_idleTimer.start();
    return std::nullopt;
}

void COrvanelleApp::listenIfAlone(const QString& socketPath)
{
    // Started without paths: serve the channel unless another editor already does.
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    // A connection within 200 ms shows that another editor serves the socket. It is dropped
    // without a request, and this editor runs on without listening.
    if (probe.waitForConnected(200)) {
        probe.abort();
        return;
    }
    m_server->listen(socketPath);
}

// Missing or empty entries are skipped and the rest close up: with only File1 and File3 set, the
// list holds two paths, at indexes 0 and 1.
void COrvanelleApp::readRecent(const ProfileFile& profile)
{
    m_recent.clear();
    for (int i = 1; i <= RECENT_COUNT; ++i) {
        const ProfileText text = profile.value(RECENT_SECTION, "File" + std::to_string(i));
        if (text && !text->empty())
            m_recent.emplace_back(*text);
    }
}

void COrvanelleApp::profileWritten(bool written)
{
    if (written || m_profileFailureShown)
        return;
    // Set before the box opens, since its event loop could bring another failed write. From then
    // on failures stay silent for this run.
    m_profileFailureShown = true;
    m_prompts->message(dialogParent(), MessageIcon::Exclamation,
                       FormatString(str::PROFILE_WRITE_FAILED, ToNativePath(m_profilePath).c_str()),
                       MessageButtons::Ok, MessageAnswer::Ok);
}

void COrvanelleApp::writeRecent()
{
    std::vector<ProfileEntry> entries;
    for (int i = 0; i < RECENT_COUNT; ++i) {
        static const std::string keys[RECENT_COUNT] = {"File1", "File2", "File3", "File4"};
        if (static_cast<std::size_t>(i) < m_recent.size())
            entries.push_back({RECENT_SECTION, keys[i], m_recent[static_cast<std::size_t>(i)]});
    }
    profileWritten(WriteProfileEntries(m_profilePath, entries));
}

void COrvanelleApp::addRecent(const std::string& path)
{
    // Removing the path first moves a known one to the front instead of listing it twice. From a,
    // b, c, d, adding c gives c, a, b, d; adding e gives e, a, b, c and drops d.
    std::erase(m_recent, path);
    m_recent.insert(m_recent.begin(), path);
    if (m_recent.size() > RECENT_COUNT)
        m_recent.resize(RECENT_COUNT);
    if (m_mainFrame)
        m_mainFrame->setRecentFiles(m_recent);
}

QWidget* COrvanelleApp::dialogParent()
{
    return m_mainFrame.get();
}

void COrvanelleApp::showStatusText(const std::string& text)
{
    if (m_mainFrame)
        m_mainFrame->showStatusText(text);
}

CChartDoc* COrvanelleApp::newDocument()
{
    // The counter rises for each document made, including ones that then open a file or are
    // cancelled, so untitled numbers can have gaps.
    auto owned =
        std::make_unique<CChartDoc>(*this, LoadString(str::UNTITLED) + std::to_string(++m_untitledCount));
    CChartDoc* document = owned.get();
    // The callback keeps the last path between calls, which is why it is mutable. Each call renews
    // the window titles, but only a changed path enters the recent list. An empty path equals the
    // initial value, so a chart that has had no file adds nothing.
    document->onNameChanged = [this, document, lastPath = std::string()]() mutable {
        for (CDiagramView* view : document->views()) {
            if (QWidget* frame = view->parentWidget())
                frame->setWindowTitle(DisplayText(document->title()));
        }
        if (document->pathName() != lastPath) {
            lastPath = document->pathName();
            addRecent(lastPath);
        }
    };
    document->onCloseRequested = [this, document] { closeDocument(*document); };
    document->postCommand = [this](int id) {
        // The command runs from the event loop after the caller has returned, so it may even close
        // the document that posted it.
        QTimer::singleShot(0, this, [this, id] { m_router.execute(id); });
    };
    m_documents.push_back(std::move(owned));
    return document;
}

CDiagramFrame* COrvanelleApp::createFrame(CChartDoc& document)
{
    auto* frame = new CDiagramFrame(document, m_childFrame);
    QMdiArea& area = *m_mainFrame->mdiArea();
    const int opened = int(area.subWindowList().size());
    area.addSubWindow(frame);
    frame->setGeometry(
        CascadedFrameGeometry(area.viewport()->rect(), opened,
                              frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame)));
    // Puts the document's question only for its last window; otherwise another window still shows
    // the chart. During closeDocument and closeMainWindow the answer is yes at once, because the
    // question was put beforehand.
    frame->canClose = [this](CDiagramFrame& closing) {
        CChartDoc& doc = closing.document();
        if (m_closing || m_closingDoc == &doc || doc.views().size() > 1)
            return true;
        return doc.canClose();
    };
    frame->confirmLeaveFocus = [this] {
        return m_prompts->message(dialogParent(), MessageIcon::Question, MSG_FIND_LEAVE_FOCUS,
                                  MessageButtons::YesNo, MessageAnswer::Yes) == MessageAnswer::Yes;
    };
    frame->view()->onZoomListDrop = [this] { m_mainFrame->dropZoomList(); };
    frame->view()->onContextMenu = [this](const std::vector<int>& ids, QPoint globalPos) {
        m_mainFrame->showContextMenu(ids, globalPos);
    };
    if (m_lockKeys)
        frame->view()->setLockKeys(&m_lockKeys->keys());
    // Qt emits this after the frame's child widgets are gone, so views() no longer counts this
    // one. Views left over mean that another window still shows the document, which then stays.
    connect(frame, &QObject::destroyed, this, [this, doc = &document] {
        if (!doc->views().empty())
            return;
        const auto found =
            std::find_if(m_documents.begin(), m_documents.end(),
                         [doc](const std::unique_ptr<CChartDoc>& d) { return d.get() == doc; });
        if (found == m_documents.end())
            return;
        // The chart may be closing from its own Close command, still on the stack: it leaves the
        // list now and is destroyed once the event loop runs again.
        m_retired.push_back(std::move(*found));
        m_documents.erase(found);
        QTimer::singleShot(0, this, [this] { m_retired.clear(); });
    });
    frame->showWithState();
    frame->view()->setFocus();
    return frame;
}

CChartDoc* COrvanelleApp::fileNew()
{
    CChartDoc* document = newDocument();
    document->newChart();
    createFrame(*document);
    return document;
}

// Returns the document showing the path, or null when it cannot be opened. A file already open in
// a window is brought forward rather than loaded twice; a document without a view does not count
// as open.
CChartDoc* COrvanelleApp::openDocumentFile(const std::string& given)
{
    const std::string path = AbsolutePath(given);
    for (const std::unique_ptr<CChartDoc>& document : m_documents) {
        if (document->pathName() == path && !document->views().empty()) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(document->views().front()->parentWidget()))
                m_mainFrame->mdiArea()->setActiveSubWindow(frame);
            return document.get();
        }
    }
    CChartDoc* document = newDocument();
    if (!document->openChart(path)) {
        // No frame exists yet, so no destroyed handler would remove the document; it is dropped
        // here at once.
        std::erase_if(m_documents,
                      [document](const std::unique_ptr<CChartDoc>& d) { return d.get() == document; });
        return nullptr;
    }
    createFrame(*document);
    return document;
}

void COrvanelleApp::fileOpen()
{
    const std::vector<FileFilter> filters = ParseFilters(LoadString(str::OPEN_FILTERS));
    const std::optional<FileChoice> choice =
        ChooseFile(*m_prompts, dialogParent(), false, LoadString(str::OPEN_TITLE), filters, {}, 0);
    if (!choice)
        return;
    // The reader goes by the file's extension (any case), as ovchart's does: the filter only
    // filters the list, and a name typed under another filter still opens.
    if (!TextKindForPath(choice->path)) {
        openDocumentFile(choice->path);
        return;
    }
    CChartDoc* document = newDocument();
    document->newChart();
    (void)document->importText(AbsolutePath(choice->path));
    createFrame(*document);
}

void COrvanelleApp::fileImportStaff()
{
    const std::vector<FileFilter> filters = ParseFilters(STAFF_LIST_FILTERS);
    const std::optional<FileChoice> choice =
        ChooseFile(*m_prompts, dialogParent(), false, STAFF_LIST_TITLE, filters, {}, 0);
    if (!choice)
        return;
    const std::string path = AbsolutePath(choice->path);
    const StaffFileRead read = ReadStaffFile(path);
    if (read.error) {
        m_prompts->message(dialogParent(), MessageIcon::Exclamation,
                           chartFileMessage(*read.error, FileAccess::Read, path), MessageButtons::Ok,
                           MessageAnswer::Ok);
        return;
    }
    CChartDoc* document = newDocument();
    document->newChart();
    // The form takes the field names of the new chart's template, so the document has to exist
    // before the user has agreed. Cancelling removes it again, and no window has been shown by
    // then.
    CStaffListDialog form(read.table, document->doc().m_template->m_fieldNames, dialogParent());
    PlaceDialog(form, m_preferences.centerDialogs);
    if (form.exec() != QDialog::Accepted) {
        std::erase_if(m_documents,
                      [document](const std::unique_ptr<CChartDoc>& d) { return d.get() == document; });
        return;
    }
    if (ImportStaffList(document->doc(), read.table, form.form().tree(), form.form().columnFields()) > 0)
        document->setModified(true);
    document->recalculate(true);
    createFrame(*document);
}

// Asks once for the whole document, then deletes all its windows. The last deletion moves the
// document to m_retired through the destroyed handler, so the reference stays valid until the
// event loop runs again.
bool COrvanelleApp::closeDocument(CChartDoc& document)
{
    if (!document.canClose())
        return false;
    m_closingDoc = &document;
    // Collected first, because deleting a frame shortens the list that views() returns.
    std::vector<QWidget*> frames;
    for (CDiagramView* view : document.views())
        frames.push_back(view->parentWidget());
    // Deleted at once rather than later, so that the chart goes with its last window now.
    for (QWidget* frame : frames)
        delete frame;
    m_closingDoc = nullptr;
    return true;
}

// Decides whether the main window may close; false keeps it and its charts. Window placement and
// preferences are written before the charts are asked, so the attempt to store them is made even
// if closing is then refused.
bool COrvanelleApp::closeMainWindow()
{
    removeSplash();
    m_preferences.windowState = StoredPlacement(m_mainFrame->normalGeometry(), m_mainFrame->windowState());
    m_preferences.showToolbar = !m_mainFrame->toolBar()->isHidden();
    m_preferences.showStatusbar = !m_mainFrame->statusBar()->isHidden();
    // Two separate results rather than one && of the calls, so that a failed first write does not
    // skip the second.
    const bool windowWritten = WriteWindowEntries(m_profilePath, m_preferences, false);
    const bool preferencesWritten = WritePreferences(m_profilePath, m_preferences, false);
    profileWritten(windowWritten && preferencesWritten);
    // All documents are asked before any window goes: a refusal by the third leaves the first two
    // open as well.
    for (const std::unique_ptr<CChartDoc>& document : m_documents) {
        if (!document->canClose())
            return false;
    }
    m_closing = true;
    for (QMdiSubWindow* window : m_mainFrame->mdiArea()->subWindowList())
        delete window;
    m_closing = false;
    return true;
}

void COrvanelleApp::exitInstance()
{
    m_idleTimer.stop();
    if (m_childFrame.changed()) {
        const std::string value = std::to_string(m_childFrame.inUse);
        profileWritten(WriteProfileString(m_profilePath, Preferences::WINDOW_SECTION, "ChildFrame", value));
        m_childFrame.stored = m_childFrame.inUse;
    }
    if (m_tableInstalled) {
        TABLEUNINSTALL();
        m_tableInstalled = false;
    }
    writeRecent();
}

void COrvanelleApp::removeSplash()
{
    if (!m_splash)
        return;
    qApp->removeEventFilter(this);
    // Deleted later, because this can run inside the event filter while Qt is still delivering an
    // event to the splash itself.
    m_splash->deleteLater();
    m_splash = nullptr;
    if (m_mainFrame)
        m_mainFrame->update();
}

bool COrvanelleApp::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        removeSplash();
        break;
    default:
        break;
    }
    // The event is passed on, so the key or click that ends the splash still reaches its window.
    return QObject::eventFilter(watched, event);
}

void COrvanelleApp::onIdle()
{
    if (m_splash && m_startTime.elapsed() >= SPLASH_MS)
        removeSplash();
    if (m_mainFrame)
        m_mainFrame->updateCommands();
}

void COrvanelleApp::intlChanged()
{
    m_intl = ReadIntlSettings();
    for (const std::unique_ptr<CChartDoc>& document : m_documents)
        document->recalculate(true);
}

void COrvanelleApp::showPreferences()
{
    CPreferencesDialog dialog(m_preferences, m_profilePath, *m_prompts, m_intl.settings, dialogParent());
    PlaceDialog(dialog, m_preferences.centerDialogs);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PreferencesChange change = dialog.apply(m_preferences);
    m_prompts->centerDialogs = m_preferences.centerDialogs;
    if (!change.recalculate)
        return;
    for (const std::unique_ptr<CChartDoc>& document : m_documents)
        document->recalculate(change.renumber);
}

void COrvanelleApp::showAbout()
{
    CAboutBox box(ReadAboutFigures(), dialogParent());
    PlaceDialog(box, m_preferences.centerDialogs);
    box.exec();
}

bool COrvanelleApp::onCommand(int id)
{
    switch (id) {
    case cmd::FILE_NEW:
        fileNew();
        return true;
    case cmd::FILE_OPEN:
        fileOpen();
        return true;
    case cmd::IMPORT_STAFF:
        fileImportStaff();
        return true;
    case cmd::APP_ABOUT:
        showAbout();
        return true;
    case cmd::APP_EXIT:
        if (m_mainFrame)
            m_mainFrame->close();
        return true;
    default:
        if (id >= cmd::FILE_MRU_FIRST && id <= cmd::FILE_MRU_LAST) {
            const std::size_t index = static_cast<std::size_t>(id - cmd::FILE_MRU_FIRST);
            if (index < m_recent.size()) {
                // A copy, because opening the file can call addRecent, which reorders m_recent
                // under a reference.
                const std::string path = m_recent[index];
                if (!openDocumentFile(path)) {
                    std::erase(m_recent, path);
                    m_mainFrame->setRecentFiles(m_recent);
                }
            }
            return true;
        }
        return false;
    }
}

// Ids left untouched here stay unhandled, and as this is the last target, the router then reports
// them disabled. With two recent files, FILE_MRU_FIRST + 1 is enabled, while FILE_MRU_FIRST + 2 is
// handled but disabled.
void COrvanelleApp::updateCommand(int id, CommandState& state)
{
    switch (id) {
    case cmd::FILE_NEW:
    case cmd::FILE_OPEN:
    case cmd::IMPORT_STAFF:
    case cmd::APP_ABOUT:
    case cmd::APP_EXIT:
        state = CommandState::of(true);
        return;
    default:
        if (id >= cmd::FILE_MRU_FIRST && id <= cmd::FILE_MRU_LAST)
            state = CommandState::of(static_cast<std::size_t>(id - cmd::FILE_MRU_FIRST) < m_recent.size());
        return;
    }
}
