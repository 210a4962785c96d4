#pragma once
#include "editor/command_target.h"

#include <QMdiSubWindow>
#include <QRect>

#include <functional>

class CChartDoc;
class CDiagramView;
class CFindBar;

// The show command new chart windows open with (3 maximised, 1 normal) and the value last read
// from or written to the profile, kept for the whole run.
struct ChildFrameState {
    int inUse = 3;
    int stored = 3;
    bool changed() const { return inUse != stored; }
};

// The normal geometry of the chart window opened when `opened` others are open: three quarters of
// the workspace in each direction, cascaded by `step` (a title bar's height) per window and back to
// the top left corner where it would leave the workspace. A window opened maximised gets it too, so
// that it comes back at a useful size when it or another is restored.
QRect CascadedFrameGeometry(const QRect& workspace, int opened, int step);

// The geometry of chart window `index` of `count` tiled over the workspace. Tile Horizontal stacks
// them one above another, each the workspace's full width; Tile Vertical sets them side by side,
// each its full height. Together they cover the workspace without a gap.
enum class TileDirection { Horizontal, Vertical };
QRect TiledFrameGeometry(const QRect& workspace, int index, int count, TileDirection direction);

// The MDI child window of one chart view. It keeps the chart window show state current (restored
// makes it 1, maximised 3, minimised changes nothing) and asks before its chart closes.
class CDiagramFrame : public QMdiSubWindow, public CommandTarget {
    Q_OBJECT
public:
    CDiagramFrame(CChartDoc& document, ChildFrameState& showState, QWidget* parent = nullptr);
    ~CDiagramFrame() override;

    CChartDoc& document() { return m_document; }
    CDiagramView* view() { return m_view; }
    // Shows the window with the chart window show state.
    void showWithState();

    // Asked when the window is about to close: false keeps it open (the save question was
    // cancelled). Set by the application.
    std::function<bool(CDiagramFrame&)> canClose;

    // Asked before Find shows a match outside the focused sub-tree: true ends the focus.
    std::function<bool()> confirmLeaveFocus;
    // The find bar, created when Find first opens it; null until then.
    CFindBar* findBar() { return m_findBar; }

    // 33043 Find opens the find bar over the view.
    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void stateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);

    CChartDoc& m_document;
    ChildFrameState& m_showState;
    CDiagramView* m_view;
    CFindBar* m_findBar = nullptr;
};
