/*
 * Builds the main window's menus, toolbar and status bar, and keeps what they show in step with
 * the program's state. Actions are made from the command table and kept by id in m_actions, so
 * menus, toolbar and keys share them; triggering one goes to the router. updateCommands asks the
 * router for the state of the actions, panes and zoom list and applies it. onCommand and
 * updateCommand carry out and report the commands that concern the window itself, while closing,
 * dropped files and preferences are passed to callbacks.
 */
#include "shell/cmainframe.h"

#include "shell/cdiagramframe.h"
#include "shell/command_router.h"
#include "shell/commands.h"
#include "shell/menu_text.h"
#include "model/strings.h"
#include "shell/toolbar_icons.h"
#include "dialogs/user_prompts.h"

#include "editor/cdiagramview.h"
#include "editor/chart_counters.h"
#include "editor/command_ids.h"
#include "editor/lock_keys.h"
#include "editor/view_geometry.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>

namespace {
constexpr int RECENT_COUNT = 4;
constexpr int ZOOM_LIST_WIDTH = 95;

// The counter panes must keep consecutive ids: the range test here and the cache index in
// updatePane both depend on it.
bool IsCounter(int indicator)
{
    return indicator >= cmd::PANE_BOXES && indicator <= cmd::PANE_CURRENT_LEVEL;
}
} // namespace

CMainFrame::CMainFrame(const CommandRouter& router, bool showToolbar, bool showStatusbar)
    : m_router(router), m_mdi(new QMdiArea(this))
{
    setWindowTitle(LoadString(str::APP_TITLE));
    setObjectName("2");
    m_mdi->setObjectName("mdi");
    setCentralWidget(m_mdi);
    setAcceptDrops(true);
    buildCommands();
    buildStatusBar();
    // Changing the toolbar's visibility can lead to updateCommands, which touches the zoom list
    // and the panes, so both bars are built before this.
    m_toolBar->setVisible(showToolbar);
    statusBar()->setVisible(showStatusbar);
    switchMenus();
    connect(m_windowMenu, &QMenu::aboutToShow, this, &CMainFrame::fillWindowMenu);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] {
        switchMenus();
        updateCommands();
    });
}

CDiagramFrame* CMainFrame::activeFrame() const
{
    // The cast gives null both when no window is active and when the active one is not a chart
    // window, so callers must check.
    return qobject_cast<CDiagramFrame*>(m_mdi->activeSubWindow());
}

CDiagramView* CMainFrame::activeView() const
{
    CDiagramFrame* frame = activeFrame();
    return frame ? frame->view() : nullptr;
}

QAction* CMainFrame::action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// Makes the actions and both sets of menus in one pass over the command table. Menus are created
// when a row first names them, so the order of the rows sets the order of the menus and of their
// items.
void CMainFrame::buildCommands()
{
    std::array<QAction*, TOOLBAR_ITEMS> toolbarButtons{};
    std::map<std::string, QMenu*> menus[2]; // by title (and "title/submenu") for menu 2 and menu 3
    std::vector<QMenu*>* lists[2] = {&m_mainMenus, &m_chartMenus};

    auto menuFor = [&](int bar, const CommandRow& row) {
        QMenu*& top = menus[bar][row.menu];
        if (!top) {
            top = new QMenu(row.menu, this);
            // Only the top menus refresh the commands: a submenu is opened through its parent,
            // which has already done so.
            connect(top, &QMenu::aboutToShow, this, &CMainFrame::updateCommands);
            lists[bar]->push_back(top);
            if (std::string_view(row.menu) == "&Window")
                m_windowMenu = top;
        }
        if (!row.submenu)
            return top;
        // The key includes the parent's title, so submenus of the same name under different menus
        // stay apart.
        QMenu*& sub = menus[bar][std::string(row.menu) + "/" + row.submenu];
        if (!sub)
            sub = top->addMenu(row.submenu);
        return sub;
    };

    for (const CommandRow& row : CommandTable()) {
        // A row with id 0 is a separator and gets no action. Otherwise one action serves both menu
        // bars and the toolbar, so a change of state or text shows in all of them.
        QAction* action = row.id != 0 ? createAction(row) : nullptr;
        if (action && row.toolbar >= 0)
            toolbarButtons[static_cast<std::size_t>(row.toolbar)] = action;
        if (!row.menu)
            continue;
        for (int bar = 0; bar < 2; ++bar) {
            // The flags are tested one by one because a row may belong to both menu bars.
            if (!(row.menus & (bar == 0 ? IN_MAIN_MENU : IN_CHART_MENU)))
                continue;
            QMenu* menu = menuFor(bar, row);
            if (!action) {
                menu->addSeparator();
                continue;
            }
            if (row.grayed) {
                // The recent-file list: a grayed placeholder until there are entries.
                if (!m_recentPlaceholder) {
                    // Both File menus share this one action. It is not entered in m_actions, so
                    // updateCommands never enables it; setRecentFiles shows or hides it.
                    m_recentPlaceholder = new QAction(row.text, this);
                    m_recentPlaceholder->setEnabled(false);
                }
                menu->addAction(m_recentPlaceholder);
            }
            menu->addAction(action);
        }
    }
    // This has to follow the loop: it takes the first menu of each list and looks there for the
    // first recent entry, which comes from the table.
    addRecentEntries();
    buildToolBar(toolbarButtons);
}

QAction* CMainFrame::createAction(const CommandRow& row)
{
    auto* action = new QAction(row.text ? MenuItemText(row.text) : QString::number(row.id), this);
    action->setObjectName(QString::number(row.id));
    QList<QKeySequence> keys;
    // Unused key slots are null and skipped, so a command can have several shortcuts or none.
    for (const char* key : row.keys) {
        if (key)
            keys << QKeySequence(key);
    }
    action->setShortcuts(keys);
    action->setStatusTip(DisplayText(LoadString(row.id)));
    // updateCommands sets a check mark only on checkable actions, so a command that reports a
    // checked state has to be listed here as well.
    if (row.id == cmd::VIEW_TOOLBAR || row.id == cmd::VIEW_STATUS_BAR || row.id == cmd::FOCUS)
        action->setCheckable(true);
    if (row.toolbar >= 0) {
        action->setIcon(ToolbarIcon(row.id, row.icon));
        if (row.text)
            action->setToolTip(ToolTipText(row.text));
    }
    const int id = row.id;
    connect(action, &QAction::triggered, this, [this, id] {
        updateCommands(); // the state may have changed since the last idle pass
        m_router.execute(id);
    });
    addAction(action); // keys work whichever menu is shown
    m_actions[row.id] = action;
    return action;
}

void CMainFrame::addRecentEntries()
{
    // The other recent-file entries share the first one's place in both File menus.
    for (int i = 1; i < RECENT_COUNT; ++i) {
        const int id = cmd::FILE_MRU_FIRST + i;
        auto* entry = new QAction(this);
        entry->setObjectName(QString::number(id));
        entry->setStatusTip(LoadString(id));
        connect(entry, &QAction::triggered, this, [this, id] { m_router.execute(id); });
        m_actions[id] = entry;
        for (QMenu* file : {m_mainMenus.front(), m_chartMenus.front()}) {
            QAction* after = nullptr;
            const QList<QAction*> items = file->actions();
            // Each entry goes directly behind the one before it, which the previous round has just
            // inserted. If that one is the last item, after stays null and insertAction appends.
            const qsizetype at = items.indexOf(action(id - 1));
            if (at + 1 < items.size())
                after = items[at + 1];
            file->insertAction(after, entry);
        }
    }
    // Starting with an empty list hides the four entries and leaves the placeholder showing.
    setRecentFiles({});
}

void CMainFrame::buildToolBar(const std::array<QAction*, TOOLBAR_ITEMS>& buttons)
{
    m_toolBar = addToolBar("Toolbar");
    m_toolBar->setObjectName(QString::number(cmd::VIEW_TOOLBAR));
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setMovable(false);
    const auto addButtons = [&](int from, int to) {
        for (int position = from; position < to; ++position) {
            // A toolbar position that no command claimed becomes a separator, so gaps in the
            // table's positions divide the button groups.
            if (QAction* button = buttons[static_cast<std::size_t>(position)])
                m_toolBar->addAction(button);
            else
                m_toolBar->addSeparator();
        }
    };
    // The zoom list takes a position of its own, which both calls leave out; otherwise a separator
    // would appear there.
    addButtons(0, TOOLBAR_ZOOM_LIST);
    m_zoomList = new QComboBox(m_toolBar);
    m_zoomList->setObjectName(QString::number(cmd::ZOOM_LIST));
    m_zoomList->setEditable(false);
    m_zoomList->setFixedWidth(ZOOM_LIST_WIDTH);
    QFont zoomFont("MS Sans Serif");
    zoomFont.setStyleHint(QFont::SansSerif);
    zoomFont.setPixelSize(10);
    m_zoomList->setFont(zoomFont);
    // The position of an item is the zoom index itself: it is passed to setZoom below and selected
    // again by updateZoomList.
    for (int i = 0; i < ViewGeometry::ZOOM_COUNT; ++i)
        m_zoomList->addItem(LoadString(str::ZOOM_FIRST + i));
    m_zoomList->setCurrentIndex(-1);
    m_zoomList->setEnabled(false);
    m_toolBar->addWidget(m_zoomList);
    addButtons(TOOLBAR_ZOOM_LIST + 1, TOOLBAR_ITEMS); // the buttons of commands added since
    // activated fires only when the user picks an item, not when updateZoomList sets the index, so
    // a refresh cannot change the zoom.
    connect(m_zoomList, &QComboBox::activated, this, [this](int index) {
        if (CDiagramView* view = activeView()) {
            view->setZoom(index);
            // Giving the keys back to the chart also lets updateZoomList work again, as it does
            // nothing while the list has the focus.
            view->setFocus();
        }
    });
    // The toolbar can also be shown or hidden without its menu command, and the command's check
    // mark has to follow.
    connect(m_toolBar, &QToolBar::visibilityChanged, this, [this] { updateCommands(); });
}

void CMainFrame::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QString::number(cmd::VIEW_STATUS_BAR));
    bar->setSizeGripEnabled(true);
    m_message = new QLabel(LoadString(str::IDLE));
    m_message->setObjectName("0");
    // The message takes all spare width, and permanent panes stay at the right end.
    bar->addWidget(m_message, 1);
    for (std::size_t i = 0; i < INDICATORS.size(); ++i) {
        const int id = INDICATORS[i];
        m_paneTexts[i] = LoadString(id);
        auto* pane = new QLabel(m_paneTexts[i]);
        pane->setObjectName(QString::number(id));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // The width is measured from the full text, so a pane that is blanked later keeps its
        // place and its neighbours do not shift.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(m_paneTexts[i]) + 8);
        bar->addPermanentWidget(pane);
        m_panes[i] = pane;
    }
}

QString CMainFrame::paneText(int indicator) const
{
    for (std::size_t i = 0; i < INDICATORS.size(); ++i) {
        if (INDICATORS[i] == indicator)
            return m_panes[i]->text();
    }
    return {};
}

QString CMainFrame::messageText() const
{
    return m_message->text();
}

void CMainFrame::showStatusText(const std::string& text)
{
    m_message->setText(DisplayText(text));
    // repaint draws at once instead of waiting for the event loop, so the text appears even if the
    // caller goes on working.
    if (statusBar()->isVisible())
        statusBar()->repaint();
}

void CMainFrame::switchMenus()
{
    const bool chart = !m_mdi->subWindowList().isEmpty();
    // This runs with every refresh, so the bar is rebuilt only when the first chart window opens
    // or the last one goes. The test for an empty bar lets the very first call fill it.
    if (chart == m_showingChartMenus && !menuBar()->actions().isEmpty())
        return;
    m_showingChartMenus = chart;
    // Clearing only takes the menus off the bar; they belong to the frame and are added again at
    // the next switch.
    menuBar()->clear();
    for (QMenu* menu : chart ? m_chartMenus : m_mainMenus)
        menuBar()->addMenu(menu);
}

void CMainFrame::setRecentFiles(const std::vector<std::string>& paths)
{
    // Paths beyond the fourth are dropped: six paths leave the first four, numbered 1 to 4 with
    // the digit as the access key.
    m_recent.assign(paths.begin(), paths.begin() + std::min<std::size_t>(paths.size(), RECENT_COUNT));
    for (int i = 0; i < RECENT_COUNT; ++i) {
        QAction* entry = action(cmd::FILE_MRU_FIRST + i);
        if (!entry)
            continue;
        const bool used = static_cast<std::size_t>(i) < m_recent.size();
        entry->setVisible(used);
        if (used)
            entry->setText(
                QString("&%1 %2").arg(i + 1).arg(FromNativePath(m_recent[static_cast<std::size_t>(i)])));
    }
    if (m_recentPlaceholder)
        m_recentPlaceholder->setVisible(m_recent.empty());
}

// Brings the menu bar, actions, panes and zoom list up to date from the router's answers. It runs
// when a menu opens, before a command from the table executes and when the active window changes.
void CMainFrame::updateCommands()
{
    switchMenus();
    for (const auto& [id, action] : m_actions) {
        const CommandRow* row = FindCommand(id);
        const CommandState state = m_router.update(id);
        // The first recent entry comes from a grayed table row and stays disabled while the list
        // is empty, whatever the router says. Ids without a row follow the router alone.
        action->setEnabled(state.enabled && !(row && row->grayed && m_recent.empty()));
        if (action->isCheckable())
            action->setChecked(state.checked);
        // A state without text leaves the action's present text alone, so a command that changes
        // its wording has to supply it for each of its states.
        if (state.text)
            action->setText(MenuItemText(*state.text));
    }
    for (std::size_t i = 0; i < INDICATORS.size(); ++i)
        updatePane(i, m_router.update(INDICATORS[i]));
    updateZoomList(m_router.update(cmd::ZOOM_LIST));
}

void CMainFrame::updatePane(std::size_t pane, const CommandState& state)
{
    const int id = INDICATORS[pane];
    if (IsCounter(id) && state.value) {
        // The text is formatted again only when the number differs from the cached one; until then
        // the pane keeps the text it was given when the status bar was built.
        unsigned& cached = m_counterCache[static_cast<std::size_t>(id - cmd::PANE_BOXES)];
        if (*state.value != cached) {
            cached = *state.value;
            const bool wide = id == cmd::PANE_BOXES || id == cmd::PANE_HIDDEN;
            m_paneTexts[pane] = QString::fromStdString(FormatPaneCounter(cached, wide ? 4 : 3));
        }
    }
    // A disabled pane is blanked, but its text stays in m_paneTexts and returns when the pane is
    // enabled. Comparing first avoids needless repaints.
    const QString shown = state.enabled ? m_paneTexts[pane] : QString();
    if (m_panes[pane]->text() != shown)
        m_panes[pane]->setText(shown);
}

void CMainFrame::updateZoomList(const CommandState& state)
{
    // While the user is in the list, a refresh must not move the selection under the cursor.
    if (m_zoomList->hasFocus())
        return;
    // No value means no selection, which leaves the box blank.
    const int selection = state.value ? static_cast<int>(*state.value) : -1;
    if (m_zoomList->currentIndex() != selection)
        m_zoomList->setCurrentIndex(selection);
    if (m_zoomList->isEnabled() != state.enabled)
        m_zoomList->setEnabled(state.enabled);
}

void CMainFrame::dropZoomList()
{
    // Nothing happens when the toolbar is hidden, when the list is already dropped or, as tested
    // below, when no part of it lies within the window's frame.
    if (!m_toolBar->isVisible() || m_zoomList->view()->isVisible())
        return;
    const QRect list(m_zoomList->mapToGlobal(QPoint(0, 0)), m_zoomList->size());
    if (!list.intersects(frameGeometry()))
        return;
    // Focus comes first, so that updateZoomList leaves the list alone while it is open.
    m_zoomList->setFocus();
    m_zoomList->showPopup();
}

void CMainFrame::showContextMenu(const std::vector<int>& ids, QPoint globalPos)
{
    // The entries below copy their state from the actions, so the actions have to be current
    // first.
    updateCommands();
    QMenu menu(this);
    menu.setObjectName("contextMenu");
    for (int id : ids) {
        if (id == 0) {
            menu.addSeparator();
        } else if (QAction* item = action(id)) {
            // An item of its own with the text the menu's context would give, running the command's
            // action, whose state it shows.
            const CommandRow* row = FindCommand(id);
            QAction* entry = menu.addAction(row ? ContextMenuText(*row) : item->text());
            entry->setObjectName(item->objectName());
            entry->setEnabled(item->isEnabled());
            entry->setCheckable(item->isCheckable());
            entry->setChecked(item->isChecked());
            // Choosing an entry triggers the real action and so takes the same path through the
            // router as the main menu. The entries are destroyed with the local menu after exec
            // returns.
            connect(entry, &QAction::triggered, item, &QAction::trigger);
        }
    }
    menu.exec(globalPos);
}

void CMainFrame::fillWindowMenu()
{
    // The framework's list of open chart windows follows the fixed items.
    for (QAction* item : m_windowMenu->actions()) {
        // Entries from the last opening are recognised by this property, so the fixed items
        // survive. Deleting an action also removes it from the menu, while the loop runs over the
        // list that actions() returned.
        if (item->property("windowEntry").toBool())
            delete item;
    }
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    if (windows.isEmpty())
        return;
    QAction* separator = m_windowMenu->addSeparator();
    separator->setProperty("windowEntry", true);
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        // The number doubles as access key: the second window, titled Sales, becomes "&2 Sales".
        QAction* entry = m_windowMenu->addAction(QString("&%1 %2").arg(number++).arg(window->windowTitle()));
        entry->setProperty("windowEntry", true);
        entry->setCheckable(true);
        entry->setChecked(window == m_mdi->activeSubWindow());
        connect(entry, &QAction::triggered, m_mdi, [this, window] { m_mdi->setActiveSubWindow(window); });
    }
}

// Carries out the commands of the window itself. True means the id was recognised, even if there
// was nothing to do; false leaves it unhandled.
bool CMainFrame::onCommand(int id)
{
    switch (id) {
    case cmd::VIEW_TOOLBAR:
        // isHidden tells whether the bar itself was switched off. isVisible would also be false
        // while the main window is not shown, and the toggle would then go wrong.
        m_toolBar->setVisible(m_toolBar->isHidden());
        return true;
    case cmd::VIEW_STATUS_BAR:
        statusBar()->setVisible(statusBar()->isHidden());
        return true;
    case cmd::PREFERENCES:
        if (onPreferences)
            onPreferences();
        return true;
    case cmd::WINDOW_CASCADE:
        m_mdi->cascadeSubWindows();
        return true;
    case cmd::WINDOW_TILE_HORZ:
    case cmd::WINDOW_TILE_VERT: {
        const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
        const QRect area = m_mdi->viewport()->rect();
        const int n = static_cast<int>(windows.size());
        const TileDirection direction =
            id == cmd::WINDOW_TILE_HORZ ? TileDirection::Horizontal : TileDirection::Vertical;
        for (int i = 0; i < n; ++i) {
            // A maximised or minimised window is restored first, so that the tile becomes its
            // normal geometry. Minimised charts therefore take a tile too.
            windows[i]->showNormal();
            windows[i]->setGeometry(TiledFrameGeometry(area, i, n, direction));
        }
        return true;
    }
    case cmd::NEXT_PANE:
        m_mdi->activateNextSubWindow();
        return true;
    case cmd::PREV_PANE:
        m_mdi->activatePreviousSubWindow();
        return true;
    case cmd::WINDOW_ARRANGE: {
        int x = 0;
        for (QMdiSubWindow* window : m_mdi->subWindowList()) {
            if (!window->isMinimized())
                continue;
            // Minimised windows are lined up from the left along the bottom edge: with widths of
            // 160 they start at 0, 160 and 320. Other windows are not moved.
            window->move(x, m_mdi->viewport()->height() - window->height());
            x += window->width();
        }
        return true;
    }
    default:
        return false;
    }
}

// Reports the state of the commands handled above and of the lock panes. An id not listed leaves
// the state as the caller passed it in.
void CMainFrame::updateCommand(int id, CommandState& state)
{
    switch (id) {
    case cmd::VIEW_TOOLBAR:
        state = CommandState::of(true, !m_toolBar->isHidden());
        break;
    case cmd::VIEW_STATUS_BAR:
        state = CommandState::of(true, !statusBar()->isHidden());
        break;
    case cmd::PREFERENCES:
        state = CommandState::of(true);
        break;
    case cmd::WINDOW_CASCADE:
    case cmd::WINDOW_TILE_HORZ:
    case cmd::WINDOW_TILE_VERT:
    case cmd::WINDOW_ARRANGE:
        state = CommandState::of(!m_mdi->subWindowList().isEmpty());
        break;
    case cmd::NEXT_PANE:
    case cmd::PREV_PANE:
        // Moving to another window needs at least two of them.
        state = CommandState::of(m_mdi->subWindowList().size() > 1);
        break;
    case cmd::PANE_CAPS:
    case cmd::PANE_NUM:
    case cmd::PANE_SCROLL: {
        // A lock pane shows its text while the lock is on.
        const LockState locks = m_lockKeys ? m_lockKeys->state() : LockState{};
        state = CommandState::of(id == cmd::PANE_CAPS  ? locks.caps
                                 : id == cmd::PANE_NUM ? locks.num
                                                       : locks.scroll);
        break;
    }
    case cmd::ZOOM_LIST:
        // Reached only while no chart view handled it: no entry, disabled.
        state = CommandState::of(false);
        break;
    default:
        break;
    }
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // An empty tip is sent when the pointer leaves an item, and brings the idle text back.
        // Returning true keeps the base class from showing the tip as a temporary message, which
        // would cover the label.
        m_message->setText(tip.isEmpty() ? QString(LoadString(str::IDLE)) : tip);
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A callback that returns false keeps the window open; with none set, it closes.
    if (onCloseRequested && !onCloseRequested()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL is welcome at this stage; dropEvent sorts out which of them are local files.
    if (m_acceptDrops && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    if (!m_acceptDrops)
        return;
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Web addresses and other remote URLs are skipped. If nothing local remains, the drop is
        // still accepted, but the callback is not called.
        if (url.isLocalFile())
            paths.push_back(ToNativePath(url.toLocalFile()));
    }
    event->acceptProposedAction();
    if (onFilesDropped && !paths.empty())
        onFilesDropped(paths);
}
