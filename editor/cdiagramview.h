#pragma once
#include "editor/chart_counters.h"
#include "editor/chart_picture.h"
#include "editor/command_target.h"
#include "editor/key_navigation.h"
#include "editor/view_geometry.h"

#include <QAbstractScrollArea>

#include <functional>

class ChartDocument;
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
// the thumb does not move the chart until the thumb is released.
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

    // Asked for F2 (the frame drops its zoom list down).
    std::function<void()> onZoomListDrop;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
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
    mutable std::uint64_t m_countedGeneration = ~std::uint64_t{0};
    mutable ChartCounters m_counted;
};
