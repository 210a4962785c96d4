#pragma once
#include "editor/command_target.h"

#include <QMdiSubWindow>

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
