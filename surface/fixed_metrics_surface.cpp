/*
 * Measures text by arithmetic on the font height and, while recording, writes calls as text lines
 * instead of painting. Calls that affect measuring, mapping or clipping update m_state, which
 * save() copies onto a stack and restore() brings back. Rectangles passed to the clip calls go
 * through the effective mapping into device units, and clipBox() converts back, so a clip keeps
 * its device position when the mapping changes. The free functions at the top format the log lines
 * and do the rectangle arithmetic for the clip.
 */
#include "surface/fixed_metrics_surface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kUnbounded = 1 << 30;

std::string point(WPoint p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

std::string rect(const WRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::string colour(WColor c)
{
    char text[24];
    // Red is the lowest byte: 0xFF0000 prints as rgb(0,0,255). The longest result, with three
    // values of 255, needs 17 bytes with its terminator.
    std::snprintf(text, sizeof text, "rgb(%u,%u,%u)", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return text;
}

std::string brush(const WBrush& b)
{
    switch (b.style) {
    case BrushStyle::Solid:
        return "solid " + colour(b.colour);
    case BrushStyle::Hollow:
        return "hollow";
    }
    return {};
}

std::string quoted(std::string_view text)
{
    std::string line;
    line.reserve(text.size() + 2);
    line += '"';
    line += text;
    line += '"';
    return line;
}

std::string fontLine(const WLogFont& font)
{
    std::string line =
        "font " + font.faceName + " " + std::to_string(font.height) + " " + std::to_string(font.weight);
    // Style words appear only when set and in this order, so a plain font's line ends with the
    // weight.
    if (font.italic)
        line += " italic";
    if (font.underline)
        line += " underline";
    if (font.strikeOut)
        line += " strikeout";
    return line;
}

const char* regionOp(RegionOp op)
{
    switch (op) {
    case RegionOp::Union:
        return "union";
    case RegionOp::Intersect:
        return "intersect";
    case RegionOp::Difference:
        return "difference";
    }
    return "";
}

std::string regionShape(const WRegion::Step& step)
{
    switch (step.shape) {
    case RegionShape::Rect:
        return "rect " + rect(step.rect);
    case RegionShape::RoundRect:
        return "roundRect " + rect(step.rect) + " " + std::to_string(step.corner.cx) + "x" +
               std::to_string(step.corner.cy);
    case RegionShape::Ellipse:
        return "ellipse " + rect(step.rect);
    }
    return {};
}

WRect intersection(const WRect& a, const WRect& b)
{
    const WRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
    // Spans 0..10 and 20..30 give left 20 and right 10; such crossed edges become a default
    // rectangle.
    return r.isEmpty() ? WRect{} : r;
}

// Bounding rectangle of a minus b: it shrinks only where b spans a whole side of a.
WRect difference(const WRect& a, const WRect& b)
{
    if (!a.intersects(b))
        return a;
    WRect r = a;
    // Only a b as wide as a can move the top or bottom edge: 0,0,10,10 minus 0,0,10,4 leaves
    // 0,4,10,10. A band across the middle, such as 0,3,10,6, touches neither edge and changes
    // nothing.
    if (b.left <= a.left && b.right >= a.right) {
        if (b.top <= a.top)
            r.top = std::max(r.top, b.bottom);
        if (b.bottom >= a.bottom)
            r.bottom = std::min(r.bottom, b.top);
    }
    // The same for the left and right edges. The tests read a rather than r, so the cuts made
    // above do not influence them.
    if (b.top <= a.top && b.bottom >= a.bottom) {
        if (b.left <= a.left)
            r.left = std::max(r.left, b.right);
        if (b.right >= a.right)
            r.right = std::min(r.right, b.left);
    }
    // When b covers a, the edges cross: for two equal 0,0,10,10 the top becomes 10 and the bottom
    // 0, and the result is empty.
    return r.isEmpty() ? WRect{} : r;
}

} // namespace

FixedMetricsSurface::FixedMetricsSurface(int lpi, SurfaceKind kind) : m_kind(kind), m_lpi(lpi)
{
    // lpi is also the starting pixel density; setDeviceCaps can later replace the density, while
    // lpi() keeps its value.
    m_caps.pixelsPerInchX = lpi;
    m_caps.pixelsPerInchY = lpi;
    m_caps.rasterOps = true;
}

WRect FixedMetricsSurface::deviceBounds() const
{
    // Worked out anew at each use, so new device caps count at once while no clip is set. A clip
    // already stored is not cut again.
    if (m_caps.width > 0 && m_caps.height > 0)
        return {0, 0, m_caps.width, m_caps.height};
    return {-kUnbounded, -kUnbounded, kUnbounded, kUnbounded};
}

int FixedMetricsSurface::emHeight() const
{
    return m_state.font.height == 0 ? 16 : std::abs(int(m_state.font.height));
}

void FixedMetricsSurface::setMapping(const WMapping& mapping)
{
    m_state.requested = mapping;
    // Computed from the density of this moment. A later setDeviceCaps does not recompute it, so
    // the caps belong before the mapping.
    m_state.effective = mapping.effective(m_caps.pixelsPerInchX, m_caps.pixelsPerInchY);
    const WMapping& m = m_state.effective;
    // Indexed by the mode's enum value, so the order has to match the enum. The logged numbers are
    // those of the effective mapping, not the requested one.
    static const char* const modes[] = {"text", "isotropic", "anisotropic"};
    record([&] {
        return std::string("mapping ") + modes[int(m.mode)] + " window " + point(m.windowOrigin) + " " +
               std::to_string(m.windowExtent.cx) + "x" + std::to_string(m.windowExtent.cy) + " viewport " +
               point(m.viewportOrigin) + " " + std::to_string(m.viewportExtent.cx) + "x" +
               std::to_string(m.viewportExtent.cy);
    });
}

int FixedMetricsSurface::save()
{
    m_saved.push_back(m_state);
    // The token is the stack depth after the push, so the first save returns 1.
    const int token = int(m_saved.size());
    record([&] { return "save " + std::to_string(token); });
    return token;
}

void FixedMetricsSurface::restore(int token)
{
    // An unknown or already used token changes nothing and logs nothing.
    if (token < 1 || token > int(m_saved.size()))
        return;
    m_state = m_saved[token - 1];
    // Drops the restored entry and those saved after it: with tokens 1 to 3, restore(2) leaves
    // only 1, and the next save returns 2 again. The state has to be copied out before this.
    m_saved.resize(token - 1);
    record([&] { return "restore " + std::to_string(token); });
}

WPen FixedMetricsSurface::selectPen(const WPen& pen)
{
    const WPen previous = m_state.pen;
    m_state.pen = pen;
    switch (pen.style) {
    case PenStyle::Solid:
        record([&] { return "pen solid " + std::to_string(pen.width) + " " + colour(pen.colour); });
        break;
    case PenStyle::Dotted:
        record([&] { return "pen dotted " + std::to_string(pen.width) + " " + colour(pen.colour); });
        break;
    case PenStyle::None:
        record([&] { return "pen none"; });
        break;
    }
    // Callers can select this again to put the old pen back, which logs another pen line.
    return previous;
}

WBrush FixedMetricsSurface::selectBrush(const WBrush& b)
{
    const WBrush previous = m_state.brush;
    m_state.brush = b;
    record([&] { return "brush " + brush(b); });
    return previous;
}

WLogFont FixedMetricsSurface::selectFont(const WLogFont& font)
{
    // Copied before setFont overwrites it; going through setFont keeps state and log line the same
    // for both calls.
    WLogFont previous = m_state.font;
    setFont(font);
    return previous;
}

void FixedMetricsSurface::setFont(const WLogFont& font)
{
    m_state.font = font;
    record([&] { return fontLine(font); });
}

void FixedMetricsSurface::setTextColour(WColor c)
{
    // Text and background colours, background mode, alignment and raster operation are not part of
    // State: they are logged but neither saved nor restored, and no measurement here depends on
    // them.
    record([&] { return "textColour " + colour(c); });
}

void FixedMetricsSurface::setBackColour(WColor c)
{
    record([&] { return "backColour " + colour(c); });
}

void FixedMetricsSurface::setBackMode(BackMode mode)
{
    record([&] { return mode == BackMode::Opaque ? "backMode opaque" : "backMode transparent"; });
}

void FixedMetricsSurface::setTextAlign(TextAlign align)
{
    // Indexed by enum value, like the raster operation names below; a reordered enum needs a
    // reordered table.
    static const char* const names[] = {"left", "centre", "right"};
    record([&] { return std::string("textAlign ") + names[int(align)]; });
}

void FixedMetricsSurface::setRasterOp(RasterOp op)
{
    static const char* const names[] = {"copy", "invert", "xor"};
    record([&] { return std::string("rasterOp ") + names[int(op)]; });
}

void FixedMetricsSurface::rectangle(const WRect& r)
{
    record([&] { return "rectangle " + rect(r); });
}

void FixedMetricsSurface::ellipse(const WRect& r)
{
    record([&] { return "ellipse " + rect(r); });
}

void FixedMetricsSurface::roundRect(const WRect& r, int cornerW, int cornerH)
{
    record([&] {
        return "roundRect " + rect(r) + " " + std::to_string(cornerW) + "x" + std::to_string(cornerH);
    });
}

void FixedMetricsSurface::fillRect(const WRect& r, const WBrush& b)
{
    record([&] { return "fillRect " + rect(r) + " " + brush(b); });
}

void FixedMetricsSurface::moveTo(WPoint p)
{
    m_state.position = p;
    record([&] { return "moveTo " + point(p); });
}

void FixedMetricsSurface::lineTo(WPoint p)
{
    m_state.position = p;
    record([&] { return "lineTo " + point(p); });
}

void FixedMetricsSurface::textOut(WPoint p, std::string_view text)
{
    record([&] { return "textOut " + point(p) + " " + quoted(text); });
}

void FixedMetricsSurface::textOutOpaque(WPoint p, const WRect& r, std::string_view text)
{
    record([&] { return "textOutOpaque " + point(p) + " " + rect(r) + " " + quoted(text); });
}

// Adding 2 before dividing by 5 rounds to the nearest: an em of 16 gives 50 / 5 = 10, and 13 gives
// 41 / 5 = 8.
int FixedMetricsSurface::byteWidth() const
{
    // Carried over exactly, truncating: the width per byte is three fifths of the em, rounded.
    return (emHeight() * 3 + 2) / 5;
}

int FixedMetricsSurface::widthOf(std::size_t bytes) const
{
    // At most 2^24 bytes times a byte width below 2^15: the product cannot wrap in 64 bits.
    const std::size_t held = std::min<std::size_t>(bytes, std::size_t(TEXT_WIDTH_LIMIT));
    // At 10 units per byte, 5 bytes measure 50, while 2,000,000 bytes would measure 20,000,000 and
    // are held at 16,777,216. Bytes are counted, not characters, so a two-byte UTF-8 letter is
    // twice as wide.
    return int(std::min<long long>(static_cast<long long>(held) * byteWidth(), TEXT_WIDTH_LIMIT));
}

WSize FixedMetricsSurface::textExtent(std::string_view text) const
{
    return {widthOf(text.size()), emHeight()};
}

WTextWidths FixedMetricsSurface::textWidths(std::string_view text, int spaces) const
{
    // The text alone, then the text followed by the spaces: 3 bytes and 2 spaces at an em of 16
    // give 30 and 50. A negative count adds nothing.
    return {widthOf(text.size()), widthOf(text.size() + std::size_t(std::max(spaces, 0)))};
}

WTextMetrics FixedMetricsSurface::textMetrics() const
{
    const int e = emHeight();
    // The descent is rounded down and the ascent takes the rest, so both add up to the em: 16
    // splits into 13 and 3.
    return {e - e / 5, e / 5, 0};
}

void FixedMetricsSurface::intersectClip(const WRect& r)
{
    // Without a clip the whole device is the starting point. The log keeps r in logical units
    // although the clip is stored in device units.
    m_state.clip = intersection(m_state.clip.value_or(deviceBounds()), m_state.effective.toDevice(r));
    record([&] { return "intersectClip " + rect(r); });
}

void FixedMetricsSurface::excludeClip(const WRect& r)
{
    m_state.clip = difference(m_state.clip.value_or(deviceBounds()), m_state.effective.toDevice(r));
    record([&] { return "excludeClip " + rect(r); });
}

void FixedMetricsSurface::selectClip(const WRegion& region)
{
    std::string line = "selectClip";
    WRect box;
    bool first = true;
    for (const WRegion::Step& step : region.steps()) {
        if (first) {
            // The first step starts the box whatever its operation says, and its operation is not
            // logged.
            box = step.rect.isEmpty() ? WRect{} : step.rect;
            line += ' ';
            line += regionShape(step);
            first = false;
            continue;
        }
        line += ' ';
        line += regionOp(step.op);
        line += ' ';
        line += regionShape(step);
        switch (step.op) {
        case RegionOp::Union:
            box = unite(box, step.rect);
            break;
        case RegionOp::Intersect:
            // For rounded shapes this uses the bounding rectangle, so the box can be larger than
            // the true region.
            box = intersection(box, step.rect);
            break;
        case RegionOp::Difference:
            // An ellipse or rounded rectangle leaves the corners of its bounds uncovered, so
            // subtracting those bounds could cut away visible area; the box stays as it is.
            if (step.shape == RegionShape::Rect)
                box = difference(box, step.rect);
            break;
        }
    }
    // Replaces the old clip instead of narrowing it, and applies no mapping because regions are in
    // device units. A region without steps still sets a clip, from the default box, rather than
    // removing it.
    m_state.clip = intersection(box, deviceBounds());
    if (m_recording)
        m_log.push_back(std::move(line));
}

WRect FixedMetricsSurface::clipBox() const
{
    // Uses the current mapping, so one stored clip reads differently after setMapping.
    return m_state.effective.toLogical(m_state.clip.value_or(deviceBounds()));
}

bool FixedMetricsSurface::rectVisible(const WRect& r) const
{
    // Compared in device units against the bounding box only, so the answer can be true for a spot
    // that a rounded clip would hide.
    return m_state.clip.value_or(deviceBounds()).intersects(m_state.effective.toDevice(r));
}

bool FixedMetricsSurface::startDocument(std::string_view name)
{
    record([&] { return "startDocument " + quoted(name); });
    // The document and page calls report success without checking their order; cancelling is seen
    // only through isCancelled().
    return true;
}

bool FixedMetricsSurface::startPage()
{
    record([&] { return "startPage"; });
    return true;
}

bool FixedMetricsSurface::endPage()
{
    record([&] { return "endPage"; });
    return true;
}

bool FixedMetricsSurface::endDocument()
{
    record([&] { return "endDocument"; });
    return true;
}

void FixedMetricsSurface::abortDocument()
{
    // Only logged: the drawing state, the save stack and the cancelled flag stay as they were.
    record([&] { return "abortDocument"; });
}
