// The chart view's mouse: hover, press, drags, the band's auto-scroll, double click, the context
// menu, Ctrl+wheel zoom and cancelling a drag.
#include "editor/cdiagramview.h"

#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/context_menu.h"
#include "editor/hit_test.h"
#include "editor/selection.h"

#include "model/wobntree.h"
#include "render/chart_index.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

// Rounds to the nearest whole pixel, then maps with the origin and zoom of the moment, so the same
// device point gives another logical point once the chart has scrolled. repeatBandMove relies on
// that.
WPoint CDiagramView::toLogical(QPointF device) const
{
    const QPoint d = device.toPoint();
    return m_geometry.mapping().toLogical(WPoint{d.x(), d.y()});
}

// Without a handler set on the document the command is dropped silently.
void CDiagramView::post(int id)
{
    if (m_document.postCommand)
        m_document.postCommand(id);
}

// Also called by a press, so m_hoverBox is current before the press reads it. Without a chart
// index there is no box to find and the hover becomes null.
void CDiagramView::hover(WPoint p)
{
    const ChartIndex* index = m_document.chartIndex();
    m_hoverBox = index ? HitTest(*index, p) : nullptr;
    viewport()->setCursor(m_cursors.of(m_hoverBox ? DragCursorOf(DragDirection::Inside) : 0));
}

// Depends on m_dragStart, m_dragEnd and the mapping, not on the drag mode. A caller that changes
// the end or scrolls must therefore invalidate this area both before and after the change, or the
// old outline stays on screen.
QRect CDiagramView::dragArea() const
{
    // Two pixels beyond the outline: the dotted pen and rounding may touch the next pixel.
    return deviceRect(NormalBand(m_dragStart, m_dragEnd)).adjusted(-2, -2, 3, 3);
}

void CDiagramView::mousePressEvent(QMouseEvent* event)
{
    COrvanelleDoc& doc = m_document.doc();
    // A second button pressed during a drag goes to the base class and leaves the drag's start
    // point and pressed box alone.
    if (event->button() != Qt::LeftButton || !doc.m_tree || m_dragMode != DragMode::None) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    m_lastDevicePoint = event->position();
    const WPoint p = toLogical(event->position());
    // The pointer may not have moved since the last repaint forgot the hover.
    hover(p);
    // Kept after the release, because the double click that may follow decides by it.
    m_pressedBox = m_hoverBox;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (!ctrl)
        post(cmd::CLEAR_SELECTIONS);
    m_dragStart = m_dragEnd = p;
    // A chart with no shown box takes the insert branch too, with a null pressed box: there is
    // nothing a band could select, but a drag can still ask for an insertion.
    if (m_pressedBox || !doc.m_tree->firstVisible()) {
        pressBox(ctrl);
        m_dragMode = DragMode::Insert;
        m_dragDirection = DragDirection::Inside;
    } else {
        m_dragMode = DragMode::Band;
    }
    viewport()->update(dragArea());
}

void CDiagramView::pressBox(bool ctrl)
{
    COrvanelleDoc& doc = m_document.doc();
    // Must be read before setCurrentBox replaces it: the Ctrl selection is worked out from both
    // the previous current box and the pressed one.
    WTreeNode* const before = doc.m_current;
    setCurrentBox(m_pressedBox);
    if (!ctrl)
        return;
    for (WTreeNode* changed : CtrlClickSelection(*doc.m_tree, before, m_pressedBox))
        m_document.updateAllViews(nullptr, UPDATE_BOX_MARK, changed->object);
}

void CDiagramView::mouseMoveEvent(QMouseEvent* event)
{
    // Stored in device pixels, not logical units, so that repeatBandMove can map it again after a
    // scroll.
    m_lastDevicePoint = event->position();
    const WPoint p = toLogical(event->position());
    switch (m_dragMode) {
    case DragMode::None:
        if (m_document.doc().m_tree)
            hover(p);
        break;
    case DragMode::Insert:
        moveInsertDrag(p);
        break;
    case DragMode::Band:
        moveBand(p);
        break;
    }
    event->accept();
}

void CDiagramView::moveInsertDrag(WPoint p)
{
    // Offset and threshold are both logical units, so the direction is judged alike at each zoom.
    // It is recomputed from the press point on each move, so moving back changes it again.
    m_dragDirection = DragDirectionOf(p.x - m_dragStart.x, p.y - m_dragStart.y, dragThreshold());
    viewport()->setCursor(m_cursors.of(DragCursorOf(m_dragDirection)));
    viewport()->update(dragArea());
    m_dragEnd = p;
    viewport()->update(dragArea());
}

void CDiagramView::moveBand(WPoint p)
{
    viewport()->setCursor(Qt::ArrowCursor);
    // The old band is invalidated first, while m_dragEnd and the origin still describe where it
    // was drawn.
    viewport()->update(dragArea());
    m_dragEnd = p;
    const WPoint before = m_geometry.origin();
    const bool outside = AutoScrollBand(m_geometry, m_dragEnd);
    // Restarts the clock on each move, real or repeated, so the next timed repeat counts its wait
    // from here.
    m_autoScrollStep.start();
    if (outside && !m_autoScroll.isActive())
        m_autoScroll.start();
    else if (!outside)
        m_autoScroll.stop();
    // AutoScrollBand has already changed the origin in m_geometry; afterScroll gets the old one to
    // bring the window in line with it.
    if (m_geometry.origin() != before)
        afterScroll(before, true);
    viewport()->update(dragArea());
}

void CDiagramView::repeatBandMove()
{
    if (m_dragMode != DragMode::Band) {
        stopAutoScroll();
        return;
    }
    // Polled more often than it may step: with ticks every 10 ms, the one at 50 ms still returns
    // and the one at 60 ms scrolls.
    if (m_autoScrollStep.isValid() && m_autoScrollStep.elapsed() <= AUTO_SCROLL_MS)
        return;
    // The last real pointer position, read again through the scrolled mapping.
    moveBand(toLogical(m_lastDevicePoint));
}

void CDiagramView::stopAutoScroll()
{
    m_autoScroll.stop();
    m_autoScrollStep.start();
}

void CDiagramView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_dragMode == DragMode::None) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The mode is saved and cleared before anything is posted or sent, so repaints and handlers
    // that follow see no drag. The start and end points stay, since dragArea and releaseBand still
    // need them.
    const DragMode mode = m_dragMode;
    m_dragMode = DragMode::None;
    viewport()->update(dragArea());
    if (mode == DragMode::Band) {
        stopAutoScroll();
        releaseBand();
        return;
    }
    if (const std::optional<int> insert = InsertCommandOf(m_dragDirection))
        post(*insert);
    m_dragDirection = DragDirection::Inside;
}

void CDiagramView::releaseBand()
{
    COrvanelleDoc& doc = m_document.doc();
    const ChartIndex* index = m_document.chartIndex();
    if (!doc.m_tree || !index)
        return;
    // Null when the band caught no box; the current box then stays as it was, and only the marks
    // are refreshed if something is still selected.
    WTreeNode* first = SelectInBand(*doc.m_tree, *index, NormalBand(m_dragStart, m_dragEnd));
    if (first)
        doc.m_current = first;
    if (doc.m_tree->selectedCount() > 0)
        m_document.updateAllViews(nullptr, UPDATE_ALL_MARKS | (first ? UPDATE_CURRENT_BOX : 0u));
}

// Does nothing without a drag, so the focus and activation handlers call it unconditionally. What
// the press already did, such as moving the current box, is not undone.
void CDiagramView::cancelDrag()
{
    if (m_dragMode == DragMode::None)
        return;
    stopAutoScroll();
    m_dragMode = DragMode::None;
    m_dragDirection = DragDirection::Inside;
    viewport()->update(dragArea());
    viewport()->setCursor(Qt::ArrowCursor);
}

void CDiagramView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_document.doc().m_tree) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    // Qt sends a press and a release before the double click, so m_pressedBox comes from that
    // first press. No drag starts here, and the second release passes to the base class.
    post(DoubleClickCommand(m_pressedBox != nullptr, event->modifiers() & Qt::ShiftModifier));
}

void CDiagramView::contextMenuEvent(QContextMenuEvent* event)
{
    COrvanelleDoc& doc = m_document.doc();
    if (!doc.m_tree || m_dragMode != DragMode::None || !onContextMenu)
        return;
    event->accept();
    const ChartIndex* index = m_document.chartIndex();
    WTreeNode* box = nullptr;
    if (event->reason() == QContextMenuEvent::Mouse) {
        box = index ? HitTest(*index, toLogical(event->pos())) : nullptr;
        // The menu acts on the box under the pointer; a selected box keeps the selection it is in.
        if (box && box != doc.m_current && !(box->flags & NF_SELECTED))
            setCurrentBox(box);
    } else {
        // Opened from the keyboard the pointer does not matter: the menu is for the current box,
        // or for no box if that one is hidden.
        box = doc.m_current && WObNTree::isVisible(doc.m_current) ? doc.m_current : nullptr;
    }
    onContextMenu(ContextMenuCommands(box != nullptr), event->globalPos());
}

void CDiagramView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    // A common wheel notch is 120 units. A delta of 240 lowers the zoom index by 2, which zooms
    // in; -120 raises it by 1; 60 divides to 0 and changes nothing.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    const QPoint d = event->position().toPoint();
    const WPoint anchor{d.x(), d.y()};
    zoomTo(std::clamp(m_geometry.zoomIndex() - steps, 0, ViewGeometry::ZOOM_COUNT - 1), &anchor);
}

void CDiagramView::focusOutEvent(QFocusEvent* event)
{
    cancelDrag();
    QAbstractScrollArea::focusOutEvent(event);
}

void CDiagramView::changeEvent(QEvent* event)
{
    // The event also arrives when the window becomes active; only the loss of activation ends the
    // drag.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        cancelDrag();
    QAbstractScrollArea::changeEvent(event);
}
