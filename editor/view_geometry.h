#pragma once
#include "model/geometry.h"
#include "surface/mapping.h"

#include <array>

// Which scroll bar of the view.
enum class Axis { X = 0, Y = 1 };

// What a scroll bar asks for. ThumbTrack (the thumb being dragged) is ignored: the chart moves only
// when the thumb is released.
enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom };

// The chart view's zoom, visible area and scrolling, as plain arithmetic in logical units. Integer
// divisions truncate toward zero exactly as the view has always computed them, so the snapped
// origins, steps and ranges below are reproducible to the unit; do not "round" them.
//
// The view extent is the client size in logical units at the zoom; the scroll range is the chart
// rectangle enlarged by a quarter inch on every side, minus the extent. Ranges are not capped at
// 32767 units: coordinates are 32-bit, so a large chart scrolls over its whole width.
class ViewGeometry {
public:
    static constexpr int ZOOM_COUNT = 7;
    static constexpr int ZOOM_NORMAL = 2; // 100 %, the zoom of a new view
    static constexpr std::array<int, ZOOM_COUNT> ZOOM_PERCENT{400, 200, 100, 50, 25, 20, 10};
    static constexpr std::array<int, ZOOM_COUNT> SCROLL_SNAP{1, 1, 1, 2, 4, 5, 10};
    static constexpr int LAST_DETAILED_ZOOM = 3; // at 25 % and below box shadows are left out

    // lpi: logical units per inch of the run; ppiX, ppiY: the screen's pixels per inch. The origin
    // starts at (-lpi / 4, -lpi / 4) and the zoom at 100 %.
    ViewGeometry(int lpi, int ppiX, int ppiY);

    int lpi() const { return m_lpi; }
    int zoomIndex() const { return m_zoomIndex; }
    int zoomPercent() const { return ZOOM_PERCENT[static_cast<std::size_t>(m_zoomIndex)]; }
    // Whether the renderer draws details (shadows): at 400 % to 50 %.
    bool details() const { return m_zoomIndex <= LAST_DETAILED_ZOOM; }
    WSize clientSize() const { return m_clientSize; }
    WSize extent() const { return m_extent; }
    WPoint origin() const { return m_visible.topLeft(); }
    const WRect& visibleRect() const { return m_visible; }
    int snap() const { return SCROLL_SNAP[static_cast<std::size_t>(m_zoomIndex)]; }
    int lineStep(Axis axis) const { return length(m_extent, axis) * 20 / 100; }
    int pageStep(Axis axis) const { return length(m_extent, axis) * 90 / 100; }
    int scrollMin(Axis axis) const { return m_min[index(axis)]; }
    int scrollMax(Axis axis) const { return m_max[index(axis)]; }
    // False when the range is [min, min + 1]: nothing to scroll, both arrows disabled.
    bool canScroll(Axis axis) const { return m_max[index(axis)] - m_min[index(axis)] > 1; }
    // The drag threshold in logical units: preference × 100 / zoom percent.
    int dragThreshold(int preference) const { return preference * 100 / zoomPercent(); }

    // The client area was resized (device pixels): recomputes extent and steps and, once a chart
    // rectangle was given, the ranges, re-applying the current origin.
    void setClientSize(WSize size);
    // The positioned chart's rectangle: recomputes the ranges and clamps and re-applies the origin.
    void setChartRect(const WRect& chart);
    // Sets the zoom index (0..6; others are ignored). Keeps the centre of the visible area where the
    // range allows. Returns false when the index did not change.
    bool setZoom(int index);
    // Sets the zoom keeping the chart point under the device point `anchor` where it is, as far as
    // the range and the snap allow (Ctrl+wheel). Returns false when the index did not change.
    bool setZoomAround(int index, WPoint anchor);
    bool zoomIn() { return setZoom(m_zoomIndex - 1); }
    bool zoomOut() { return setZoom(m_zoomIndex + 1); }

    // Absolute scroll: an axis with nothing to scroll takes its minimum. Returns whether the origin
    // changed.
    bool scrollTo(WPoint origin);
    // Relative scroll, each coordinate clamped into its range first.
    bool scrollBy(int dx, int dy);
    // A scroll bar action on one axis; thumb is the released thumb position. Ignored on an axis
    // with nothing to scroll. Returns whether the origin changed.
    bool scrollAction(Axis axis, ScrollAction action, int thumb = 0);
    // The relative scroll that brings a box's full rectangle (enlarged by 20 units) into view;
    // (0, 0) when it is already inside the visible area.
    WPoint scrollIntoViewDelta(const WRect& boxRect) const;

    // The chart's device mapping at the zoom: logical (0, 0) at device (0, 0), scale = zoom at the
    // screen's resolution. The isotropic extent (client pixels over the truncated logical extent)
    // differs from this exact scale by less than one unit across the window; the exact one keeps
    // the cached chart picture aligned at every scroll position.
    WMapping chartMapping() const;
    // The view's mapping: chartMapping() shifted so that the visible top-left lands at device
    // (0, 0), the shift being whole device pixels.
    WMapping mapping() const;

    // v rounded to the nearest multiple of s, halves away from zero (−3 at 4 gives −4, 2 gives 4).
    static int SnapCoordinate(int v, int s);

private:
    static std::size_t index(Axis axis) { return static_cast<std::size_t>(axis); }
    static int length(WSize size, Axis axis) { return axis == Axis::X ? size.cx : size.cy; }
    void computeExtent();
    void computeRanges();
    void applyOrigin(WPoint origin);
    int clampTo(Axis axis, int v) const;

    int m_lpi;
    int m_ppi[2];
    int m_zoomIndex = ZOOM_NORMAL;
    WSize m_clientSize;
    WSize m_extent;
    WRect m_visible;
    WRect m_chart;
    bool m_hasChart = false;
    int m_min[2] = {0, 0};
    int m_max[2] = {1, 1};
};
