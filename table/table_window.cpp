#include "table/kstable.h"

#include "table/column_geometry.h"
#include "table/configure.h"
#include "table/notification.h"
#include "table/record_window.h"
#include "table/table_block.h"
#include "table/table_host.h"
#include "table/table_messages.h"
#include "table/vertical_scroll.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>

#include <algorithm>
#include <array>

namespace kstable {

// The window side of the table: scroll bars and repainting over the widgets, everything else in
// the plain table code.
class TableWindowHost final : public TableHost {
public:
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
                bar->setTracking(false);
                bar->setFocusPolicy(Qt::NoFocus);
                m_bars[std::size_t(id - TID_VSCROLL)] = bar;
                child = bar;
            }
            child->setObjectName(QString::number(id));
            child->setGeometry(0, 0, 0, 0);
        }
    }

    QScrollBar* bar(int id) const
    {
        if (id < TID_VSCROLL || id > TID_HSCROLLRIGHT)
            return nullptr;
        return m_bars[std::size_t(id - TID_VSCROLL)];
    }

    HWND window() override { return &m_window; }
    int scrollPos(int id) override { return bar(id) != nullptr ? bar(id)->value() : 0; }
    int scrollMax(int id) override { return bar(id) != nullptr ? bar(id)->maximum() : 0; }
    void setScrollPos(int id, int pos) override
    {
        if (bar(id) != nullptr)
            bar(id)->setValue(pos);
    }
    void setScrollRange(int id, int max, bool enabled) override
    {
        if (bar(id) == nullptr)
            return;
        bar(id)->setRange(0, max);
        bar(id)->setEnabled(enabled);
    }

    void invalidateRows(std::int32_t firstRow, std::int32_t count) override
    {
        const TableBlock* t = m_state.block.get();
        if (t == nullptr || count <= 0)
            return;
        const std::int64_t top = scrollPos(TID_VSCROLL);
        const std::int64_t y = (firstRow - top) * t->rowHeight + t->cellArea.top;
        const std::int64_t height = std::int64_t(count) * t->rowHeight;
        const std::int64_t y0 = std::clamp<std::int64_t>(y, 0, m_window.height());
        const std::int64_t y1 = std::clamp<std::int64_t>(y + height, 0, m_window.height());
        if (y1 > y0)
            m_window.update(0, int(y0), m_window.width(), int(y1 - y0));
    }
    void invalidateCell(int column, std::int32_t row) override
    {
        const TableBlock* t = m_state.block.get();
        if (t == nullptr || column < 0 || column >= int(t->columnRects.size()) ||
            t->columnRects[column].left < 0) {
            invalidateRows(row, 1);
            return;
        }
        const TRect& r = t->columnRects[column];
        const int x = r.left - scrollPos(TID_HSCROLL) + t->cellArea.left;
        const std::int64_t y = (std::int64_t(row) - scrollPos(TID_VSCROLL)) * t->rowHeight + t->cellArea.top;
        if (y >= 0 && y < m_window.height())
            m_window.update(x, int(y), r.right - r.left, t->rowHeight);
    }
    void invalidateAll() override { m_window.update(); }
    void updateNow() override
    {
        if (m_window.isVisible())
            m_window.repaint();
    }
    bool measureFont(const QFont* font, int* height, int* averageWidth) override
    {
        const QFontMetrics metrics(*font);
        *height = metrics.height();
        *averageWidth = metrics.averageCharWidth();
        return *height > 0 && *averageWidth > 0;
    }
    int screenHeight() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->geometry().height() : 480;
    }
    HWND childWindow(int id) override
    {
        return m_window.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
    }
    void enableSizeBox(bool enabled) override
    {
        if (QWidget* box = childWindow(TID_SIZEBOX))
            box->setEnabled(enabled);
    }

    // Places the bars for one pane (no splits) with the room for the split boxes, then the cell
    // area, the horizontal ranges and the record window. The client rectangle is inclusive.
    void layoutChildren() override
    {
        const int V = m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int H = V;
        const int l = 0, t = 0, r = m_window.width() - 1, bo = m_window.height() - 1;
        const int R = r - V;
        const int B = bo - H;
        TableBlock* block = m_state.block.get();
        const int b = m_window.style()->pixelMetric(QStyle::PM_LargeIconSize) / 6;
        const bool colBox = block != nullptr && (block->config.flags2 & TCF2_COLSPLITBOX) != 0 && b < R;
        const bool rowBox = block != nullptr && (block->config.flags2 & TCF2_ROWSPLITBOX) != 0 &&
                            !block->isVirtual() && b < B;
        const int cb = colBox ? b : 0;
        const int rb = rowBox ? b : 0;
        bar(TID_HSCROLL)->setGeometry(l + cb, B + 1, std::max(r - l - V + 1 - cb, 0), H);
        bar(TID_HSCROLLRIGHT)->setGeometry(0, 0, 0, 0);
        bar(TID_VSCROLL)->setGeometry(R + 1, t + rb, V, std::max(bo - t - H + 1 - rb, 0));
        bar(TID_VSCROLLLOWER)->setGeometry(0, 0, 0, 0);
        childWindow(TID_SIZEBOX)->setGeometry(R, B, V, H);
        if (block == nullptr)
            return;
        TComputeCellArea(*block, r, bo, V, H);
        TUpdateHScrollRanges(*block, *this);
        TFetchRecsForYPos(*block, *this, scrollPos(TID_VSCROLL));
    }

private:
    TableWindow& m_window;
    TableWindowState& m_state;
    std::array<QScrollBar*, 5> m_bars{};
};

namespace {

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

} // namespace
} // namespace kstable

using namespace kstable;

TableWindow::TableWindow(QWidget* parent)
    : QWidget(parent), m_state(std::make_unique<TableWindowState>()),
      m_host(std::make_unique<TableWindowHost>(*this, *m_state))
{
    for (int id : {TID_VSCROLL, TID_VSCROLLLOWER}) {
        QScrollBar* bar = m_host->bar(id);
        // The table decides every move itself: Qt's own step is taken back and replaced by the
        // table's scroll, which may be refused or shortened.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, id](int action) {
            const int code = scrollCode(action);
            if (code == SB_THUMBTRACK)
                return;
            bar->setSliderPosition(bar->value());
            scrollBarAction(id, code, 0);
        });
        connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, id] {
            const int position = bar->sliderPosition();
            bar->setSliderPosition(bar->value());
            scrollBarAction(id, SB_THUMBPOSITION, position);
        });
    }
}

TableWindow::~TableWindow()
{
    // The block reference goes first, so that messages sent from TN_DESTROY find no table.
    std::unique_ptr<TableBlock> block = std::move(m_state->block);
    if (block == nullptr)
        return;
    TNotify(*block, this, TN_DESTROY, 0, 0, 0);
    // The stores are released whatever TN_DESTROY answered: nothing could reach them afterwards.
    TReleaseStores(*block);
}

HWND TableWindow::create(HWND parent)
{
    return new TableWindow(parent);
}

void TableWindow::scrollBarAction(int bar, int code, int position)
{
    TableBlock* t = TCheckBlock(m_state->block.get());
    if (t == nullptr)
        return;
    TProcessVScroll(*t, *m_host, bar, code, position, Notify::Yes, CursorFollow::Yes);
}

LRESULT TableWindow::send(UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_VSCROLL) {
        const int bar = l == TID_VSCROLLLOWER ? TID_VSCROLLLOWER : TID_VSCROLL;
        scrollBarAction(bar, int(w & 0xFFFF), int((w >> 16) & 0xFFFF));
        return 0;
    }
    if (msg == WM_SETREDRAW || msg == WM_COPY || msg == WM_PASTE || (msg >= TM_FIRST && msg <= TM_LAST))
        return TProcessTableMessage(*m_state, *m_host, msg, w, l);
    return 0;
}

void TableWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_host->layoutChildren();
}
