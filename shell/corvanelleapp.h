#pragma once
#include "shell/cdiagramframe.h"
#include "shell/command_router.h"
#include "shell/lock_key_watcher.h"
#include "shell/shell_context.h"
#include "dialogs/user_prompts.h"

#include "editor/command_target.h"
#include "model/preferences.h"
#include "platform/command_line.h"
#include "platform/intl.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CChartDoc;
class ChartClipboard;
class CMainFrame;
class HelpCommands;
class InstanceServer;
class IntlNotifier;
class PrintCommands;
class QWidget;

// How the application starts; tests switch off what needs the desktop.
struct StartOptions {
    bool instanceChannel = true; // serve (or hand paths to) the single-instance channel
    bool splash = true;          // show the start-up banner when started without arguments
    int startShow = 1;           // the show command given to the program (1 normal, 2 minimised, 3 maximised)
};

// The application object: start-up in its fixed order (table control, clipboard, preferences, main
// window, splash, dropped files, instance channel, command line), the documents and their windows,
// the application commands (New, Open, the recent files, About, Exit) and the shutdown order (window
// state and preferences written, every chart offered for saving, ChildFrame, the table control
// released, the recent files written). Needs a QApplication.
class COrvanelleApp : public QObject, public CommandTarget, public ShellContext {
    Q_OBJECT
public:
    explicit COrvanelleApp(std::unique_ptr<UserPrompts> prompts = std::make_unique<WidgetPrompts>());
    ~COrvanelleApp() override;

    // Runs the start-up. nullopt when the program runs on (enter the event loop); otherwise the
    // exit status: 0 when a running editor took the paths, non-zero after a failure, which has been
    // reported (a stop box, or stderr without a display).
    std::optional<int> start(const CommandLineAction& commandLine, const StartOptions& options = {});
    // The end of the run after the event loop: ChildFrame, the table control, the recent files.
    void exitInstance();

    CMainFrame* mainFrame() const { return m_mainFrame.get(); }
    const std::vector<std::unique_ptr<CChartDoc>>& documents() const { return m_documents; }
    const CommandRouter& router() const { return m_router; }
    const ChildFrameState& childFrameState() const { return m_childFrame; }
    const std::vector<std::string>& recentFiles() const { return m_recent; }
    QWidget* splash() const { return m_splash; }
    // Print, Print Preview and Print Setup; null before the main window exists.
    PrintCommands* printCommands() const { return m_print.get(); }
    // The help commands and window; null before the main window exists.
    HelpCommands* helpCommands() const { return m_help.get(); }
    void setPrompts(std::unique_ptr<UserPrompts> prompts) { m_prompts = std::move(prompts); }

    // Opens a file as a chart (a window that already shows it is activated instead); null when it
    // could not be opened (reported).
    CChartDoc* openDocumentFile(const std::string& path);
    // A new untitled chart in a new window.
    CChartDoc* fileNew();
    // File Open: the open dialog; Text Files make a new chart and import the file into it.
    void fileOpen();
    // File > Import Staff List: the open dialog, then the Import Staff List form over the file's
    // table; OK makes a new chart of the people. A file that cannot be read is reported.
    void fileImportStaff();
    // Closes a chart after the save question; false when the user cancelled.
    bool closeDocument(CChartDoc& document);
    // The main window's close: window state, preferences, then every chart's save question. False
    // (nothing closed) when a question was cancelled.
    bool closeMainWindow();
    // Runs the enablers of the toolbar, the panes and the zoom list, and the splash timeout.
    void onIdle();

    // CommandTarget: 57600 New, 57601 Open, 33044 Import Staff List, 57616..57619 recent files, 57664 About,
    // 57665 Exit.
    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

    // ShellContext.
    UserPrompts& prompts() override { return *m_prompts; }
    QWidget* dialogParent() override;
    void showStatusText(const std::string& text) override;
    const Preferences& preferences() const override { return m_preferences; }
    Preferences& preferences() override { return m_preferences; }
    const SystemIntl& intl() const override { return m_intl; }
    int lpi() const override { return m_lpi; }
    ChartClipboard& clipboard() override { return *m_clipboard; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<CommandTarget*> route() const;
    // A stop box, or stderr without a display; returns the exit status 1.
    int failStart(int stringId);
    CChartDoc* newDocument();
    CDiagramFrame* createFrame(CChartDoc& document);
    void addRecent(const std::string& path);
    void readRecent(const class ProfileFile& profile);
    void removeSplash();
    void showPreferences();
    void showAbout();
    void intlChanged();
    void listenIfAlone(const QString& socketPath);
    void writeRecent();
    // Tells the user, once per run, that the settings file could not be written.
    void profileWritten(bool written);

    std::unique_ptr<UserPrompts> m_prompts;
    CommandRouter m_router;
    QString m_profilePath;
    Preferences m_preferences;
    SystemIntl m_intl;
    int m_lpi = 96;
    ChildFrameState m_childFrame;
    std::vector<std::string> m_recent;
    // Set up before any chart exists and gone only after the last, which may leave a picture on it.
    std::unique_ptr<ChartClipboard> m_clipboard;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<PrintCommands> m_print;
    std::unique_ptr<HelpCommands> m_help;
    std::vector<std::unique_ptr<CChartDoc>> m_documents;
    std::vector<std::unique_ptr<CChartDoc>> m_retired; // closed charts, destroyed from the event loop
    int m_untitledCount = 0;
    QWidget* m_splash = nullptr;
    QElapsedTimer m_startTime;
    QTimer m_idleTimer;
    LockKeyWatcher* m_lockKeys = nullptr; // owned as a child, installed on the application
    InstanceServer* m_server = nullptr;
    IntlNotifier* m_intlNotifier = nullptr;
    bool m_tableInstalled = false;
    bool m_profileFailureShown = false;
    bool m_closing = false;            // the main window is closing: the charts were asked already
    CChartDoc* m_closingDoc = nullptr; // its windows are closing: the chart was asked already
};
