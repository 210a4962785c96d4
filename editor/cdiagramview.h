#pragma once
#include "editor/chart_counters.h"
#include "editor/chart_picture.h"
#include "editor/command_target.h"
#include "editor/drag_gesture.h"
#include "editor/key_navigation.h"
#include "editor/view_cursors.h"
#include "editor/view_geometry.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <vector>

class ChartDocument;
class LockKeys;
class QtSurface;
class WDiagElement;
struct WTreeNode;

// The window that shows one chart document: zoom, scrolling, painting through the renderer, the
// current-box frame and the selection marks. The arithmetic is ViewGeometry's and the command
// enabling UpdateViewCommand's; this widget forwards Qt's events to them and draws.
//
// The chart is drawn into a ChartPicture; paint events compose it with the marks and the frame,
// which therefore appear and disappear without the chart being rendered again. Only a full update
// (recalculation) and a zoom drop the picture. Scroll bar positions are logical units; dragging
// the thumb does not move the chart until the thumb is released. The picture is kept at the
// screen's device pixel ratio, so lines and text stay sharp on high-density screens; mouse points
// are device-independent pixels mapped through the same mapping the picture is drawn with.
//
// The left button: a click on a box makes it current (with Ctrl it also toggles its selection), a
// drag from a box beyond the threshold posts an insertion in its direction, a drag on empty space
// draws a selection band that scrolls the chart while the pointer is outside the window, and a
// double click posts the text or layout form of the box or the border. A drag ends without effect
// when the view loses the focus or the window its activation (a message box), and on Escape. The
// decisions are hit_test.h's and drag_gesture.h's.
class CDiagramView : public QAbstractScrollArea, public CommandTarget {
    Q_OBJECT
public:
    // Attaches itself to the document; ppiX, ppiY: the screen's pixels per inch (0: the widget's
    // logical resolution).
    explicit CDiagramView(ChartDocument& document, QWidget* parent = nullptr, int ppiX = 0, int ppiY = 0);
    ~CDiagramView() override;

    ChartDocument& document() { return m_document; }
    const ViewGeometry& viewGeometry() const { return m_geometry; }
    const ChartPicture& picture() const { return m_picture; }
    // The current-box frame as last drawn; empty when none is shown.
    const WRect& currentFrame() const { return m_currentFrame; }

    // The first update after the view is attached: forgets hover and frame, then a full update.
    void onInitialUpdate();
    // A hint from the document (UPDATE_ bits; 0 counts as UPDATE_FULL); box: for UPDATE_BOX_MARK.
    void onUpdate(unsigned hint, WDiagElement* box);

    // Zoom in (index − 1), out (index + 1) or to an index, keeping the centre, then re-frames the
    // current box. False when nothing changed.
    bool setZoom(int index);
    // Scrolling in logical units; repaint shows the moved chart at once.
    void scrollTo(WPoint origin, bool repaint);
    void scrollBy(int dx, int dy, bool repaint);
    // Scrolls the current box (or the top-left of the range, without one) into view.
    void makeCurrentVisible(bool repaint);
    // Makes node (a shown box, or null) the current box: the frame moves to it, it is scrolled into
    // view at once and the document's other views are told.
    void setCurrentBox(WTreeNode* node);
    // Carries out one of the view's keys as DecideKey says; a move that finds no box beeps.
    void handleKey(ViewKey key, bool ctrl, bool scrollLock);
    // Prepares a surface drawing on this window with the view's mapping.
    void prepareSurface(QtSurface& surface) const;
    // The counters of the chart as the status bar shows them.
    ChartCounters counters() const;
    // The drag threshold in logical units at the current zoom.
    int dragThreshold() const;

    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

    // A selection band held outside the window scrolls the chart at most once per this many
    // milliseconds (about 20 times a second).
    static constexpr int AUTO_SCROLL_MS = 50;

    // What the mouse is doing: no drag, a selection band or an insert drag.
    enum class DragMode { None = 0, Band = 1, Insert = 2 };
    DragMode dragMode() const { return m_dragMode; }
    // The box the pointer was last found over (null over empty space or once a repaint forgot it).
    const WTreeNode* hoverBox() const { return m_hoverBox; }
    // The direction of the insert drag in progress.
    DragDirection dragDirection() const { return m_dragDirection; }
    // Ends a drag without selecting or inserting anything.
    void cancelDrag();
    // The lock keys whose Scroll Lock switches the cursor keys to scrolling; borrowed, null: off.
    void setLockKeys(const LockKeys* lockKeys) { m_lockKeys = lockKeys; }
    // A device point (device-independent pixels of the viewport) in logical units.
    WPoint toLogical(QPointF device) const;

    // Asked for F2 (the frame drops its zoom list down).
    std::function<void()> onZoomListDrop;
    // Asked to show the context menu of these command ids (0: separator) at a global position.
    std::function<void(const std::vector<int>& ids, QPoint globalPos)> onContextMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Zooms to the index; with an anchor (a device point) the chart point under it stays put,
    // otherwise the centre does and the current box is framed again.
    bool zoomTo(int index, const WPoint* anchor);
    // The hit test of a plain move: hover box and cursor.
    void hover(WPoint p);
    void pressBox(bool ctrl);
    void moveInsertDrag(WPoint p);
    void moveBand(WPoint p);
    void releaseBand();
    void repeatBandMove();
    void stopAutoScroll();
    // The band or drag line as a device rectangle to repaint.
    QRect dragArea() const;
    void paintDrag(QtSurface& surface) const;
    void post(int id);
    QRect deviceRect(const WRect& logical) const;
    void renderTile(QPainter& painter, const QRect& tile);
    void syncScrollBars();
    void barMoved(Axis axis, int value);
    void afterScroll(WPoint before, bool repaint);
    void invalidateFrame();
    WRect frameOfCurrent() const;

    ChartDocument& m_document;
    ViewGeometry m_geometry;
    ChartPicture m_picture;
    WRect m_currentFrame;
    bool m_syncingBars = false;
    const LockKeys* m_lockKeys = nullptr;
    ViewCursors m_cursors;

    DragMode m_dragMode = DragMode::None;
    WPoint m_dragStart;
    WPoint m_dragEnd;
    WTreeNode* m_hoverBox = nullptr;
    WTreeNode* m_pressedBox = nullptr;
    DragDirection m_dragDirection = DragDirection::Inside;
    // A band that left the visible area keeps scrolling: the timer, standing in for idle time,
    // repeats the last real move once more than AUTO_SCROLL_MS have passed since the last step.
    static constexpr int AUTO_SCROLL_POLL_MS = 10;
    QTimer m_autoScroll;
    QElapsedTimer m_autoScrollStep;
    QPointF m_lastDevicePoint;
    mutable std::uint64_t m_countedGeneration = ~std::uint64_t{0};
    mutable ChartCounters m_counted;
};
