/*
 * Paints single boxes from rectangles that placement has already worked out, and cuts the area a
 * box covers out of a region. Texts go through one walk, walkZone, which finds the baseline,
 * anchor and cell of each field and hands them to a callback, so drawing and cutting agree on
 * where texts lie. The walk relies on the line counts, zone heights and ascents measured
 * beforehand on the layout, and shares the buffer m_text with placeField and fitText. A shadow has
 * to be drawn before its box, because parts of it reach under the body.
 */
#include "render/box_painter.h"

#include "positioning/connect_style.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wtextlayout.h"

#include <algorithm>

namespace {

// Texts whose em is smaller than this many device pixels are not drawn: nobody can read them, and
// drawing them is most of the cost of a zoomed-out view. Their cells and the boxes still are.
constexpr int MIN_TEXT_PIXELS = 2;

// The fallback is one static object, so the returned reference stays valid for a text without a
// format.
const WTextFormat& styleOf(const WTextLayout& text)
{
    static const WTextFormat s_default;
    const WTextFormat* format = text.formatIfAny();
    return format ? *format : s_default;
}

// Unknown shape codes become rectangles here, which is why the shape switches below treat the
// rectangle as their default.
unsigned shapeOf(const WLayout& layout)
{
    const unsigned shape = layout.m_shape & SH_SHAPE_MASK;
    return shape == SH_ROUNDED || shape == SH_ELLIPSE ? shape : SH_RECTANGLE;
}

// The chart's corners are a quarter of the drawn rectangle's height, both ways (truncating).
int cornerOf(const WRect& r)
{
    return r.height() / 4;
}

WRect shrunk(WRect r, int by)
{
    r.left += by;
    r.top += by;
    r.right -= by;
    r.bottom -= by;
    return r;
}

// The body's pen: the border width, or none for the code -1.
WPen borderPen(const WLayout& layout, int lpi)
{
    if (layout.m_borderWidth == WIDTH_NONE)
        return WPen::null();
    return {PenStyle::Solid, widthToLogical(layout.m_borderWidth, lpi), layout.m_borderColor};
}

// Selects pen and brush for one drawing call and puts the previous ones back at its end.
class PenAndBrush {
public:
    // Selecting returns what was selected before; the members keep that for the destructor.
    PenAndBrush(Surface& surface, const WPen& pen, const WBrush& brush)
        : m_surface(surface), m_pen(surface.selectPen(pen)), m_brush(surface.selectBrush(brush))
    {
    }
    ~PenAndBrush()
    {
        m_surface.selectBrush(m_brush);
        m_surface.selectPen(m_pen);
    }
    // A copy would put the previous pen and brush back a second time.
    PenAndBrush(const PenAndBrush&) = delete;
    PenAndBrush& operator=(const PenAndBrush&) = delete;

private:
    Surface& m_surface;
    WPen m_pen;
    WBrush m_brush;
};

} // namespace

BoxPainter::BoxPainter(Surface& surface, const RenderContext& context)
    : m_surface(surface), m_context(context)
{
}

// Gathers a layout's fields on first use and keeps them under the layout's address. Later calls
// return that list without looking at the layout again, so a change made to it in between does not
// show.
const BoxPainter::ZoneLines& BoxPainter::zoneLines(const WLayout& layout)
{
    auto [it, added] = m_lines.try_emplace(&layout);
    if (!added)
        return it->second;
    // Counted lines exactly as measuring counted them (m_zoneLines), each with its visible fields
    // group by group.
    for (int zone = 0; zone < ZONE_COUNT; ++zone) {
        auto& lines = it->second[static_cast<std::size_t>(zone)];
        for (int line = 0; line < layout.m_zoneLines[static_cast<std::size_t>(zone)]; ++line) {
            // A line without visible fields still gets its entry: the index in this vector is the
            // line number that walkZone later passes on for measuring groups.
            Line& fields = lines.emplace_back();
            for (int group = GROUP_LEFT; group <= GROUP_RIGHT; ++group) {
                const int count = layout.visibleCount(zone, line, group);
                for (int position = 0; position < count; ++position) {
                    const int code = layout.find(zone, line, group, position);
                    // Codes without a field layout are dropped here, so users of the list can
                    // follow the text pointer without a null test.
                    if (const WTextLayout* text = layout.fieldLayout(code))
                        fields.push_back({group, code, text});
                }
            }
        }
    }
    return it->second;
}

// Works out the left, right and centre a zone's groups are aligned to, and the top of its first
// line. The box must have a layout; drawBox and subtractArea return early for one that has none.
BoxPainter::ZoneFrame BoxPainter::zoneFrame(const WDiagElement& box, int zone) const
{
    const WLayout& layout = *box.layout();
    const int lpi = m_context.lpi;
    const BodyInsets in = BodyInsets::of(layout, lpi);
    const WRect& body = box.m_bodyRect;
    const int xl = body.left + in.border + in.left;
    const int xr = body.right - in.border - in.right;
    const bool pushed = (zone == ZONE_ABOVE && (layout.m_sizeFlags & SZ_PUSH_ABOVE)) ||
                        (zone == ZONE_BELOW && (layout.m_sizeFlags & SZ_PUSH_BELOW));
    // A pushed zone spreads over the whole body width, but its centre stays that of the inside
    // area. With a body from 0 to 100, border 2, left margin 8 and right margin 4, the inside runs
    // from 10 to 94 and the centre is 52, pushed or not.
    ZoneFrame frame{pushed ? body.left : xl, pushed ? body.right : xr, (xr - xl) / 2 + xl, 0};

    const int innerTop = body.top + in.border + in.top;
    const int innerBottom = body.bottom - in.border - in.bottom;
    switch (zone) {
    case ZONE_ABOVE:
        frame.top = body.top - layout.m_zoneHeight[ZONE_ABOVE] - layoutMeasure(layout, M_ABOVE, lpi);
        break;
    case ZONE_TOP:
        frame.top = innerTop;
        break;
    case ZONE_CENTER:
        // Centred between the inner edges, whatever the Top and Bottom zones take up. Inner edges
        // at 10 and 110 with a zone height of 40 give a top of 40, leaving 30 free on both sides.
        frame.top = (innerBottom - layout.m_zoneHeight[ZONE_CENTER] - innerTop) / 2 + innerTop;
        break;
    case ZONE_BOTTOM:
        frame.top = innerBottom - layout.m_zoneHeight[ZONE_BOTTOM];
        break;
    case ZONE_BELOW:
        frame.top = body.bottom + layoutMeasure(layout, M_BELOW, lpi);
        break;
    }
    return frame;
}

// A lone auto-width field is anchored at its centre or right edge and aligned by the surface, so
// its width is not needed. Other centred or right-hand groups are measured as a whole and then run
// from their left edge: a width of 60 around centre 52 starts at 22.
BoxPainter::GroupStart BoxPainter::groupStart(const WDiagElement& box, int zone, int line, int group,
                                              bool singleAuto, const ZoneFrame& frame)
{
    const SizingContext sizing{&m_surface, m_context.lpi, m_context.prefs};
    if (group == GROUP_CENTER) {
        if (singleAuto)
            return {frame.centre, TextAlign::Centre};
        return {frame.centre - groupWidth(sizing, box, zone, line, group).width / 2, TextAlign::Left};
    }
    if (group == GROUP_RIGHT) {
        if (singleAuto)
            return {frame.right, TextAlign::Right};
        return {frame.right - groupWidth(sizing, box, zone, line, group).width, TextAlign::Left};
    }
    return {frame.left, TextAlign::Left};
}

// Shortens m_text to the given width. The text's style must already be selected on the surface,
// since the measuring uses it.
void BoxPainter::fitText(const WTextLayout& text, int width)
{
    if (m_surface.textExtent(m_text).cx <= width)
        return;
    const bool mark = text.m_options & TL_MARK_TRUNCATED;
    const bool keepEnd = text.m_options & TL_TRUNCATE_START;
    // The room for the dots is set aside before the search; where they would use up the whole
    // width, it becomes 0 and no dots are added below.
    if (mark)
        width = std::max(0, width - m_surface.textExtent("...").cx);
    // The longest start (or end) that fits, found by halving.
    std::size_t lo = 0, hi = m_text.size();
    while (lo < hi) {
        // Rounding up keeps the search moving: with lo 3 and hi 4, mid is 4, while rounding down
        // would give 3 again and never end. The first lo characters (or the last lo) are known to
        // fit throughout.
        const std::size_t mid = (lo + hi + 1) / 2;
        const std::string_view part = keepEnd ? std::string_view(m_text).substr(m_text.size() - mid)
                                              : std::string_view(m_text).substr(0, mid);
        if (m_surface.textExtent(part).cx <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    m_text = keepEnd ? m_text.substr(m_text.size() - lo) : m_text.substr(0, lo);
    if (mark && width > 0)
        m_text = keepEnd ? "..." + m_text : m_text + "...";
}

// Turns the running position x into the anchor of the text in m_text and the distance to the next
// field. The align passed in counts for auto-width fields alone; a fixed-width field takes its
// alignment from its own options and may have m_text cut.
BoxPainter::FieldPlace BoxPainter::placeField(const WTextLayout& text, int x, TextAlign align)
{
    if (text.m_options & TL_AUTO_WIDTH) {
        // An empty field takes no room, as in sizing the group.
        if (m_text.empty())
            return {x, align, 0};
        m_spaced = m_text;
        // The spaces only widen the advance; m_text itself is drawn without them.
        m_spaced.append(text.m_spaces, ' ');
        return {x, align, m_surface.textExtent(m_spaced).cx};
    }
    const int lpi = m_context.lpi;
    const int before = measureToLogical(text.m_widths[TW_BEFORE], lpi);
    const int width = measureToLogical(text.m_widths[TW_TEXT], lpi);
    const int after = measureToLogical(text.m_widths[TW_AFTER], lpi);
    // With x 100, 10 before, a width of 80 and 10 after, the anchor is 110 for left, 150 for
    // centred and 190 for right alignment, and the next field starts at 200 in each case.
    FieldPlace place{x + before, TextAlign::Left, before + width + after};
    switch ((text.m_options & TL_ALIGN_MASK) >> TL_ALIGN_SHIFT) {
    case 1:
        place = {x + before + width / 2, TextAlign::Centre, place.advance};
        break;
    case 2:
        place = {x + before + width, TextAlign::Right, place.advance};
        break;
    default:
        break;
    }
    fitText(text, width);
    return place;
}

// Calls onText for each field of a zone, line by line. The PlacedText points at m_text, which the
// next field overwrites, so the callback has to use the text before it returns.
template <class OnText>
void BoxPainter::walkZone(const WDiagElement& box, int zone, OnText&& onText)
{
    const WLayout& layout = *box.layout();
    const auto& lines = zoneLines(layout)[static_cast<std::size_t>(zone)];
    if (lines.empty())
        return;
    const ZoneFrame frame = zoneFrame(box, zone);
    int top = frame.top;
    for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const Line& line = lines[lineIndex];
        // Fields of a line share one baseline, set by the tallest ascent: with ascents of 20 and
        // 12, the second text starts 8 units lower. A line without fields takes no height.
        int ascent = 0, descent = 0;
        for (const Field& f : line) {
            ascent = std::max<int>(ascent, f.text->m_ascent);
            descent = std::max<int>(descent, f.text->m_descent);
        }
        const int baseline = top + ascent;
        for (std::size_t first = 0; first < line.size();) {
            // The list was filled group by group, so the fields of one group stand next to each
            // other and one scan finds its end.
            const int group = line[first].group;
            std::size_t end = first;
            while (end < line.size() && line[end].group == group)
                ++end;
            const bool singleAuto = end - first == 1 && (line[first].text->m_options & TL_AUTO_WIDTH);
            auto [x, align] = groupStart(box, zone, int(lineIndex), group, singleAuto, frame);
            for (std::size_t i = first; i < end; ++i) {
                const WTextLayout& text = *line[i].text;
                // Selected before placeField and the width below, which both measure with the
                // current style.
                selectTextStyle(m_surface, styleOf(text));
                m_text = displayText(box, line[i].code, m_context.prefs);
                const FieldPlace place = placeField(text, x, align);
                const WPoint at{place.x, baseline - text.m_ascent};
                // Measured only now, because placeField may have shortened the text.
                const int width = m_surface.textExtent(m_text).cx;
                const int cellLeft = place.align == TextAlign::Left     ? at.x
                                     : place.align == TextAlign::Centre ? at.x - width / 2
                                                                        : at.x - width;
                WRect cell{cellLeft, baseline - text.m_ascent, cellLeft + width, baseline + text.m_descent};
                // Only the cells are adjusted here, not the text positions. The last Above line
                // reaches one unit further down, towards the body, and the first Below line two
                // units further up. A single Below line gets both of its changes: 100 to 120
                // becomes 98 to 119.
                if (zone == ZONE_ABOVE && lineIndex + 1 == lines.size())
                    cell.bottom += 1;
                if (zone == ZONE_BELOW && lineIndex == 0)
                    cell.top -= 2;
                if (zone == ZONE_BELOW && lineIndex + 1 == lines.size())
                    cell.bottom -= 1;
                // The em in logical units, from points at 72 to the inch; adding 36 rounds to the
                // nearest, so 10 points at 300 lpi give 42.
                onText(PlacedText{zone, at, place.align, &m_text, cell,
                                  (styleOf(text).pointSize() * m_context.lpi + 36) / 72});
                x += place.advance;
            }
            first = end;
        }
        top = baseline + descent;
    }
}

// With opaqueTexts, outside texts, and all texts of an invisible box, get a background cell so
// that what lies beneath does not run through them. The caller draws the shadow first.
void BoxPainter::drawBox(const WDiagElement& box, bool opaqueTexts)
{
    const WLayout* layout = box.layout();
    if (!layout)
        return;
    const bool invisible = box.m_marks & MK_INVISIBLE;
    const auto& lines = zoneLines(*layout);
    WBrush background = WBrush::solid(box.m_background);
    bool exact = false;
    if (opaqueTexts && (invisible || !lines[ZONE_ABOVE].empty() || !lines[ZONE_BELOW].empty())) {
        if (m_context.mode == DrawMode::PlotterPreview)
            background = WBrush::white();
        // If the device shows the background colour unchanged, text and cell can go out in one
        // opaque call; otherwise the brush fills the cell first.
        exact = m_surface.nearestColour(background.colour) == background.colour;
    }
    // Device pixels per 100 logical units, to leave out texts too small to read.
    const int scale = m_surface.logicalToDevice(WRect{0, 0, 0, 100}).height();
    const auto draw = [&](const PlacedText& t) {
        // With an em of 42, a scale of 4 gives 168 and the text is left out; a scale of 5 gives
        // 210 and it is drawn.
        if (t.em * scale < MIN_TEXT_PIXELS * 100)
            return;
        m_surface.setTextAlign(t.align);
        if (!opaqueTexts || !(invisible || t.zone == ZONE_ABOVE || t.zone == ZONE_BELOW)) {
            m_surface.textOut(t.at, *t.text);
            return;
        }
        const bool onBody = t.cell.intersects(box.m_bodyRect);
        if (exact && !onBody) {
            m_surface.setBackColour(background.colour);
            m_surface.textOutOpaque(t.at, t.cell, *t.text);
            return;
        }
        m_surface.fillRect(t.cell, background);
        // Filling a cell that touches the body can wipe out part of the shadow, so the shadow is
        // painted again inside the cell, under the text. The body itself needs no repair: drawBody
        // comes after the outside zones.
        if (onBody) {
            const int token = m_surface.save();
            m_surface.intersectClip(t.cell);
            drawShadow(box);
            m_surface.restore(token);
        }
        m_surface.textOut(t.at, *t.text);
    };
    walkZone(box, ZONE_ABOVE, draw);
    walkZone(box, ZONE_BELOW, draw);
    // Outside texts lie under the body's neighbours, inside texts over the body.
    if (!invisible)
        drawBody(box);
    walkZone(box, ZONE_TOP, draw);
    // The Center zone of an enclosing box is taken up by its subordinates, so no text is drawn
    // there.
    if (!(box.m_placeFlags & PF_ENCLOSES))
        walkZone(box, ZONE_CENTER, draw);
    walkZone(box, ZONE_BOTTOM, draw);
}

void BoxPainter::drawShape(unsigned shape, const WRect& r)
{
    switch (shape) {
    case SH_ROUNDED:
        m_surface.roundRect(r, cornerOf(r), cornerOf(r));
        break;
    case SH_ELLIPSE:
        m_surface.ellipse(r);
        break;
    default:
        m_surface.rectangle(r);
        break;
    }
}

// Plotter mode leaves the body hollow and draws just its outline. A transparent shape is still
// filled, with the background colour sizing handed to the box, so it covers what was drawn beneath
// it.
void BoxPainter::drawBody(const WDiagElement& box)
{
    const WLayout* layout = box.layout();
    if (!layout)
        return;
    WBrush brush;
    switch (m_context.mode) {
    case DrawMode::PlotterPreview:
        brush = WBrush::white();
        break;
    case DrawMode::Plotter:
        brush = WBrush::hollow();
        break;
    case DrawMode::Normal:
    case DrawMode::PrinterBadClip:
        brush = WBrush::solid((layout->m_shape & SH_TRANSPARENT) ? box.m_background : layout->m_fillColor);
        break;
    }
    const WPen pen = borderPen(*layout, m_context.lpi);
    // A thick border stays inside the body.
    const int b = widthToLogical(layout->m_borderWidth, m_context.lpi);
    PenAndBrush selected(m_surface, pen, brush);
    // The pen lies half on each side of the outline, so the shape moves in by half the border: a
    // width of 6 moves it by 3 and the outer edge meets the body.
    drawShape(shapeOf(*layout), shrunk(box.m_bodyRect, b / 2));
}

// Regions are in device units, so the rectangle is converted first and the corners follow from its
// device height, by the same quarter rule as in drawShape.
void BoxPainter::subtractShape(WRegion& region, unsigned shape, const WRect& r) const
{
    const WRect d = m_surface.logicalToDevice(r);
    switch (shape) {
    case SH_ROUNDED:
        region.combine(WRegion::roundRect(d, cornerOf(d), cornerOf(d)), RegionOp::Difference);
        break;
    case SH_ELLIPSE:
        region.combine(WRegion::ellipse(d), RegionOp::Difference);
        break;
    default:
        region.combine(WRegion::rect(d), RegionOp::Difference);
        break;
    }
}

void BoxPainter::drawShadow(const WDiagElement& box)
{
    const WLayout* layout = box.layout();
    const WRect& shadow = box.m_shadowRect;
    if (!layout || (box.m_marks & MK_INVISIBLE) || shadow.isEmpty())
        return;
    const unsigned shape = shapeOf(*layout);
    const WRect& body = box.m_bodyRect;
    PenAndBrush selected(m_surface, WPen::null(), WBrush::solid(layout->m_shadowColor));
    // In print modes the body's shape is cut out of the clip, so no shadow is laid down under it,
    // where a hollow body would let it show.
    if (isPrintMode(m_context.mode)) {
        WRegion clip = WRegion::rect(m_surface.logicalToDevice(shadow));
        subtractShape(clip, shape, body);
        const int token = m_surface.save();
        m_surface.selectClip(clip);
        drawShape(shape, shadow);
        m_surface.restore(token);
        return;
    }
    // Elsewhere a rounded or elliptical shadow is drawn whole, and the body painted later covers
    // the rest of it.
    if (shape != SH_RECTANGLE) {
        drawShape(shape, shadow);
        return;
    }
    // Only the strips that stick out of the body, each reaching 2 units under it.
    const WBrush brush = WBrush::solid(layout->m_shadowColor);
    // For a body from 0 to 100 and a shadow from 10 to 110 both ways, this strip spans 10 to 110
    // across and 98 to 110 down, and the right-hand one 98 to 110 across and 10 to 110 down. They
    // overlap in the corner in the same colour.
    if (shadow.bottom > body.bottom)
        m_surface.fillRect({shadow.left, body.bottom - 2, shadow.right, shadow.bottom}, brush);
    if (shadow.top < body.top)
        m_surface.fillRect({shadow.left, shadow.top, shadow.right, body.top + 2}, brush);
    if (shadow.right > body.right)
        m_surface.fillRect({body.right - 2, shadow.top, shadow.right, shadow.bottom}, brush);
    if (shadow.left < body.left)
        m_surface.fillRect({shadow.left, shadow.top, body.left + 2, shadow.bottom}, brush);
}

// Inverts the body's shape, so a second call over unchanged pixels takes the mark away again.
void BoxPainter::drawSelectionMark(const WDiagElement& box)
{
    const WLayout* layout = box.layout();
    if (!layout)
        return;
    const int token = m_surface.save();
    // Keeps the boxes inside a container from being inverted with it.
    if (box.m_placeFlags & PF_ENCLOSES)
        m_surface.excludeClip(textRect(box, m_context.lpi));
    m_surface.setRasterOp(RasterOp::Invert);
    const int b = widthToLogical(layout->m_borderWidth, m_context.lpi);
    {
        // The inner block puts the old pen and brush back before the surface state is restored.
        PenAndBrush selected(m_surface, borderPen(*layout, m_context.lpi), WBrush::solid(COLOR_BLACK));
        drawShape(shapeOf(*layout), shrunk(box.m_bodyRect, b / 2));
    }
    m_surface.restore(token);
}

// Takes away what the box covers: body and outside texts for a visible box, whose inside texts
// belong to the body, and text cells alone for an invisible one.
void BoxPainter::subtractArea(WRegion& region, const WDiagElement& box)
{
    const WLayout* layout = box.layout();
    if (!layout)
        return;
    const bool invisible = box.m_marks & MK_INVISIBLE;
    if (!invisible)
        subtractShape(region, shapeOf(*layout), box.m_bodyRect);
    const auto cut = [&](const PlacedText& t) {
        // An empty text has a cell without width and nothing to cut.
        if (!t.cell.isEmpty())
            region.combine(WRegion::rect(m_surface.logicalToDevice(t.cell)), RegionOp::Difference);
    };
    walkZone(box, ZONE_ABOVE, cut);
    walkZone(box, ZONE_BELOW, cut);
    if (!invisible)
        return;
    walkZone(box, ZONE_TOP, cut);
    if (!(box.m_placeFlags & PF_ENCLOSES))
        walkZone(box, ZONE_CENTER, cut);
    walkZone(box, ZONE_BOTTOM, cut);
}
