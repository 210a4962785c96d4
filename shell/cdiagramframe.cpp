/*
 * Wraps one chart view in an MDI child window and works out where such windows go when cascaded or
 * tiled. showWithState reads a show state held by reference, and stateChanged writes later
 * maximise and restore changes back into it. Callbacks decide whether the window may close and
 * whether Find may leave the focused sub-tree. The find bar is made on first use as a child of the
 * view, so it is destroyed with it.
 */
#include "shell/cdiagramframe.h"

#include "shell/cchartdoc.h"
#include "shell/cfindbar.h"
#include "shell/toolbar_icons.h"
#include "dialogs/user_prompts.h"

#include "editor/cdiagramview.h"
#include "editor/command_ids.h"

#include <QCloseEvent>
#include <QMenu>

#include <algorithm>

QRect CascadedFrameGeometry(const QRect& workspace, int opened, int step)
{
    const QSize size(std::max(1, workspace.width() * 3 / 4), std::max(1, workspace.height() * 3 / 4));
    // The offset moves right and down together, so the smaller leftover margin limits it. In a
    // 1000 by 800 workspace with step 30 the window is 750 by 600, room is 200 and steps is 7:
    // offsets run from 0 to 180, and opened 7 starts at 0 again.
    const int room = std::min(workspace.width() - size.width(), workspace.height() - size.height());
    const int steps = step > 0 ? room / step + 1 : 1;
    const int offset = (std::max(0, opened) % steps) * std::max(0, step);
    return {workspace.topLeft() + QPoint(offset, offset), size};
}

QRect TiledFrameGeometry(const QRect& workspace, int index, int count, TileDirection direction)
{
    const int n = std::max(1, count);
    const int i = std::clamp(index, 0, n - 1);
    const bool stacked = direction == TileDirection::Horizontal;
    const int length = stacked ? workspace.height() : workspace.width();
    // Both edges use the same formula, so a tile ends exactly where the next begins and rounding
    // is spread: 1000 over 3 gives the edges 0, 333, 666 and 1000.
    const int from = length * i / n;
    const int to = length * (i + 1) / n;
    if (stacked)
        return {workspace.left(), workspace.top() + from, workspace.width(), to - from};
    return {workspace.left() + from, workspace.top(), to - from, workspace.height()};
}

CDiagramFrame::CDiagramFrame(CChartDoc& document, ChildFrameState& showState, QWidget* parent)
    : QMdiSubWindow(parent), m_document(document), m_showState(showState),
      m_view(new CDiagramView(document, this))
{
    setWidget(m_view);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(DisplayText(document.title()));
    setWindowIcon(ProgramIcon());
    connect(this, &QMdiSubWindow::windowStateChanged, this, &CDiagramFrame::stateChanged);
    // The window menu's own keys (Ctrl+F4, Ctrl+W) would make the program's keys ambiguous: Close
    // comes from the command table, Ctrl+W is Swap.
    if (QMenu* menu = systemMenu()) {
        for (QAction* action : menu->actions())
            action->setShortcuts({});
    }
}

CDiagramFrame::~CDiagramFrame()
{
    // The base class still reports state changes while it is destroyed.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
    // The view leaves its document now, so the document can tell it has no window left when this
    // window reports being destroyed.
    delete m_view;
}

void CDiagramFrame::showWithState()
{
    if (m_showState.inUse == 3)
        showMaximized();
    else
        showNormal();
    m_view->onInitialUpdate();
}

void CDiagramFrame::stateChanged(Qt::WindowStates, Qt::WindowStates newState)
{
    // Changes reported while the window is not on screen must not overwrite the shared state.
    if (!isVisible() || (newState & Qt::WindowMinimized))
        return;
    m_showState.inUse = (newState & Qt::WindowMaximized) ? 3 : 1;
}

void CDiagramFrame::closeEvent(QCloseEvent* event)
{
    if (canClose && !canClose(*this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

bool CDiagramFrame::onCommand(int id)
{
    if (id != cmd::FIND)
        return false;
    if (!m_findBar) {
        m_findBar = new CFindBar(m_document, *m_view);
        // The frame's callback is looked up when Find asks, so it may be set after the bar exists;
        // unset counts as a refusal.
        m_findBar->confirmLeaveFocus = [this] { return confirmLeaveFocus && confirmLeaveFocus(); };
    }
    m_findBar->open();
    return true;
}

void CDiagramFrame::updateCommand(int id, CommandState& state)
{
    if (id == cmd::FIND)
        state = CommandState::of(true);
}
