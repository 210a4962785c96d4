#include "positioning/arrangement.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Stacks the run of `count` leaves from run index `first` into a column beside its stem and
// returns it as one unit.
PackUnit stackLeafRun(ArrangeContext& c, int first, int count)
{
    PlacementRun& run = c.run;
    const int s = c.spacing.d6 + c.lineWidth / 2;
    int down = 0;
    WRect bodies;
    WRect trees;
    for (int k = 0; k < count; ++k) {
        WDiagElement& leaf = run.box(first + k);
        run.moveSubtree(first + k, s, down);
        if (k == 0 && s != 0) {
            leaf.m_treeRect.left = 0;
            leaf.m_treeRect.top = 0;
        }
        down += leaf.m_boxRect.height() + c.spacing.d3;
        bodies = unite(bodies, leaf.m_bodyRect);
        trees = unite(trees, leaf.m_treeRect);
    }
    run.box(first).m_treeRect = trees;
    PackUnit u;
    u.first = first;
    u.count = count;
    u.leafRun = true;
    u.rect = bodies;
    u.tree = trees;
    return u;
}

// The units of the row in order, in c.units: each non-assistant subordinate, and with leafColumns
// each run of leaves stacked beside its stem. Counts the subordinates in them; notes any assistant.
std::span<PackUnit> rowUnits(ArrangeContext& c, bool leafColumns, FamilyResult& result, int& subordinates)
{
    PlacementRun& run = c.run;
    const std::span<const int> kids = run.children(c.parent);
    std::vector<PackUnit>& units = c.units;
    units.clear();
    subordinates = 0;
    for (std::size_t k = 0; k < kids.size(); ++k) {
        WDiagElement& b = run.box(kids[k]);
        if (isAssistant(b)) {
            result.assistants = true;
            continue;
        }
        if (leafColumns && (b.m_placeFlags & PF_LEAF)) {
            std::size_t n = 1;
            while (k + n < kids.size() && (run.box(kids[k + n]).m_placeFlags & PF_LEAF))
                ++n;
            units.push_back(stackLeafRun(c, kids[k], static_cast<int>(n)));
            subordinates += static_cast<int>(n);
            k += n - 1;
            continue;
        }
        PackUnit u;
        u.first = kids[k];
        u.rect = b.m_bodyRect;
        u.tree = b.m_treeRect;
        units.push_back(u);
        ++subordinates;
    }
    return units;
}

// Every unit's y target from the alignment line, D1 below the parent's box and the largest
// alignment value.
void alignRow(const ArrangeContext& c, std::span<PackUnit> units)
{
    int maxB = INT_MIN;
    for (const PackUnit& u : units)
        maxB =
            std::max(maxB, alignValue(u.rect, u.tree, effectiveAlign(c.style.childAlign, u.leafRun), true));
    const int y0 = c.box.m_boxRect.bottom + maxB + c.spacing.d1;
    for (PackUnit& u : units)
        u.target.y = alignedStart(y0, u.rect, u.tree, effectiveAlign(c.style.childAlign, u.leafRun), true);
}

// Every unit's x target: compacted by their contours, or side by side by their extents.
void packRow(ArrangeContext& c, std::span<PackUnit> units, int subordinates)
{
    PlacementRun& run = c.run;
    if (c.compaction && subordinates >= 2) {
        PackParams params;
        params.axis = ProfileAxis::Rows;
        params.gap = c.spacing.d2;
        params.clearance = c.spacing.d3;
        params.sideCode = SIDE_UP;
        const WLayout* lines = lineLayout(*run.at(c.parent).node);
        params.runLineWidth = lines ? widthToLogical(lines->m_lineWidth, run.lpi()) : 0;
        params.d6 = c.spacing.d6;
        compactUnits(run, units, params);
        return;
    }
    int x = 0;
    for (PackUnit& u : units) {
        u.target.x = x + std::max(u.rect.left, 0);
        x += u.tree.width() + c.spacing.d2;
    }
}

// Hands each unit's target to its subordinates (every leaf of a run moves alike) and returns the
// union of the units' bodies at their targets.
WRect setTargets(PlacementRun& run, std::span<const PackUnit> units)
{
    WRect extent;
    for (const PackUnit& u : units) {
        extent = unite(extent, placedAt(u.rect, u.target));
        const int dx = u.target.x - u.rect.left;
        const int dy = u.target.y - u.rect.top;
        for (int k = 0; k < u.count; ++k) {
            WDiagElement& b = run.box(u.first + k);
            b.m_target = {b.m_bodyRect.left + dx, b.m_bodyRect.top + dy};
        }
    }
    return extent;
}

// The parent's centre x over the row `extent`, by its arrangement.
int parentCentreX(const ArrangeContext& c, std::span<const PackUnit> units, const WRect& extent,
                  unsigned arrange)
{
    const PlacementRun& run = c.run;
    const auto targetCentre = [&](int index) {
        const WDiagElement& b = run.box(index);
        return bodyCentre(placedAt(b.m_bodyRect, b.m_target)).x;
    };
    const int rowCentre = bodyCentre(extent).x;
    switch (arrange) {
    case ARRANGE_NEAREST: {
        // A leaf column is measured at its stem; the first of equally near units wins.
        int x = rowCentre;
        long long bestDistance = -1;
        for (const PackUnit& u : units) {
            const int at = u.leafRun ? u.target.x - c.spacing.d6 : targetCentre(u.first);
            const long long d = std::llabs(static_cast<long long>(at) - rowCentre);
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                x = at;
            }
        }
        return x;
    }
    case ARRANGE_BEFORE:
        return extent.left - c.spacing.d4;
    case ARRANGE_AT_FIRST:
        return targetCentre(units.front().first);
    case ARRANGE_AFTER:
        return extent.right + c.spacing.d4;
    case ARRANGE_AT_LAST:
        return targetCentre(units.back().first + units.back().count - 1);
    default:
        return rowCentre;
    }
}

} // namespace

FamilyResult arrangeRow(ArrangeContext& c, bool leafColumns)
{
    FamilyResult result;
    int subordinates = 0;
    const std::span<PackUnit> units = rowUnits(c, leafColumns, result, subordinates);
    WDiagElement& p = c.box;
    if (units.empty()) {
        // No row: the parent stays, and its assistants hang from its centre.
        result.stem = bodyCentre(p.m_bodyRect).x;
        return result;
    }
    alignRow(c, units);
    packRow(c, units, subordinates);
    const WRect extent = setTargets(c.run, units);

    unsigned arrange = c.style.arrange;
    if (arrange == ARRANGE_WIDEN && p.m_bodyRect.width() < extent.width())
        applyBoxSize(p, {extent.width(), p.m_bodyRect.height()}, c.run.lpi());
    if (arrange == ARRANGE_NEAREST && subordinates < 3)
        arrange = ARRANGE_CENTRED;
    setParentCentre(p, parentCentreX(c, units, extent, arrange), bodyCentre(p.m_bodyRect).y);

    WRect link = unite(p.m_boxRect, extent);
    if (leafColumns && units.front().leafRun)
        link.left = 0;
    setLinkArea(p, link);
    result.stem = bodyCentre(p.m_bodyRect).x;
    return result;
}
