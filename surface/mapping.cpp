/*
 * Integer arithmetic that carries points and rectangles between logical and device coordinates.
 * effective() settles the extents for a device's resolution; the conversions then use the stored
 * extents without looking at the mode, so callers convert with the mapping that effective()
 * returned. Both directions share one per-axis helper, with window and viewport exchanged.
 */
#include "surface/mapping.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

// a × b / c rounded to the nearest integer, halves away from zero, clamped to int; c != 0.
int mulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    std::int64_t n = a * b;
    if (c < 0) {
        n = -n;
        c = -c;
    }
    // Adding half the divisor before the truncating division rounds to nearest; working on the
    // positive value keeps both signs alike: 5 / 2 gives (5 + 1) / 2 = 3, and -5 / 2 gives -3.
    const std::int64_t half = c / 2;
    const std::int64_t q = n >= 0 ? (n + half) / c : -((-n + half) / c);
    return static_cast<int>(std::clamp<std::int64_t>(q, INT_MIN, INT_MAX));
}

int nonZero(int v)
{
    return v == 0 ? 1 : v;
}

// A magnitude that rounded to 0 becomes 1, so an adjusted viewport extent never collapses to zero.
int withSign(std::int64_t magnitude, int signOf)
{
    const int m = static_cast<int>(magnitude == 0 ? 1 : magnitude);
    return signOf < 0 ? -m : m;
}

int toDeviceAxis(int l, int windowOrigin, int windowExtent, int viewportOrigin, int viewportExtent)
{
    const std::int64_t d =
        std::int64_t(mulDiv(std::int64_t(l) - windowOrigin, viewportExtent, nonZero(windowExtent)));
    return static_cast<int>(std::clamp<std::int64_t>(d + viewportOrigin, INT_MIN, INT_MAX));
}

WRect normalised(WPoint a, WPoint b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace

WMapping WMapping::effective(int ppiX, int ppiY) const
{
    WMapping m = *this;
    if (m.mode == MapMode::Text) {
        m.windowExtent = {1, 1};
        m.viewportExtent = {1, 1};
        return m;
    }
    m.windowExtent = {nonZero(m.windowExtent.cx), nonZero(m.windowExtent.cy)};
    m.viewportExtent = {nonZero(m.viewportExtent.cx), nonZero(m.viewportExtent.cy)};
    if (m.mode != MapMode::Isotropic)
        return m;
    const std::int64_t wx = std::llabs(m.windowExtent.cx), wy = std::llabs(m.windowExtent.cy);
    const std::int64_t vx = std::llabs(m.viewportExtent.cx), vy = std::llabs(m.viewportExtent.cy);
    const std::int64_t px = ppiX > 0 ? ppiX : 1, py = ppiY > 0 ? ppiY : 1;
    // Physical length of one logical unit: vx / (wx × px) inches across, vy / (wy × py) down;
    // compared by cross-multiplying. The axis with the longer unit shrinks to the other's.
    const std::int64_t xLength = vx * wy * py, yLength = vy * wx * px;
    // At 96 × 96 pixels per inch, window 100 × 100 and viewport 200 × 300 compare as 1,920,000 to
    // 2,880,000, so cy becomes 20,000 × 96 / 9,600 = 200.
    if (xLength > yLength)
        m.viewportExtent.cx = withSign(mulDiv(vy * wx, px, wy * py), m.viewportExtent.cx);
    else if (yLength > xLength)
        m.viewportExtent.cy = withSign(mulDiv(vx * wy, py, wx * px), m.viewportExtent.cy);
    return m;
}

WPoint WMapping::toDevice(WPoint logical) const
{
    return {toDeviceAxis(logical.x, windowOrigin.x, windowExtent.cx, viewportOrigin.x, viewportExtent.cx),
            toDeviceAxis(logical.y, windowOrigin.y, windowExtent.cy, viewportOrigin.y, viewportExtent.cy)};
}

WPoint WMapping::toLogical(WPoint device) const
{
    return {toDeviceAxis(device.x, viewportOrigin.x, viewportExtent.cx, windowOrigin.x, windowExtent.cx),
            toDeviceAxis(device.y, viewportOrigin.y, viewportExtent.cy, windowOrigin.y, windowExtent.cy)};
}

WRect WMapping::toDevice(const WRect& logical) const
{
    // Extents of opposite sign mirror an axis and swap the converted edges, hence the normalising.
    return normalised(toDevice(logical.topLeft()), toDevice(WPoint{logical.right, logical.bottom}));
}

WRect WMapping::toLogical(const WRect& device) const
{
    return normalised(toLogical(device.topLeft()), toLogical(WPoint{device.right, device.bottom}));
}
