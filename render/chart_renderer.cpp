/*
 * Paints the part of a chart that meets an area, layer by layer from 0 up. Within a layer come the
 * shadows (when they have their own pass), then the co-manager links, then the boxes in list order
 * with their connection lines. Lines are computed to run on beneath the boxes: outside the print
 * modes a box painted later covers them, while in the print modes they are clipped off the boxes'
 * areas beforehand. Both kinds of line end up in drawLines, which puts the surface state back
 * afterwards.
 */
#include "render/chart_renderer.h"

#include "render/box_painter.h"
#include "render/chart_index.h"

#include "positioning/comanagers.h"
#include "positioning/connection_segments.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"

#include <algorithm>
#include <vector>

namespace {

// Draws the segments with pen and no fill, clipped in the print modes to `clip`.
void drawLines(BoxPainter& painter, const WPen& pen, const std::vector<LineSegment>& segments,
               const WRegion* clip)
{
    // The clip, back mode, pen and brush set below last until the matching restore, so a return
    // added in between would leak them into the next drawing.
    Surface& s = painter.surface();
    const int token = s.save();
    if (clip)
        s.selectClip(*clip);
    s.setBackMode(BackMode::Transparent); // the gaps of a dotted line show what lies below
    s.selectPen(pen);
    s.selectBrush(WBrush::hollow());
    bool placed = false;
    WPoint at;
    // A segment starting where the last one ended goes on without a moveTo: A to B, then B to C,
    // needs one move and two lineTo calls.
    for (const LineSegment& segment : segments) {
        if (!placed || segment.from != at)
            s.moveTo(segment.from);
        s.lineTo(segment.to);
        at = segment.to;
        placed = true;
    }
    s.restore(token);
}

// The rectangle around a segment that its pen can paint: half the pen's width either side, and a
// unit more for the rounding of the device mapping.
WRect segmentReach(const LineSegment& segment, int reach)
{
    return {std::min(segment.from.x, segment.to.x) - reach, std::min(segment.from.y, segment.to.y) - reach,
            std::max(segment.from.x, segment.to.x) + reach, std::max(segment.from.y, segment.to.y) + reach};
}

WRect intersection(const WRect& a, const WRect& b)
{
    // Rectangles that do not meet give an inverted result, for example left 20 and right 10.
    // drawChart avoids this for drawConnections by testing m_linkRect against the area first.
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

int shadowLayer(const WDiagElement& box)
{
    // The masked bits are subtracted as a number, not tested as a flag, so the shadow is drawn
    // that many layers before its box.
    return int(box.m_layer) - (box.m_placeFlags & PF_SHADOW_LAYER);
}

int linkLayer(const WDiagElement& box)
{
    // Serves both the lines to a box's subordinates and the links to its co-managers; PF_LINKS_UP
    // moves them to the next layer's pass, after the boxes of this one.
    return int(box.m_layer) + ((box.m_placeFlags & PF_LINKS_UP) ? 1 : 0);
}

} // namespace

void drawConnections(BoxPainter& painter, const WTreeNode& parent, std::span<WTreeNode* const> subordinates,
                     ConnectionLines& lines, const WRect& area)
{
    const int lpi = painter.context().lpi;
    connectionSegments(parent, subordinates, lpi, lines);
    if (lines.pen.style == PenStyle::None || lines.segments.empty())
        return;
    // Every segment is its own line (a dotted one starts its pattern afresh), so dropping those
    // that cannot reach the area changes nothing of the others.
    const int reach = lines.pen.width / 2 + 1;
    // A pen 5 wide gives a reach of 5 / 2 + 1 = 3, so a horizontal segment from x 10 to 50 at y
    // 100 is tested as 7..53 by 97..103. Without the reach its rectangle would have no height.
    std::erase_if(lines.segments,
                  [&](const LineSegment& segment) { return !segmentReach(segment, reach).intersects(area); });
    if (lines.segments.empty())
        return;
    if (!isPrintMode(painter.context().mode)) {
        drawLines(painter, lines.pen, lines.segments, nullptr);
        return;
    }
    // The clip needs only the part of the link area that is drawn, and only the boxes in it.
    const WRect kept = intersection(parent.object->m_linkRect, {area.left - reach, area.top - reach,
                                                                area.right + reach, area.bottom + reach});
    // kept is in logical units but the region is in device units, as subtractArea expects, so the
    // mapping must not change between here and the drawing.
    WRegion clip = WRegion::rect(painter.surface().logicalToDevice(kept));
    painter.subtractArea(clip, *parent.object);
    for (const WTreeNode* sub : subordinates) {
        if (sub->object->m_boxRect.intersects(kept))
            painter.subtractArea(clip, *sub->object);
    }
    drawLines(painter, lines.pen, lines.segments, &clip);
}

void drawCoManagerLink(BoxPainter& painter, const WTreeNode& linked, const WTreeNode* superior,
                       const WTreeNode& coManager, bool left)
{
    const WDiagElement& t = *linked.object;
    const WDiagElement& m = *coManager.object;
    // The flag for this side lets the superior decide the line's look; the ends remain the
    // co-manager and the linked box. Without a superior the co-manager decides, whatever the flag
    // says.
    const bool fromSuperior =
        superior && (t.m_placeFlags & (left ? PF_LEFT_FROM_SUPERIOR : PF_RIGHT_FROM_SUPERIOR));
    const WDiagElement& source = fromSuperior ? *superior->object : m;
    // An invisible co-manager borrows the layout found by nearestVisibleLayout. The result may be
    // null, hence the black fallback for the dotted pen.
    const WLayout* layout = fromSuperior                 ? source.layout()
                            : (m.m_marks & MK_INVISIBLE) ? nearestVisibleLayout(coManager)
                                                         : m.layout();
    WPen pen;
    if (source.m_marks & MK_DOTTED_COMANAGER)
        pen = {PenStyle::Dotted, 0, layout ? layout->m_lineColor : COLOR_BLACK};
    else
        pen = linePen(layout, painter.context().lpi);
    if (pen.style == PenStyle::None)
        return;
    const std::vector<LineSegment> segment{
        {bodyCentre(m.m_bodyRect), bodyCentre(t.m_bodyRect), SegmentRole::Stem}};
    if (!isPrintMode(painter.context().mode)) {
        drawLines(painter, pen, segment, nullptr);
        return;
    }
    Surface& s = painter.surface();
    // The link is painted only inside the two boxes' m_boxRect and outside the areas the boxes
    // cover, so nothing appears on a stretch beyond both rectangles.
    WRegion clip = WRegion::rect(s.logicalToDevice(t.m_boxRect));
    clip.combine(WRegion::rect(s.logicalToDevice(m.m_boxRect)), RegionOp::Union);
    painter.subtractArea(clip, t);
    painter.subtractArea(clip, m);
    drawLines(painter, pen, segment, &clip);
}

bool drawChart(BoxPainter& painter, const ChartIndex& index, const ChartDrawOptions& options,
               const WRect& area)
{
    Surface& surface = painter.surface();
    // Outside the print modes a background cell keeps lines from showing through texts; on paper
    // subtractArea has already cut the lines away there.
    const bool opaqueTexts = !isPrintMode(painter.context().mode);
    // A separate pass puts all shadows of a layer below its lines and boxes. Drawn inline, the
    // shadow of a later box can fall on one drawn earlier in the same layer.
    const bool shadowPass = options.details && options.trueShadow;
    const bool shadowInline = options.details && !options.trueShadow;
    const bool printer = surface.kind() == SurfaceKind::Printer;
    std::vector<int> boxes;
    // Queried once for all layers. An entry's bounds also include shadow and lines, so a box
    // outside the area can be listed just for its lines; hence the separate rectangle tests below.
    index.meeting(area, boxes);
    ConnectionLines lines;
    const auto superiorOf = [&](const ChartIndex::Entry& e) {
        return e.parent >= 0 ? index.entry(e.parent).node : nullptr;
    };
    for (int layer = 0; layer <= index.layerCount(); ++layer) {
        if (shadowPass)
            for (int i : boxes) {
                const WDiagElement& box = *index.entry(i).box;
                if (shadowLayer(box) == layer && box.m_shadowRect.intersects(area))
                    painter.drawShadow(box);
            }
        // Links come before any box of the layer because a co-manager may stand earlier or later
        // in the list, and both ends lie at body centres that the boxes must cover.
        if (index.hasCoManagerLinks())
            for (int i : boxes) {
                const ChartIndex::Entry& e = index.entry(i);
                if (linkLayer(*e.box) != layer)
                    continue;
                if (e.coLeft >= 0)
                    drawCoManagerLink(painter, *e.node, superiorOf(e), *index.entry(e.coLeft).node, true);
                if (e.coRight >= 0)
                    drawCoManagerLink(painter, *e.node, superiorOf(e), *index.entry(e.coRight).node, false);
            }
        for (int i : boxes) {
            const ChartIndex::Entry& e = index.entry(i);
            const WDiagElement& box = *e.box;
            if (shadowInline && shadowLayer(box) == layer && box.m_shadowRect.intersects(area))
                painter.drawShadow(box);
            // Tested before the box itself, so that lines sharing its layer start beneath its
            // body.
            if (linkLayer(box) == layer && e.childCount > 0 && box.m_linkRect.intersects(area))
                drawConnections(painter, *e.node, index.children(i), lines, area);
            if (box.m_layer == layer && box.m_boxRect.intersects(area)) {
                painter.drawBox(box, opaqueTexts);
                // Polled after each box on a printer; false tells the caller that the drawing was
                // broken off, with the remaining boxes and layers not drawn.
                if (printer && surface.isCancelled())
                    return false;
            }
        }
    }
    return true;
}
