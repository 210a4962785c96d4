/*
 * Subordinates are stacked vertically, and then the parent is moved to fit them, either above the
 * column or beside it. Both entry points first let packColumn write each non-assistant child's
 * m_target, then derive the parent's centre and the link area from the resulting extent and
 * horizontal reach. Below the parent, the column starts under the parent's box, so that box must
 * be sized beforehand; beside it, the column starts at 0 and the parent follows in both
 * directions. Assistants are only reported through the result.
 */
#include "positioning/arrangement.h"

#include "model/wdiagelement.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

// A packed column: the subordinates' targets are set; the union of their bodies at the targets and
// the horizontal reach of their sub-trees.
struct Column {
    // Borrowed view: the next packColumn call on the same context clears the vector behind it.
    std::span<PackUnit> units; // in ArrangeContext::units
    WRect extent;
    int minX = 0;
    int maxX = 0;
    int subordinates = 0;
};

// Side code of the column's contours: the room of the parent's stem and offset.
int columnSideCode(const ConnectStyle& s)
{
    // A side column decides by family alone, so the arrangement is not consulted.
    if (s.family == FAMILY_RIGHT_COLUMN)
        return SIDE_LEFT;
    if (s.family == FAMILY_LEFT_COLUMN)
        return SIDE_FAR_RIGHT;
    switch (s.arrange) {
    case ARRANGE_BEFORE:
    case ARRANGE_AT_FIRST:
        return SIDE_LEFT;
    case ARRANGE_AFTER:
    case ARRANGE_AT_LAST:
        return SIDE_FAR_RIGHT;
    case ARRANGE_CENTRED:
    case ARRANGE_WIDEN:
        return s.stemSide == STEM_LEFT ? SIDE_LEFT : s.stemSide == STEM_RIGHT ? SIDE_FAR_RIGHT : SIDE_NONE;
    default:
        return SIDE_NONE;
    }
}

// With no units it returns before the reach is computed, leaving extent and reach at their
// defaults, so callers test units for emptiness first.
Column packColumn(ArrangeContext& c, int start, FamilyResult& result, int minimumForCompaction)
{
    PlacementRun& run = c.run;
    Column col;
    std::vector<PackUnit>& units = c.units;
    units.clear();
    for (int child : run.children(c.parent)) {
        const WDiagElement& b = run.box(child);
        if (isAssistant(b)) {
            result.assistants = true;
            continue;
        }
        PackUnit u;
        u.first = child;
        u.rect = b.m_bodyRect;
        u.tree = b.m_treeRect;
        units.push_back(u);
    }
    // Taken after the last push_back, since growth of the vector could leave an earlier span
    // dangling.
    col.units = units;
    col.subordinates = static_cast<int>(col.units.size());
    if (col.units.empty())
        return col;
    const unsigned align = effectiveAlign(c.style.childAlign, false);
    // Alignment takes two passes: the largest alignment value has to be known before any unit can
    // be shifted to match it.
    int maxB = INT_MIN;
    for (const PackUnit& u : col.units)
        maxB = std::max(maxB, alignValue(u.rect, u.tree, align, false));
    for (PackUnit& u : col.units)
        u.target.x = alignedStart(maxB, u.rect, u.tree, align, false);

    if (c.compaction && col.subordinates >= minimumForCompaction) {
        PackParams params;
        params.axis = ProfileAxis::Columns;
        params.start = start;
        params.gap = c.spacing.d3;
        params.clearance = c.spacing.d2;
        params.sideCode = columnSideCode(c.style);
        compactUnits(run, col.units, params);
    } else {
        int current = start;
        for (PackUnit& u : col.units) {
            // The target is the body's corner, so the band above the body is added to the running
            // position. With start 100, rect.top 10, tree height 50 and d3 20, the body goes to
            // 110 and the next tree starts at 170.
            u.target.y = current + std::max(u.rect.top, 0);
            current += u.tree.height() + c.spacing.d3;
        }
    }
    col.minX = INT_MAX;
    col.maxX = INT_MIN;
    for (const PackUnit& u : col.units) {
        WDiagElement& b = run.box(u.first);
        b.m_target = u.target;
        col.extent = unite(col.extent, placedAt(u.rect, u.target));
        // Subtracting rect.left turns the body's target back into the origin of the box's local
        // frame, from which the tree width is measured.
        const int frameX = u.target.x - u.rect.left;
        col.minX = std::min(col.minX, frameX);
        col.maxX = std::max(col.maxX, frameX + u.tree.width());
    }
    return col;
}

// The centre of the subordinate whose body centre lies nearest `centre` along the column (first
// one wins a tie).
int nearestCentreY(const Column& col, int centre)
{
    // Negative means no candidate yet. For centres 20, 60 and 200 and a column centre of 110 the
    // distances are 90, 50 and 90, so 60 is returned.
    long long best = -1;
    int y = centre;
    for (const PackUnit& u : col.units) {
        const int at = bodyCentre(placedAt(u.rect, u.target)).y;
        const long long d = std::llabs(static_cast<long long>(at) - centre);
        if (best < 0 || d < best) {
            best = d;
            y = at;
        }
    }
    return y;
}

} // namespace

FamilyResult arrangeColumn(ArrangeContext& c)
{
    PlacementRun& run = c.run;
    WDiagElement& p = c.box;
    FamilyResult result;
    Column col = packColumn(c, p.m_boxRect.bottom + c.spacing.d1, result, 1);
    const unsigned side = c.style.stemSide;
    // Reads m_bodyRect at the moment of the call, so it must run after the parent's last move to
    // give the final stem.
    const auto stemOf = [&] {
        return side == STEM_LEFT    ? p.m_bodyRect.left - c.spacing.d6
               : side == STEM_RIGHT ? p.m_bodyRect.right + c.spacing.d6
                                    : bodyCentre(p.m_bodyRect).x;
    };
    if (col.units.empty()) {
        // No column: the parent stays, and its assistants hang from its stem.
        result.stem = stemOf();
        return result;
    }
    const unsigned arrange = c.style.arrange;
    // The body height is passed on unchanged because the column has already been stacked below the
    // box.
    if (arrange == ARRANGE_WIDEN && p.m_bodyRect.width() < col.extent.width())
        applyBoxSize(p, {col.extent.width(), p.m_bodyRect.height()}, run.lpi());
    // Read after the possible widening, which rewrites the body rectangle.
    const int w = p.m_bodyRect.width();
    const int d4 = c.spacing.d4;
    const WPoint centre = bodyCentre(p.m_bodyRect);
    int x = bodyCentre(col.extent).x;
    bool stemFixed = false;
    int stem = 0;
    switch (arrange) {
    case ARRANGE_BEFORE:
    case ARRANGE_AFTER: {
        const int edge = arrange == ARRANGE_BEFORE ? col.minX - d4 : col.maxX + d4;
        // A side stem puts the body's near edge on the line, otherwise its centre. With minX 0, d4
        // 10 and w 80 the edge is -10: STEM_LEFT gives centre 30, STEM_RIGHT -50, any other side
        // -10.
        x = side == STEM_LEFT ? edge + w / 2 : side == STEM_RIGHT ? edge - w / 2 : edge;
        break;
    }
    case ARRANGE_AT_FIRST:
    case ARRANGE_AT_LAST: {
        const int at = arrange == ARRANGE_AT_FIRST ? col.minX - d4 : col.maxX + d4;
        const WPoint anchor = anchorPoint(p, c.style.parentAnchor, run.lpi());
        // Shifts the centre so that the anchor point lands on the stem line: an anchor 15 right of
        // the centre with the line at -10 gives x = -25.
        x = at - (anchor.x - centre.x);
        stem = at;
        stemFixed = true;
        break;
    }
    default:
        break;
    }
    setParentCentre(p, x, centre.y);
    if (!stemFixed)
        stem = stemOf();
    WRect link = p.m_boxRect;
    link.left = std::min(link.left, col.minX);
    link.right = std::max(link.right, col.maxX);
    link.bottom = std::max(link.bottom, col.extent.bottom);
    // A left stem takes extra room when the box starts less than twice d6 beyond the column's
    // right edge. With d6 8, line width 2, box left 100 and column right 90, the gap of 10 is
    // below 16 and the area grows by 9.
    if (side == STEM_LEFT && p.m_boxRect.left - col.extent.right < 2 * c.spacing.d6)
        link.left -= c.spacing.d6 + c.lineWidth / 2;
    else if (side == STEM_RIGHT)
        link.right += c.spacing.d6 + c.lineWidth;
    setLinkArea(p, link);
    result.stem = stem;
    return result;
}

// Here the stem is a y coordinate, the height of the parent's body centre, whereas arrangeColumn
// returns an x.
FamilyResult arrangeSideColumn(ArrangeContext& c)
{
    PlacementRun& run = c.run;
    WDiagElement& p = c.box;
    FamilyResult result;
    Column col = packColumn(c, 0, result, 2);
    if (col.units.empty()) {
        result.stem = bodyCentre(p.m_bodyRect).y;
        return result;
    }
    unsigned arrange = c.style.arrange;
    if (arrange == ARRANGE_WIDEN && p.m_bodyRect.height() < col.extent.height())
        applyBoxSize(p, {p.m_bodyRect.width(), col.extent.height()}, run.lpi());
    // With two subordinates the nearest one would pull the parent level with one of them; centring
    // keeps it at the middle of the column.
    if (arrange == ARRANGE_NEAREST && col.subordinates < 3)
        arrange = ARRANGE_CENTRED;
    // Taken after the resize, because a fixed-ratio box changes its width along with its height.
    const int w = p.m_bodyRect.width();
    // The gap d1 is kept from the sub-trees' reach, not from the bodies: with minX 0, d1 20 and w
    // 80, the centre of a right column's parent is -60.
    const int x = c.style.family == FAMILY_RIGHT_COLUMN ? col.minX - c.spacing.d1 - w / 2
                                                        : col.maxX + c.spacing.d1 + w / 2;
    const int columnCentre = bodyCentre(col.extent).y;
    int y = columnCentre;
    if (arrange == ARRANGE_NEAREST)
        y = nearestCentreY(col, columnCentre);
    else if (arrange == ARRANGE_AT_FIRST)
        y = bodyCentre(placedAt(col.units.front().rect, col.units.front().target)).y;
    setParentCentre(p, x, y);
    setLinkArea(p, unite(p.m_boxRect, col.extent));
    result.stem = bodyCentre(p.m_bodyRect).y;
    return result;
}
