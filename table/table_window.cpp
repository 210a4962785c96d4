/*
 * Ties a Qt widget to the plain table code: Qt events and Windows-style messages go in, and scroll
 * bar changes, repaints, focus and pointer moves come back through TableWindowHost. Window and
 * host share one TableWindowState, whose block is null before configuration and during
 * destruction, so event handlers fetch it through TCheckBlock and do without the table on null.
 * Scroll bar steps are undone in Qt and passed on as scroll codes, so the table decides the final
 * position. A resize first places the bars and then brings scroll ranges, records and the current
 * row's controls up to date.
 */
#include "table/kstable.h"

#include "table/cell_editing.h"
#include "table/cell_editors.h"
#include "table/column_geometry.h"
#include "table/configure.h"
#include "table/horizontal_scroll.h"
#include "table/mouse_drag.h"
#include "table/notification.h"
#include "table/pane_geometry.h"
#include "table/record_window.h"
#include "table/table_block.h"
#include "table/table_cursors.h"
#include "table/table_host.h"
#include "table/table_invalidate.h"
#include "table/table_messages.h"
#include "table/table_painter.h"
#include "table/vertical_scroll.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>

#include <algorithm>
#include <array>

namespace kstable {

// The window side of the table: scroll bars, repainting, focus and the pointer over the widgets,
// everything else in the plain table code.
class TableWindowHost final : public TableHost {
public:
    // Creates the four bars and the size grip as children of the window, which owns them. The loop
    // needs the ids to be consecutive.
    TableWindowHost(TableWindow& window, TableWindowState& state) : m_window(window), m_state(state)
    {
        for (int id = TID_VSCROLL; id <= TID_HSCROLLRIGHT; ++id) {
            QWidget* child = nullptr;
            if (id == TID_SIZEBOX) {
                child = new QSizeGrip(&m_window);
                child->setEnabled(false);
            } else {
                const bool vertical = id == TID_VSCROLL || id == TID_VSCROLLLOWER;
                auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, &m_window);
                bar->setRange(0, 0);
                // Without tracking, a dragged thumb changes the slider position but not the value.
                // connectBar relies on that difference when the thumb is released.
                bar->setTracking(false);
                // Clicking a bar must not take the focus from the table or an open editor.
                bar->setFocusPolicy(Qt::NoFocus);
                m_bars[std::size_t(id - TID_VSCROLL)] = bar;
                child = bar;
            }
            // childWindow finds the children by this name. They stay at size zero until
            // layoutChildren places them.
            child->setObjectName(QString::number(id));
            child->setGeometry(0, 0, 0, 0);
        }
    }

    // Null for ids out of range and for the size box, whose slot stays empty, so callers test the
    // result.
    QScrollBar* bar(int id) const
    {
        if (id < TID_VSCROLL || id > TID_HSCROLLRIGHT)
            return nullptr;
        return m_bars[std::size_t(id - TID_VSCROLL)];
    }
    const QFont& font() const { return m_font; }

    HWND window() override { return &m_window; }
    int scrollPos(int id) override { return bar(id) != nullptr ? bar(id)->value() : 0; }
    int scrollMax(int id) override { return bar(id) != nullptr ? bar(id)->maximum() : 0; }
    void setScrollPos(int id, int pos) override
    {
        // Setting the value does not raise actionTriggered, so a move made by the table does not
        // come back as a user scroll.
        if (bar(id) != nullptr)
            bar(id)->setValue(pos);
    }
    void setScrollRange(int id, int max, bool enabled) override
    {
        if (bar(id) == nullptr)
            return;
        // Qt pulls the current value into the new range and treats a maximum below 0 as 0.
        bar(id)->setRange(0, max);
        bar(id)->setEnabled(enabled);
    }

    void invalidateRows(std::int32_t firstRow, std::int32_t count) override
    {
        if (const TableBlock* t = m_state.block.get())
            TInvalidateRows(*t, *this, firstRow, count);
    }
    void invalidateCell(int column, std::int32_t row) override
    {
        // The helper takes the row before the column, the reverse of this method.
        if (const TableBlock* t = m_state.block.get())
            TInvalidateCell(*t, *this, row, column);
    }
    void invalidateRect(const TRect& r) override
    {
        // Only queues a repaint. The exclusive right and bottom edges become QRect's inclusive
        // corners.
        m_window.update(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    }
    void invalidateAll() override { m_window.update(); }
    void updateNow() override
    {
        // repaint() runs paintEvent inside this call, so the table must be in a drawable state
        // when it asks for this.
        if (m_window.isVisible())
            m_window.repaint();
    }
    // Called by the configuration for the configured font: the table keeps its own copy.
    bool measureFont(const QFont* font, int* height, int* averageWidth) override
    {
        // The font pointer must not be null. Painting uses this copy, so the text drawn matches
        // the sizes measured here.
        m_font = *font;
        const QFontMetrics metrics(m_font);
        *height = metrics.height();
        *averageWidth = metrics.averageCharWidth();
        // Both results are written even when the answer is false.
        return *height > 0 && *averageWidth > 0;
    }
    int screenHeight() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->geometry().height() : 480;
    }
    HWND childWindow(int id) override
    {
        // The search is limited to direct children, so a widget deeper down with the same name is
        // not picked up.
        return m_window.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
    }
    void enableSizeBox(bool enabled) override
    {
        if (QWidget* box = childWindow(TID_SIZEBOX))
            box->setEnabled(enabled);
    }
    bool hasFocusWithin() override
    {
        const QWidget* focus = QApplication::focusWidget();
        // Focus in a cell editor counts as focus in the table, as editors are children of the
        // window.
        return focus != nullptr && (focus == &m_window || m_window.isAncestorOf(focus));
    }
    // This leads to focusInEvent, which may hand the focus on to the current cell's editor.
    void takeFocus() override { m_window.setFocus(Qt::MouseFocusReason); }
    TableEditorHost* editorHost() override { return &m_editors; }
    CellEditorWidgets& editors() { return m_editors; }
    void movePointer(int x, int y) override { QCursor::setPos(m_window.mapToGlobal(QPoint(x, y))); }

    // Bars and size box for the client size and splits, then the cell area, the horizontal ranges
    // and the record window. Before configuration the bars take the room of one pane.
    void layoutChildren() override
    {
        const int V = m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int H = V;
        const int iconWidth = m_window.style()->pixelMetric(QStyle::PM_LargeIconSize);
        // Stands in for the missing block before configuration, so the same geometry code can
        // place the bars. Its results are dropped on return.
        TableBlock scratch;
        TableBlock* block = m_state.block.get();
        TableBlock& t = block != nullptr ? *block : scratch;
        // These sizes are set before the geometry is computed. An icon width of 32 gives split
        // bars 5 pixels thick.
        t.iconWidth = iconWidth;
        t.splitThickness = iconWidth / 6;
        TComputeCellArea(t, m_window.width() - 1, m_window.height() - 1, V, H);
        const TBarLayout layout = TSplitResizeAllScrollbars(t);
        const auto place = [this](int id, const TChildBox& box) {
            // In a very small window a box can come out negative, so it is cut to zero.
            childWindow(id)->setGeometry(box.x, box.y, std::max(box.width, 0), std::max(box.height, 0));
        };
        place(TID_VSCROLL, layout.vUpper);
        place(TID_HSCROLL, layout.hLeft);
        place(TID_SIZEBOX, layout.sizeBox);
        place(TID_VSCROLLLOWER, layout.vLower);
        place(TID_HSCROLLRIGHT, layout.hRight);
        if (block == nullptr)
            return;
        // The order counts: the ranges need the cell area from above, the records are fetched for
        // the upper bar's position, and the current row's controls are adjusted to the result.
        TUpdateHScrollRanges(t, *this);
        TFetchRecsForYPos(t, *this, scrollPos(TID_VSCROLL));
        TAdjustCurRowCtl(t, *this);
    }

private:
    TableWindow& m_window;
    TableWindowState& m_state;
    std::array<QScrollBar*, 5> m_bars{};
    // Must stay declared before m_editors, whose constructor receives it.
    QFont m_font;
    CellEditorWidgets m_editors{m_window, m_font};
};

namespace {

// Horizontal bars use the same codes, since Windows gives left and right the values of up and
// down. Thumb moves and anything else become SB_THUMBTRACK, which connectBar ignores.
int scrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    default:
        return SB_THUMBTRACK;
    }
}

// Keys without a meaning for a drag become Other instead of being dropped, because the drag code
// is offered each key press before the table.
DragKey dragKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return DragKey::Enter;
    case Qt::Key_Escape:
        return DragKey::Escape;
    case Qt::Key_Left:
        return DragKey::Left;
    case Qt::Key_Right:
        return DragKey::Right;
    case Qt::Key_Up:
        return DragKey::Up;
    case Qt::Key_Down:
        return DragKey::Down;
    default:
        return DragKey::Other;
    }
}

// Backtab becomes Tab as well, and its direction travels in the separate shift argument. Left and
// right arrows end up as Other here.
TableKey tableKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return TableKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TableKey::Enter;
    case Qt::Key_Space:
        return TableKey::Space;
    case Qt::Key_PageUp:
        return TableKey::PageUp;
    case Qt::Key_PageDown:
        return TableKey::PageDown;
    case Qt::Key_End:
        return TableKey::End;
    case Qt::Key_Home:
        return TableKey::Home;
    case Qt::Key_Up:
        return TableKey::Up;
    case Qt::Key_Down:
        return TableKey::Down;
    case Qt::Key_Insert:
        return TableKey::Insert;
    default:
        return TableKey::Other;
    }
}

bool isHorizontalBar(int id)
{
    return id == TID_HSCROLL || id == TID_HSCROLLRIGHT;
}

} // namespace
} // namespace kstable

using namespace kstable;

// The host keeps references to the widget and the state, so the state has to exist first and
// outlive it.
TableWindow::TableWindow(QWidget* parent)
    : QWidget(parent), m_state(std::make_unique<TableWindowState>()),
      m_host(std::make_unique<TableWindowHost>(*this, *m_state))
{
    // Qt then erases nothing before painting, which works because TProcessPaint fills the whole
    // clip even without a table.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a pressed button are needed for the pointer shapes in updateShape.
    setMouseTracking(true);
    // A click into the table only focuses it (the press does nothing else), so Qt must not focus
    // it before the press arrives.
    setFocusPolicy(Qt::TabFocus);
    for (int id : {TID_VSCROLL, TID_HSCROLL, TID_VSCROLLLOWER, TID_HSCROLLRIGHT})
        connectBar(id);
    // The callbacks look the block up at each call, because the table is configured only after
    // this constructor.
    m_host->editors().textChanged = [this](int column) {
        if (TableBlock* t = TCheckBlock(m_state->block.get()))
            TEditorTextChanged(*t, *m_host, column);
    };
    m_host->editors().listChanged = [this](int column) {
        if (TableBlock* t = TCheckBlock(m_state->block.get()))
            TListSelectionChanged(*t, *m_host, column);
    };
}

void TableWindow::connectBar(int id)
{
    QScrollBar* bar = m_host->bar(id);
    // The table decides every move itself: Qt's own step is taken back and replaced by the
    // table's scroll, which may be refused or shortened.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, id](int action) {
        // When this signal arrives Qt has moved the slider position but not the value, and it
        // adopts the position once the handler returns. Putting the position back first cancels
        // the step. With value 10 and a page step to 15, the position returns to 10, and the table
        // may then set 15, 12 or nothing.
        const int code = scrollCode(action);
        if (code == SB_THUMBTRACK)
            return;
        bar->setSliderPosition(bar->value());
        scrollBarAction(id, code, 0);
    });
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, id] {
        // The drop position has to be read before the next line overwrites it. Once position and
        // value agree again, Qt makes no move of its own after the release.
        const int position = bar->sliderPosition();
        bar->setSliderPosition(bar->value());
        scrollBarAction(id, SB_THUMBPOSITION, position);
    });
}

TableWindow::~TableWindow()
{
    // The block reference goes first, so that messages sent from TN_DESTROY find no table.
    std::unique_ptr<TableBlock> block = std::move(m_state->block);
    // A window without a table has no host to tell and no stores to release.
    if (block == nullptr)
        return;
    // The local pointer keeps the block alive through the notification, though the window no
    // longer refers to it.
    TNotify(*block, this, TN_DESTROY, 0, 0, 0);
    // The stores are released whatever TN_DESTROY answered: nothing could reach them afterwards.
    TReleaseStores(*block);
}

// A parent deletes the window along with its other children. Without one, the caller owns it.
HWND TableWindow::create(HWND parent)
{
    return new TableWindow(parent);
}

// Shared by the Qt bars and by WM_VSCROLL and WM_HSCROLL in send, so both behave alike. Only
// vertical scrolling can take the cursor along.
void TableWindow::scrollBarAction(int bar, int code, int position)
{
    TableBlock* t = TCheckBlock(m_state->block.get());
    if (t == nullptr)
        return;
    if (isHorizontalBar(bar))
        TProcessHScroll(*t, *m_host, bar, code, position, Notify::Yes);
    else
        TProcessVScroll(*t, *m_host, bar, code, position, Notify::Yes, CursorFollow::Yes);
}

// Entry for Windows-style messages. Those it does not know answer 0.
LRESULT TableWindow::send(UINT msg, WPARAM w, LPARAM l)
{
    TableBlock* t = TCheckBlock(m_state->block.get());
    switch (msg) {
    case WM_VSCROLL:
    case WM_HSCROLL: {
        // Here lParam holds a bar id, not a window handle. 0 means the bar of the current pane.
        // Without a table it stays 0 and fails the test below.
        int bar = int(l);
        if (t != nullptr && bar == 0)
            bar = msg == WM_VSCROLL ? TPaneVBar(*t, t->currentPane) : TPaneHBar(*t, t->currentPane);
        // A bar of the other direction is ignored.
        const bool known =
            msg == WM_VSCROLL ? bar == TID_VSCROLL || bar == TID_VSCROLLLOWER : isHorizontalBar(bar);
        // The low word is the scroll code, the high word the position: 0x00640004 is code 4, a
        // thumb position, at 100.
        if (known)
            scrollBarAction(bar, int(w & 0xFFFF), int((w >> 16) & 0xFFFF));
        return 0;
    }
    case WM_CANCELMODE:
        // Ends a drag where the pointer was last seen. The final argument, false for a real button
        // release, tells the two apart.
        if (t != nullptr)
            TProcessWmLButtonUp(*t, *m_host, t->drag.lastX, t->drag.lastY, true);
        return 0;
    case WM_GETMINMAXINFO:
        if (t != nullptr && l != 0) {
            // A child window has no frame or title bar, so both are zero.
            const int frame = isWindow() ? frameGeometry().width() - width() : 0;
            const int caption = isWindow() ? style()->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
            TProcessWmGetMinMaxInfo(*t, reinterpret_cast<MINMAXINFO*>(l), frame, caption);
        }
        return 0;
    default:
        break;
    }
    // These messages go on even when there is no block, since TM_CONFIGURE has to work then.
    if (msg == WM_SETREDRAW || msg == WM_COPY || msg == WM_PASTE || (msg >= TM_FIRST && msg <= TM_LAST)) {
        const LRESULT result = TProcessTableMessage(*m_state, *m_host, msg, w, l);
        // The block exists only from this point on. `t` was fetched before the call, so
        // limitTrackSize looks it up again.
        if (msg == TM_CONFIGURE && result == TR_DONE)
            limitTrackSize();
        return result;
    }
    return 0;
}

// A top-level table window follows its own WM_GETMINMAXINFO answer.
void TableWindow::limitTrackSize()
{
    TableBlock* t = TCheckBlock(m_state->block.get());
    if (t == nullptr || !isWindow() || !t->hasFlag(TCF_LIMITTRACKSIZE))
        return;
    MINMAXINFO info{};
    // Starts with Qt's largest size, so a width the table leaves alone means practically no limit.
    info.ptMaxSize = {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    info.ptMaxTrackSize = info.ptMaxSize;
    send(WM_GETMINMAXINFO, 0, LPARAM(&info));
    const int frame = frameGeometry().width() - width();
    const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The answer counts the frame, Qt's limit does not: a track width of 506 with a frame of 6
    // allows 500.
    setMaximumWidth(std::max(info.ptMaxTrackSize.x - frame, 1));
    setMinimumHeight(std::max(info.ptMinTrackSize.y - caption, 0));
}

// Also runs before configuration, so the bars have their places even in an empty window.
void TableWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_host->layoutChildren();
}

void TableWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    TProcessPaint(TCheckBlock(m_state->block.get()), *m_host, painter, event->rect(), palette(),
                  m_host->font());
}

// During a drag the pointer keeps the shape it started with, wherever it moves.
void TableWindow::updateShape(int x, int y)
{
    TableBlock* t = TCheckBlock(m_state->block.get());
    if (t == nullptr || t->drag.active)
        return;
    switch (TMouHitTest(*t, TReadPanePositions(*m_host), x, y).code) {
    case HT_COLUMNEDGE:
        setCursor(TLoadCursor(TableCursor::HResize));
        return;
    case HT_COLSPLITBOX:
        setCursor(TLoadCursor(TableCursor::ColSplit));
        return;
    case HT_ROWSPLITBOX:
        setCursor(TLoadCursor(TableCursor::RowSplit));
        return;
    default:
        unsetCursor();
        return;
    }
}

// Only the left button counts. Ctrl is passed on for the table to interpret.
void TableWindow::mousePressEvent(QMouseEvent* event)
{
    TableBlock* t = TCheckBlock(m_state->block.get());
    if (t == nullptr || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    TProcessWmLButtonDown(*t, *m_host, at.x(), at.y(), (event->modifiers() & Qt::ControlModifier) != 0);
}

void TableWindow::mouseMoveEvent(QMouseEvent* event)
{
    TableBlock* t = TCheckBlock(m_state->block.get());
    if (t == nullptr)
        return;
    const QPoint at = event->position().toPoint();
    // The table handles the move first, so the shape is chosen from the state it leaves behind.
    TProcessWmMouseMove(*t, *m_host, at.x(), at.y());
    updateShape(at.x(), at.y());
}

void TableWindow::mouseReleaseEvent(QMouseEvent* event)
{
    TableBlock* t = TCheckBlock(m_state->block.get());
    if (t == nullptr || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    TProcessWmLButtonUp(*t, *m_host, at.x(), at.y(), false);
}

// Qt delivers the second press of a double click here and not to mousePressEvent.
void TableWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    TableBlock* t = TCheckBlock(m_state->block.get());
    if (t == nullptr || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    TProcessWmLDblClk(*t, *m_host, at.x(), at.y());
}

// A running drag gets the key first, then the table. What neither takes goes to QWidget, which
// lets it pass to the parent.
void TableWindow::keyPressEvent(QKeyEvent* event)
{
    TableBlock* t = TCheckBlock(m_state->block.get());
    if (t != nullptr && TMouProcessKeyDown(*t, *m_host, dragKey(event->key())))
        return;
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    // Qt reports Shift+Tab as its own key, so Backtab counts as shift by itself.
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0 || event->key() == Qt::Key_Backtab;
    if (t != nullptr && TProcessKeyDown(*t, *m_host, tableKey(event->key()), ctrl, shift))
        return;
    QWidget::keyPressEvent(event);
}

// Tab stays in the table except forwards from the last visible column and backwards from the first;
// then the focus goes to the next widget outside the table, past its own children.
bool TableWindow::event(QEvent* event)
{
    // Tab has to be caught here, because QWidget::event would use it to change the focus before
    // keyPressEvent saw it.
    if (event->type() != QEvent::KeyPress)
        return QWidget::event(event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return QWidget::event(event);
    TableBlock* t = TCheckBlock(m_state->block.get());
    const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) != 0;
    if (t != nullptr && TWantsTab(*t, backwards)) {
        keyPressEvent(key);
        return true;
    }
    // Also taken when there is no table, so an unconfigured window does not trap the focus.
    // Returning true keeps Qt from moving it a second time.
    leaveTable(backwards);
    return true;
}

// The focus chain is a ring that includes the bars and editors. The walk skips these children and
// stops when it is back at the table, leaving the focus alone if no other widget accepts Tab.
void TableWindow::leaveTable(bool backwards)
{
    QWidget* next = backwards ? previousInFocusChain() : nextInFocusChain();
    while (next != nullptr && next != this) {
        const bool outside = !isAncestorOf(next);
        if (outside && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) != 0) {
            next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
        next = backwards ? next->previousInFocusChain() : next->nextInFocusChain();
    }
}

// The focus passes on to the current column's editor.
void TableWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    TableBlock* t = TCheckBlock(m_state->block.get());
    if (t == nullptr || !t->isEditable())
        return;
    // A hidden editor is passed over and the table keeps the focus. The reason is handed on so
    // that the editor can react as if it had been focused directly.
    if (QWidget* editor = m_host->editors().editorWidget(t->currentColumn); editor != nullptr && editor->isVisible())
        editor->setFocus(event->reason());
}
