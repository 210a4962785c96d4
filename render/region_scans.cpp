/*
 * Turns a region recipe, shapes joined by set operations, into horizontal bands of x spans.
 * regionScans cuts the y axis into rows at the top and bottom of the non-empty shapes and at extra
 * steps within curved ones; in each row shapeSpans gives the spans of one shape and combine
 * applies the steps in their order. Equal rows that touch are then merged into one band.
 */
#include "render/region_scans.h"

#include <algorithm>
#include <cmath>

namespace {

using Spans = std::vector<RegionSpan>;

bool isCurved(const WRegion::Step& step)
{
    return step.shape != RegionShape::Rect;
}

int rowStep(const WRect& r)
{
    // The division truncates: a height of 1000 gives rows of 3 units, a height below 512 rows of
    // 1.
    return std::max(1, r.height() / 256);
}

// The x span of one shape in the row [top, bottom), sampled at the row's middle.
Spans shapeSpans(const WRegion::Step& step, int top, int bottom)
{
    const WRect& r = step.rect;
    if (r.isEmpty() || bottom <= r.top || top >= r.bottom)
        return {};
    const double y = (top + bottom) / 2.0;
    double rx = 0, ry = 0;
    switch (step.shape) {
    case RegionShape::Rect:
        return {{r.left, r.right}};
    case RegionShape::Ellipse:
        rx = r.width() / 2.0;
        ry = r.height() / 2.0;
        break;
    case RegionShape::RoundRect:
        rx = std::min(step.corner.cx, r.width()) / 2.0;
        ry = std::min(step.corner.cy, r.height()) / 2.0;
        break;
    }
    // Distance of the row from the nearer corner centre's row; inside the straight part no inset.
    const double dy = std::max({0.0, r.top + ry - y, y - (r.bottom - ry)});
    if (ry <= 0 || dy >= ry)
        return dy > 0 ? Spans{} : Spans{{r.left, r.right}};
    // The ellipse equation solved for x. With rx = ry = 50 and a row 40 from the centre, sqrt(1 -
    // 0.64) = 0.6 and the inset is 50 - 30 = 20. The return above keeps the root's argument
    // positive.
    const double inset = rx - rx * std::sqrt(1.0 - (dy / ry) * (dy / ry));
    const int left = r.left + int(std::lround(inset));
    const int right = r.right - int(std::lround(inset));
    return right > left ? Spans{{left, right}} : Spans{};
}

// Sorted disjoint spans combined by op.
Spans combine(const Spans& a, const Spans& b, RegionOp op)
{
    std::vector<int> edges;
    for (const RegionSpan& s : a)
        edges.insert(edges.end(), {s.left, s.right});
    for (const RegionSpan& s : b)
        edges.insert(edges.end(), {s.left, s.right});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const auto covers = [](const Spans& spans, int x) {
        return std::any_of(spans.begin(), spans.end(),
                           [x](const RegionSpan& s) { return s.left <= x && x < s.right; });
    };
    Spans out;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        // Coverage cannot change between two neighbouring edges, so testing the left one settles
        // the whole piece.
        const int x = edges[i];
        const bool inA = covers(a, x), inB = covers(b, x);
        bool in = false;
        switch (op) {
        case RegionOp::Union:
            in = inA || inB;
            break;
        case RegionOp::Intersect:
            in = inA && inB;
            break;
        case RegionOp::Difference:
            in = inA && !inB;
            break;
        }
        if (!in)
            continue;
        // Touching pieces are fused, so equal coverage gives equal spans, which regionScans relies
        // on when it compares rows.
        if (!out.empty() && out.back().right == x)
            out.back().right = edges[i + 1];
        else
            out.push_back({x, edges[i + 1]});
    }
    return out;
}

} // namespace

std::vector<RegionScan> regionScans(const WRegion& region)
{
    std::vector<int> rows;
    for (const WRegion::Step& step : region.steps()) {
        const WRect& r = step.rect;
        if (r.isEmpty())
            continue;
        rows.insert(rows.end(), {r.top, r.bottom});
        if (isCurved(step))
            for (int y = r.top, s = rowStep(r); y < r.bottom; y += s)
                rows.push_back(y);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    std::vector<RegionScan> scans;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const int top = rows[i], bottom = rows[i + 1];
        Spans spans;
        bool first = true;
        for (const WRegion::Step& step : region.steps()) {
            const Spans shape = shapeSpans(step, top, bottom);
            // The first step's operation is ignored: its shape is the starting set. Empty shapes
            // still take part, so intersecting with one clears the row.
            spans = first ? shape : combine(spans, shape, step.op);
            first = false;
        }
        if (spans.empty())
            continue;
        // A skipped empty row leaves a gap, hence the test that the bands touch.
        if (!scans.empty() && scans.back().bottom == top && scans.back().spans == spans)
            scans.back().bottom = bottom;
        else
            scans.push_back({top, bottom, std::move(spans)});
    }
    return scans;
}
