/*
 * Shows one chart document in a scrollable, zoomable widget and lets the keyboard, the scroll bars
 * and commands act on it. m_geometry holds the zoom and the scroll origin, and the scroll bars
 * mirror it. Changes arrive through onUpdate, whose hint bits decide between dropping the cached
 * picture and repainting parts of the viewport. paintEvent draws that picture first and then lays
 * the selection marks, the frame of the current box and a running drag over it, so these can
 * change without rendering the chart again.
 */
#include "editor/cdiagramview.h"

#include "editor/chart_accessible.h"
#include "editor/chart_document.h"
#include "editor/chart_painter.h"
#include "editor/command_ids.h"
#include "editor/hit_test.h"
#include "editor/lock_keys.h"
#include "editor/view_commands.h"

#include "model/preferences.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "platform/qt_surface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <optional>

namespace {
// A WColor keeps red in its lowest byte and blue in the third: 0xFFFF00 gives red 0, green 255,
// blue 255.
QColor ToQColor(WColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

std::optional<ViewKey> ViewKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return ViewKey::Left;
    case Qt::Key_Right:
        return ViewKey::Right;
    case Qt::Key_Up:
        return ViewKey::Up;
    case Qt::Key_Down:
        return ViewKey::Down;
    case Qt::Key_Home:
        return ViewKey::Home;
    case Qt::Key_End:
        return ViewKey::End;
    case Qt::Key_PageUp:
        return ViewKey::PageUp;
    case Qt::Key_PageDown:
        return ViewKey::PageDown;
    case Qt::Key_Space:
        return ViewKey::Space;
    default:
        return std::nullopt;
    }
}

QScrollBar* BarOf(QAbstractScrollArea& area, Axis axis)
{
    return axis == Axis::X ? area.horizontalScrollBar() : area.verticalScrollBar();
}

constexpr int FRAME_MARGIN = 10;          // the current-box frame lies 10 units outside the box
constexpr WColor FRAME_COLOUR = 0xFFFF00; // RGB(0, 255, 255), exclusive-or'ed onto the chart
constexpr WColor DRAG_COLOUR = 0x00FFFF;  // RGB(255, 255, 0): the band and the insert-drag line
} // namespace

// A ppi of 0 or less is replaced by the widget's logical resolution. The view registers itself in
// the last step and the destructor takes it out again, so the document has to outlive the view.
CDiagramView::CDiagramView(ChartDocument& document, QWidget* parent, int ppiX, int ppiY)
    : QAbstractScrollArea(parent), m_document(document),
      m_geometry(document.lpi(), ppiX > 0 ? ppiX : logicalDpiX(), ppiY > 0 ? ppiY : logicalDpiY())
{
    InstallChartAccessibility();
    // Qt does not erase an opaque viewport before painting, so paintEvent has to cover the whole
    // dirty area; this is why renderTile must fill its tile before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (Axis axis : {Axis::X, Axis::Y}) {
        QScrollBar* bar = BarOf(*this, axis);
        bar->setTracking(false);
        connect(bar, &QScrollBar::valueChanged, this, [this, axis](int value) { barMoved(axis, value); });
    }
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
    m_autoScroll.setInterval(AUTO_SCROLL_POLL_MS);
    connect(&m_autoScroll, &QTimer::timeout, this, &CDiagramView::repeatBandMove);
    m_document.addView(this);
}

CDiagramView::~CDiagramView()
{
    m_document.removeView(this);
}

void CDiagramView::onInitialUpdate()
{
    m_currentFrame = {};
    onUpdate(UPDATE_FULL, nullptr);
}

// Built from two corner points, a QRect includes both: device edges 10 and 20 give a width of 11,
// so the pixels on the right and bottom edges are repainted too.
QRect CDiagramView::deviceRect(const WRect& logical) const
{
    const WRect r = m_geometry.mapping().toDevice(logical);
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// A null rectangle stands for no frame, returned when there is no current box or it is hidden.
// Otherwise a box from 100 to 300 gets a frame from 90 to 310.
WRect CDiagramView::frameOfCurrent() const
{
    const WTreeNode* current = m_document.doc().m_current;
    if (!current || !WObNTree::isVisible(current))
        return {};
    WRect r = current->object->m_boxRect;
    return {r.left - FRAME_MARGIN, r.top - FRAME_MARGIN, r.right + FRAME_MARGIN, r.bottom + FRAME_MARGIN};
}

void CDiagramView::invalidateFrame()
{
    // The frame is drawn over the cached picture: repainting its outline from the picture removes
    // it without rendering the chart.
    for (const WRect& frame : {m_currentFrame, frameOfCurrent()}) {
        if (!frame.isNull())
            viewport()->update(deviceRect(frame).adjusted(-2, -2, 2, 2));
    }
}

// The hint is a set of bits, and 0 counts as a full update. A full update drops the picture and
// reads the chart's extent anew; the mark and current-box hints keep the picture and repaint parts
// of the viewport from it.
void CDiagramView::onUpdate(unsigned hint, WDiagElement* box)
{
    const bool full = hint == 0 || (hint & UPDATE_FULL);
    const COrvanelleDoc& doc = m_document.doc();
    if (full) {
        // The boxes may have moved or gone: forget which one the pointer was over.
        m_hoverBox = nullptr;
        m_pressedBox = nullptr;
        m_picture.clear();
        m_geometry.setChartRect(doc.m_chartRect);
        syncScrollBars();
    }
    if (hint & (UPDATE_ALL_MARKS | UPDATE_BOX_MARK)) {
        // Marks are composed at paint time from the node flags: repainting the boxes concerned
        // from the picture shows their new state.
        if ((hint & UPDATE_BOX_MARK) && box)
            viewport()->update(deviceRect(box->m_bodyRect).adjusted(-1, -1, 1, 1));
        if ((hint & UPDATE_ALL_MARKS) && !full)
            viewport()->update();
    }
    if (full || (hint & UPDATE_CURRENT_BOX)) {
        // invalidateFrame has to run while m_currentFrame still holds the old frame, or the old
        // outline would stay on screen.
        if (!full)
            invalidateFrame();
        m_currentFrame = frameOfCurrent();
        makeCurrentVisible(!full);
    }
    if (full)
        viewport()->update();
    ChartAccessibilityUpdate(*this, full);
}

void CDiagramView::makeCurrentVisible(bool repaint)
{
    const WTreeNode* current = m_document.doc().m_current;
    if (!current || !WObNTree::isVisible(current)) {
        scrollTo({m_geometry.scrollMin(Axis::X), m_geometry.scrollMin(Axis::Y)}, repaint);
        return;
    }
    const WPoint d = m_geometry.scrollIntoViewDelta(current->object->m_boxRect);
    if (d.x != 0 || d.y != 0)
        scrollBy(d.x, d.y, repaint);
}

void CDiagramView::afterScroll(WPoint before, bool repaint)
{
    syncScrollBars();
    if (m_geometry.origin() != before)
        repaint ? viewport()->repaint() : viewport()->update();
}

void CDiagramView::scrollTo(WPoint origin, bool repaint)
{
    const WPoint before = m_geometry.origin();
    m_geometry.scrollTo(origin);
    afterScroll(before, repaint);
}

void CDiagramView::scrollBy(int dx, int dy, bool repaint)
{
    const WPoint before = m_geometry.origin();
    m_geometry.scrollBy(dx, dy);
    afterScroll(before, repaint);
}

bool CDiagramView::setZoom(int index)
{
    return zoomTo(index, nullptr);
}

// Returns false and leaves the view alone when the geometry does not take the index. With an
// anchor the view stays around that point; without one it moves to the current box, and if none is
// set, the last visible box becomes current.
bool CDiagramView::zoomTo(int index, const WPoint* anchor)
{
    if (!(anchor ? m_geometry.setZoomAround(index, *anchor) : m_geometry.setZoom(index)))
        return false;
    m_picture.clear();
    syncScrollBars();
    viewport()->update();
    if (anchor) {
        m_currentFrame = frameOfCurrent();
        return true;
    }
    COrvanelleDoc& doc = m_document.doc();
    if (doc.m_tree && doc.m_tree->firstVisible()) {
        if (!doc.m_current)
            doc.m_current = doc.m_tree->lastVisible();
        m_currentFrame = frameOfCurrent();
        makeCurrentVisible(false);
        m_document.updateAllViews(this, UPDATE_CURRENT_BOX);
    }
    return true;
}

void CDiagramView::setCurrentBox(WTreeNode* node)
{
    m_document.doc().m_current = node;
    onUpdate(UPDATE_CURRENT_BOX, nullptr);
    m_document.updateAllViews(this, UPDATE_CURRENT_BOX);
}

void CDiagramView::handleKey(ViewKey key, bool ctrl, bool scrollLock)
{
    COrvanelleDoc& doc = m_document.doc();
    if (!doc.m_tree)
        return;
    const KeyAction action = DecideKey(key, ctrl, scrollLock);
    switch (action.kind) {
    case KeyAction::Kind::MoveCurrent:
        if (WTreeNode* target = NavigateFrom(*doc.m_tree, doc.m_current, action.move))
            setCurrentBox(target);
        else
            QApplication::beep();
        return;
    case KeyAction::Kind::ScrollLines:
        scrollBy(action.dx * m_geometry.lineStep(Axis::X), action.dy * m_geometry.lineStep(Axis::Y), true);
        return;
    case KeyAction::Kind::ScrollPages:
        scrollBy(action.dx * m_geometry.pageStep(Axis::X), action.dy * m_geometry.pageStep(Axis::Y), true);
        return;
    case KeyAction::Kind::ScrollToEdge: {
        // A negative side goes to the start of the range, a positive one to its end, and 0 keeps
        // the position, so dx = -1 with dy = 0 changes x alone.
        auto edge = [this](Axis axis, int side, int keep) {
            return side < 0 ? m_geometry.scrollMin(axis) : side > 0 ? m_geometry.scrollMax(axis) : keep;
        };
        const WPoint o = m_geometry.origin();
        scrollTo({edge(Axis::X, action.dx, o.x), edge(Axis::Y, action.dy, o.y)}, true);
        return;
    }
    case KeyAction::Kind::ToggleSelection:
        if (WTreeNode* current = doc.m_current; current && WObNTree::isVisible(current)) {
            doc.m_tree->setSelected(current, !(current->flags & NF_SELECTED));
            m_document.updateAllViews(nullptr, UPDATE_BOX_MARK, current->object);
        }
        return;
    }
}

void CDiagramView::keyPressEvent(QKeyEvent* event)
{
    // Comes before the key lookup so that a drag also swallows keys the view would otherwise pass
    // on.
    if (m_dragMode != DragMode::None) {
        // No key of the view acts during a drag; Escape ends it.
        if (event->key() == Qt::Key_Escape)
            cancelDrag();
        event->accept();
        return;
    }
    const std::optional<ViewKey> key = ViewKeyOf(event->key());
    // Keys with Alt or Meta are accelerators (Alt+arrows insert), never the view's.
    if (!key || (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier))) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool scrollLock = m_lockKeys && m_lockKeys->state().scroll;
    handleKey(*key, event->modifiers() & Qt::ControlModifier, scrollLock);
    event->accept();
}

int CDiagramView::dragThreshold() const
{
    return m_geometry.dragThreshold(m_document.preferences().dragInsertThreshold);
}

ChartCounters CDiagramView::counters() const
{
    const COrvanelleDoc& doc = m_document.doc();
    if (!doc.m_tree)
        return {};
    // The count is reused until the document's generation changes. The current level is filled in
    // on each call, because it follows m_current and not the cached count.
    if (m_countedGeneration != m_document.generation()) {
        m_counted = CountChart(*doc.m_tree, nullptr);
        m_countedGeneration = m_document.generation();
    }
    ChartCounters c = m_counted;
    c.currentLevel = doc.m_current ? doc.m_current->level : 0;
    return c;
}

// The state comes from updateCommand, so a command reported as disabled cannot run either. The
// result says whether the id is handled by this view: a disabled command gives true and does
// nothing, an unhandled one gives false.
bool CDiagramView::onCommand(int id)
{
    CommandState state;
    updateCommand(id, state);
    if (!state.handled || !state.enabled)
        return state.handled;
    switch (id) {
    case cmd::ZOOM_IN:
        setZoom(m_geometry.zoomIndex() - 1);
        return true;
    case cmd::ZOOM_OUT:
        setZoom(m_geometry.zoomIndex() + 1);
        return true;
    case cmd::ZOOM_NORMAL:
        setZoom(ViewGeometry::ZOOM_NORMAL);
        return true;
    case cmd::ZOOM_LIST_DROP:
        if (onZoomListDrop)
            onZoomListDrop();
        return true;
    case cmd::ENTER_KEY:
        // While the zoom list is dropped down it takes Enter itself, so this opens the text form.
        if (m_document.postCommand)
            m_document.postCommand(cmd::BOX_TEXT);
        return true;
    default:
        // The panes have no action.
        return true;
    }
}

// Only the pane ids get real counters, which spares the other commands a count. The range test
// needs those ids to be consecutive, with no foreign id between PANE_BOXES and PANE_CURRENT_LEVEL.
void CDiagramView::updateCommand(int id, CommandState& state)
{
    if (id >= cmd::PANE_BOXES && id <= cmd::PANE_CURRENT_LEVEL)
        UpdateViewCommand(id, ViewCommandInput{m_geometry.zoomIndex(), counters()}, state);
    else
        UpdateViewCommand(id, ViewCommandInput{m_geometry.zoomIndex(), {}}, state);
}

void CDiagramView::prepareSurface(QtSurface& surface) const
{
    surface.setMapping(m_geometry.mapping());
}

void CDiagramView::renderTile(QPainter& painter, const QRect& tile)
{
    const COrvanelleDoc& doc = m_document.doc();
    painter.fillRect(QRect(QPoint(0, 0), tile.size()), ToQColor(doc.m_chartBackground));
    QtSurface surface(painter, SurfaceKind::Window, m_document.lpi());
    WMapping mapping = m_geometry.chartMapping();
    // Tiles are given in pixels of the whole chart, so for a tile starting at x = 256 an origin of
    // -256 puts its left edge at 0 of the painter.
    mapping.viewportOrigin = {-tile.left(), -tile.top()};
    surface.setMapping(mapping);
    const WRect area = mapping.toLogical(WRect{0, 0, tile.width(), tile.height()});
    PaintChart(surface, m_document, area, m_geometry.details());
}

void CDiagramView::paintEvent(QPaintEvent* event)
{
    if (m_dragMode == DragMode::None && m_hoverBox) {
        // Boxes may have moved since the pointer was found over one.
        m_hoverBox = nullptr;
        viewport()->setCursor(Qt::ArrowCursor);
    }
    QPainter painter(viewport());
    m_picture.setDevicePixelRatio(viewport()->devicePixelRatioF());
    const QRect dirty = event->rect();
    // Turns the scroll origin into chart pixels. With a shift of 400, viewport pixel 0 shows chart
    // pixel 400, and the dirty area is moved by the same amount to find its tiles.
    const WPoint shift = m_geometry.chartMapping().toDevice(m_geometry.origin());
    const QPoint offset(shift.x, shift.y);
    m_picture.draw(painter, dirty.translated(offset), offset,
                   [this](QPainter& p, const QRect& tile) { renderTile(p, tile); });

    const COrvanelleDoc& doc = m_document.doc();
    if (!doc.m_tree)
        return;
    QtSurface surface(painter, SurfaceKind::Window, m_document.lpi());
    prepareSurface(surface);
    // QRect::right() is the last pixel inside, while this WRect ends one past it: a dirty area 100
    // wide from 0 has right() 99 and ends at 100.
    surface.intersectClip(m_geometry.mapping().toLogical(
        WRect{dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1}));
    const WRect area = surface.clipBox();
    for (const WTreeNode* node = doc.m_tree->firstSelected(); node; node = WObNTree::nextSelected(node)) {
        if (node->object->m_bodyRect.intersects(area))
            PaintSelectionMark(surface, m_document, *node->object);
    }
    // Stored at each paint so that invalidateFrame knows where the frame was drawn.
    m_currentFrame = frameOfCurrent();
    if (!m_currentFrame.isNull()) {
        // Exclusive-or turns white into red, as 255, 255, 255 with 0, 255, 255 gives 255, 0, 0. It
        // needs a freshly drawn picture below, because drawing the frame twice on the same pixels
        // would remove it.
        surface.setRasterOp(RasterOp::Xor);
        surface.setBackMode(BackMode::Transparent);
        surface.selectBrush(WBrush::hollow());
        surface.selectPen(WPen{PenStyle::Solid, 0, FRAME_COLOUR});
        surface.rectangle(m_currentFrame);
    }
    paintDrag(surface);
}

void CDiagramView::paintDrag(QtSurface& surface) const
{
    if (m_dragMode == DragMode::None)
        return;
    // The drawing modes are set again here because paintEvent skips its own setup when there is no
    // frame.
    surface.setRasterOp(RasterOp::Xor);
    surface.setBackMode(BackMode::Transparent);
    surface.selectBrush(WBrush::hollow());
    surface.selectPen(WPen{PenStyle::Dotted, 0, DRAG_COLOUR});
    if (m_dragMode == DragMode::Band) {
        surface.rectangle(NormalBand(m_dragStart, m_dragEnd));
        return;
    }
    surface.moveTo(m_dragStart);
    surface.lineTo(m_dragEnd);
}

void CDiagramView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const QSize size = viewport()->size();
    if (size.isEmpty())
        return; // minimised: nothing changes
    m_geometry.setClientSize({size.width(), size.height()});
    syncScrollBars();
}

void CDiagramView::scrollContentsBy(int, int)
{
    // Bar moves arrive through barMoved; the origin, not Qt's pixel delta, decides what is shown.
}

// m_syncingBars makes barMoved ignore the signals these setters send; otherwise bars that are only
// partly set would scroll the view.
void CDiagramView::syncScrollBars()
{
    m_syncingBars = true;
    for (Axis axis : {Axis::X, Axis::Y}) {
        QScrollBar* bar = BarOf(*this, axis);
        // The range goes first, since setValue limits the value to the current range.
        bar->setRange(m_geometry.scrollMin(axis), m_geometry.scrollMax(axis));
        bar->setSingleStep(std::max(m_geometry.lineStep(axis), 1));
        bar->setPageStep(std::max(m_geometry.pageStep(axis), 1));
        bar->setValue(axis == Axis::X ? m_geometry.origin().x : m_geometry.origin().y);
        bar->setEnabled(m_geometry.canScroll(axis));
    }
    m_syncingBars = false;
}

// The moved axis takes the bar's value and the other keeps its origin. scrollTo then sets the bars
// again, so they end on the origin the geometry settled on.
void CDiagramView::barMoved(Axis axis, int value)
{
    if (m_syncingBars)
        return;
    const WPoint o = m_geometry.origin();
    scrollTo(axis == Axis::X ? WPoint{value, o.y} : WPoint{o.x, value}, false);
}
