/*
 * Turns client size, zoom index and chart rectangle into the visible rectangle, the scroll ranges
 * and the device mapping. A change flows in a fixed order: the extent first, then the ranges,
 * which subtract the extent, then the origin, which applyOrigin snaps and stores. Scrolling ends
 * in scrollTo, and mapping() derives its shift from the stored origin.
 */
#include "editor/view_geometry.h"

#include <algorithm>

ViewGeometry::ViewGeometry(int lpi, int ppiX, int ppiY)
    : m_lpi(lpi), m_ppi{std::max(ppiX, 1), std::max(ppiY, 1)}
{
    // The four edges coincide: the visible area is empty until an extent is first applied.
    const int start = -lpi / 4;
    m_visible = {start, start, start, start};
}

int ViewGeometry::SnapCoordinate(int v, int s)
{
    // Half a step is added away from zero before the truncating division: −3 at 4 becomes −5 / 4 =
    // −1, hence −4. s must not be zero.
    return ((v < 0 ? -s / 2 : s / 2) + v) / s * s;
}

void ViewGeometry::computeExtent()
{
    // Products in 32 bits, truncating: the view's own arithmetic.
    int w = m_clientSize.cx * m_lpi / m_ppi[0];
    int h = m_clientSize.cy * m_lpi / m_ppi[1];
    if (zoomPercent() != 100) {
        w = w * 100 / zoomPercent();
        h = h * 100 / zoomPercent();
    }
    m_extent = {w, h};
}

void ViewGeometry::setClientSize(WSize size)
{
    m_clientSize = size;
    computeExtent();
    // Until a chart rectangle is given the ranges are only placeholders, so the origin is kept
    // without clamping.
    if (m_hasChart)
        computeRanges();
    else
        applyOrigin(origin());
}

void ViewGeometry::setChartRect(const WRect& chart)
{
    m_chart = chart;
    m_hasChart = true;
    computeRanges();
}

void ViewGeometry::computeRanges()
{
    const int margin = m_lpi / 4;
    const int low[2] = {m_chart.left - margin, m_chart.top - margin};
    const int high[2] = {m_chart.right + margin, m_chart.bottom + margin};
    for (Axis axis : {Axis::X, Axis::Y}) {
        const std::size_t i = index(axis);
        m_min[i] = low[i];
        m_max[i] = high[i] - length(m_extent, axis);
        // When the enlarged chart fits in the extent, a range of exactly one unit makes canScroll
        // false.
        if (m_min[i] >= m_max[i])
            m_max[i] = m_min[i] + 1;
    }
    const WPoint o = origin();
    applyOrigin({std::max(std::min(o.x, m_max[0]), m_min[0]), std::max(std::min(o.y, m_max[1]), m_min[1])});
}

// Snapping follows clamping, so the origin can land just outside the range: a minimum of −25 at
// snap 10 gives −30.
void ViewGeometry::applyOrigin(WPoint o)
{
    const int x = SnapCoordinate(o.x, snap());
    const int y = SnapCoordinate(o.y, snap());
    m_visible = {x, y, x + m_extent.cx, y + m_extent.cy};
}

int ViewGeometry::clampTo(Axis axis, int v) const
{
    return std::max(std::min(v, m_max[index(axis)]), m_min[index(axis)]);
}

bool ViewGeometry::setZoom(int zoom)
{
    if (zoom < 0 || zoom >= ZOOM_COUNT || zoom == m_zoomIndex)
        return false;
    // Taken before the zoom index changes, since computeExtent and computeRanges overwrite both
    // the extent and the visible rectangle.
    const WPoint centre{m_visible.left + m_extent.cx / 2, m_visible.top + m_extent.cy / 2};
    m_zoomIndex = zoom;
    computeExtent();
    computeRanges();
    int x = std::max(centre.x - m_extent.cx / 2, m_min[0]);
    int y = std::max(centre.y - m_extent.cy / 2, m_min[1]);
    applyOrigin({std::min(x, m_max[0]), std::min(y, m_max[1])});
    return true;
}

bool ViewGeometry::setZoomAround(int index, WPoint anchor)
{
    const WPoint before = mapping().toLogical(anchor);
    if (!setZoom(index))
        return false;
    // If the anchor showed 300 before and 250 after, scrolling by 50 puts 300 back under it.
    const WPoint after = mapping().toLogical(anchor);
    scrollBy(before.x - after.x, before.y - after.y);
    return true;
}

bool ViewGeometry::scrollTo(WPoint target)
{
    const WPoint before = origin();
    if (!canScroll(Axis::X))
        target.x = m_min[0];
    if (!canScroll(Axis::Y))
        target.y = m_min[1];
    applyOrigin(target);
    // Compared after snapping: at snap 10, a move from 0 to 4 rounds back to 0 and returns false.
    return origin() != before;
}

bool ViewGeometry::scrollBy(int dx, int dy)
{
    return scrollTo({clampTo(Axis::X, origin().x + dx), clampTo(Axis::Y, origin().y + dy)});
}

bool ViewGeometry::scrollAction(Axis axis, ScrollAction action, int thumb)
{
    if (!canScroll(axis))
        return false;
    const bool horizontal = axis == Axis::X;
    auto relative = [&](int step) { return horizontal ? scrollBy(step, 0) : scrollBy(0, step); };
    auto absolute = [&](int position) {
        return scrollTo(horizontal ? WPoint{position, origin().y} : WPoint{origin().x, position});
    };
    switch (action) {
    case ScrollAction::LineUp:
        return relative(-lineStep(axis));
    case ScrollAction::LineDown:
        return relative(lineStep(axis));
    case ScrollAction::PageUp:
        return relative(-pageStep(axis));
    case ScrollAction::PageDown:
        return relative(pageStep(axis));
    case ScrollAction::ThumbPosition:
        return absolute(thumb);
    case ScrollAction::ThumbTrack:
        return false;
    case ScrollAction::Top:
        return absolute(scrollMin(axis));
    case ScrollAction::Bottom:
        return absolute(scrollMax(axis));
    }
    return false;
}

WPoint ViewGeometry::scrollIntoViewDelta(const WRect& boxRect) const
{
    const WRect r{boxRect.left - 20, boxRect.top - 20, boxRect.right + 20, boxRect.bottom + 20};
    const WRect& v = m_visible;
    if (r.left >= v.left && r.top >= v.top && r.right <= v.right && r.bottom <= v.bottom)
        return {0, 0};
    auto delta = [](int low, int high, int visibleLow, int visibleHigh) {
        // A box larger than the view is centred: −20..320 against a visible 0..200 gives 150 − 100
        // = 50.
        if (visibleHigh - visibleLow < high - low)
            return (low + high) / 2 - (visibleLow + visibleHigh) / 2;
        if (low < visibleLow)
            return low - visibleLow;
        if (high > visibleHigh)
            return high - visibleHigh;
        return 0;
    };
    return {delta(r.left, r.right, v.left, v.right), delta(r.top, r.bottom, v.top, v.bottom)};
}

WMapping ViewGeometry::chartMapping() const
{
    WMapping m;
    m.mode = MapMode::Anisotropic; // per-axis exact scales, equal in physical size
    // The factor 100 keeps the percentage in integers: at 50 % and 96 pixels per inch, 100 inches
    // map to 4800 pixels.
    m.windowExtent = {100 * m_lpi, 100 * m_lpi};
    m.viewportExtent = {zoomPercent() * m_ppi[0], zoomPercent() * m_ppi[1]};
    return m;
}

WMapping ViewGeometry::mapping() const
{
    WMapping m = chartMapping();
    const WPoint shift = m.toDevice(origin());
    m.viewportOrigin = {-shift.x, -shift.y};
    return m;
}
