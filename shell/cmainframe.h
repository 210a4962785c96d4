#pragma once
#include "editor/command_target.h"
#include "shell/commands.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CDiagramFrame;
class CDiagramView;
class CommandRouter;
class LockKeys;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QUrl;

// The main window: the menu bar (menu 2 while no chart window is open, menu 3 while one is
// active), the toolbar with the zoom list, the status bar with its message pane and the seven
// indicator panes, and the MDI area holding the chart windows. Every menu item, key and button
// runs its command through the router; enablers run when a menu opens and at idle time. F6 and
// Shift+F6 step through the chart windows.
class CMainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    // The status panes in order: the message pane, then these indicator ids.
    static constexpr std::array<int, 7> INDICATORS{34562, 34563, 59137, 59138, 59139, 34560, 34561};

    CMainFrame(const CommandRouter& router, bool showToolbar, bool showStatusbar);

    QMdiArea* mdiArea() const { return m_mdi; }
    QToolBar* toolBar() const { return m_toolBar; }
    QComboBox* zoomList() const { return m_zoomList; }
    CDiagramFrame* activeFrame() const;
    CDiagramView* activeView() const;
    QAction* action(int id) const;
    // The text of the pane with that indicator id as shown (empty while disabled).
    QString paneText(int indicator) const;
    QString messageText() const;

    // Puts the text into the message pane and repaints the status bar at once.
    void showStatusText(const std::string& text);
    // Enables, checks and fills every action, pane and the zoom list from the route.
    void updateCommands();
    // The recent-file entries (native paths), newest first, at most four.
    void setRecentFiles(const std::vector<std::string>& paths);
    // F2: drops the zoom list down and gives it the focus, when the toolbar shows it inside the
    // window and it is not down already.
    void dropZoomList();
    // The lock keys the CAP, NUM and SCRL panes show; borrowed, null: all off.
    void setLockKeys(const LockKeys* lockKeys) { m_lockKeys = lockKeys; }
    // The chart view's context menu: the actions of the ids (0: separator) in their current state.
    void showContextMenu(const std::vector<int>& ids, QPoint globalPos);
    // Dropped files are accepted except during print preview.
    void setAcceptFileDrops(bool accept) { m_acceptDrops = accept; }
    bool acceptsFileDrops() const { return m_acceptDrops; }

    // Set by the application.
    std::function<void(const std::vector<std::string>& paths)> onFilesDropped;
    std::function<bool()> onCloseRequested; // false keeps the window open
    std::function<void()> onPreferences;

    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The actions, menus and toolbar from the command table, in three steps: an action per command
    // (with its keys, prompt and toolbar icon), the two menu bars' menus, and the toolbar with the
    // zoom list. The recent-file entries beyond the first are added to both File menus after them.
    void buildCommands();
    QAction* createAction(const CommandRow& row);
    void addRecentEntries();
    void buildToolBar(const std::array<QAction*, TOOLBAR_ITEMS>& buttons);
    void buildStatusBar();
    void switchMenus();
    void fillWindowMenu();
    void updatePane(std::size_t pane, const CommandState& state);
    void updateZoomList(const CommandState& state);

    const CommandRouter& m_router;
    const LockKeys* m_lockKeys = nullptr;
    QMdiArea* m_mdi;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_zoomList = nullptr;
    QLabel* m_message = nullptr;
    std::array<QLabel*, INDICATORS.size()> m_panes{};
    std::array<QString, INDICATORS.size()> m_paneTexts;
    // The values last written into the counter panes: boxes, hidden boxes, levels, current level.
    std::array<unsigned, 4> m_counterCache{};
    std::map<int, QAction*> m_actions;
    std::vector<QMenu*> m_mainMenus;  // menu 2
    std::vector<QMenu*> m_chartMenus; // menu 3
    QMenu* m_windowMenu = nullptr;
    QAction* m_recentPlaceholder = nullptr;
    std::vector<std::string> m_recent;
    bool m_showingChartMenus = false;
    bool m_acceptDrops = true;
};
