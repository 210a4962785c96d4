/*
 * Packs the subordinates of one parent side by side, letting contours interlock instead of keeping
 * whole extents apart. compactUnits walks the units in order, holding the far contour of those
 * already placed in one accumulated profile and measuring each new unit's near contour against it.
 * Sub-tree contours come from the run's ProfileSource, those of leaf runs from runProfile. Each
 * unit is entered under its position in the span as owner, which is how a shift can be traced back
 * to the unit that caused it.
 */
#include "positioning/compaction.h"

#include "positioning/placement_run.h"

#include "model/wdiagelement.h"

#include <algorithm>

WRect extendedTopBox(const WRect& box, int sideCode, int offset)
{
    WRect r = box;
    switch (sideCode) {
    // Adding offset turns a sub-tree coordinate into one of the parent's frame, so -offset is the
    // parent's zero: with offset 40, a top of -40 lands on 0.
    case SIDE_UP:
        r.top = -offset;
        break;
    case SIDE_LEFT:
        r.left = -offset;
        break;
    case SIDE_FAR_RIGHT:
        r.right = SIDE_FAR_RIGHT_EDGE;
        break;
    default:
        break;
    }
    return r;
}

void runProfile(const PlacementRun& run, SpanBatch& batch, int lineWidth, int d6, int offset, int owner,
                int first, int count, Profile* far, Profile* near)
{
    const WRect& firstBox = run.box(first).m_boxRect;
    const WRect& lastBox = run.box(first + count - 1).m_boxRect;
    // The stem is added as a contour line too, so neighbours also keep clear of the strip left of
    // the boxes. count must be at least 1, and the leaves must have consecutive run indices.
    const WPoint top{firstBox.left - d6, firstBox.top};
    const WPoint bottom{firstBox.left - d6, (lastBox.bottom - lastBox.top) / 2 + lastBox.top};
    for (Profile* p : {far, near}) {
        if (!p)
            continue;
        p->reset(owner, offset);
        p->setLineWidth(lineWidth);
        p->gatherLine(batch, top, bottom);
        for (int k = 0; k < count; ++k)
            p->gatherBox(batch, run.box(first + k).m_boxRect);
        p->fill(batch);
        p->simplify();
    }
}

ContourView ProfileSource::subtreeContour(const PlacementRun& run, int sideCode, int offset, int owner,
                                          int index, Profile& room)
{
    // The side of room decides which contour is built; the other is passed as null and skipped.
    const bool far = room.side() == ProfileSide::Max;
    subtreeProfile(run, sideCode, offset, owner, index, far ? &room : nullptr, far ? nullptr : &room);
    return ContourView(room);
}

namespace {

bool rows(const PackParams& p)
{
    return p.axis == ProfileAxis::Rows;
}
int& packCoord(WPoint& pt, const PackParams& p)
{
    return rows(p) ? pt.x : pt.y;
}
int packStart(const WRect& r, const PackParams& p)
{
    return rows(p) ? r.left : r.top;
}
int alignStart(const WRect& r, const PackParams& p)
{
    return rows(p) ? r.top : r.left;
}

// The outermost non-empty value of a profile; the empty value when it holds nothing.
int outermost(const Profile& p)
{
    // Starting from the empty value lets the first real span replace it, whatever its sign.
    int v = p.emptyValue();
    for (const Span& s : p.spans())
        if (!p.isEmptyValue(s.value) && (p.isEmptyValue(v) || p.isBetter(s.value, v)))
            v = s.value;
    return v;
}
int outermost(const ContourView& view)
{
    const bool min = view.side() == ProfileSide::Min;
    int v = min ? PROFILE_LIMIT : -PROFILE_LIMIT;
    ContourView::Reader reader = view.reader();
    for (Span s; reader.next(s);)
        v = min ? std::min(v, s.value) : std::max(v, s.value);
    return v;
}

} // namespace

void compactUnits(PlacementRun& run, std::span<PackUnit> units, const PackParams& params)
{
    ProfileSource& source = run.profiles();
    PackRoom& room = run.packRoom(params.axis);
    Profile& acc = room.acc;
    Profile& far = room.far;
    Profile& near = room.near;
    SpanBatch& batch = room.batch;
    // The offset lies across the packing, so it depends only on the aligned coordinate already in
    // target, not on the one being computed here.
    const auto offsetOf = [&](const PackUnit& u) {
        return (rows(params) ? u.target.y : u.target.x) - alignStart(u.rect, params);
    };
    // The unit's contour on room's side: a leaf run's own, filled into room, or the sub-tree's.
    const auto contour = [&](const PackUnit& u, int owner, Profile& room) {
        if (!u.leafRun)
            return source.subtreeContour(run, params.sideCode, offsetOf(u), owner, u.first, room);
        const bool farSide = room.side() == ProfileSide::Max;
        runProfile(run, batch, params.runLineWidth, params.d6, offsetOf(u), owner, u.first, u.count,
                   farSide ? &room : nullptr, farSide ? nullptr : &room);
        return ContourView(room);
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        PackUnit& u = units[i];
        const int owner = static_cast<int>(i);
        if (i == 0) {
            // A lone unit (a column of one) leaves the accumulated contour to nobody.
            if (units.size() > 1) {
                // Filling acc resets it, which drops whatever an earlier packing on this axis left
                // there.
                if (u.leafRun)
                    runProfile(run, batch, params.runLineWidth, params.d6, offsetOf(u), owner, u.first,
                               u.count, &acc, nullptr);
                else
                    source.subtreeProfile(run, params.sideCode, offsetOf(u), owner, u.first, &acc, nullptr);
            }
            // The first unit's frame starts at params.start, and acc is kept relative to that
            // frame; later shifts are measured from it.
            packCoord(u.target, params) = params.start + packStart(u.rect, params);
            continue;
        }
        // The last unit's far contour would only go into an accumulated one nobody reads.
        const bool last = i + 1 == units.size();
        const ContourView fresh = contour(u, owner, near);
        int binding = -1;
        // Passing -1 names no particular unit; binding comes back as the owner that determines the
        // shift.
        int h = source.requiredShift(acc, binding, params.clearance, fresh);
        // If acc reaches out to 300 and the new contour begins at -20, h becomes 320. Naming the
        // previous unit as binding skips the spreading below.
        if (h == -PROFILE_LIMIT) {
            // Nothing of the new unit comes near the ones before (their contours share no stretch):
            // keep it clear of all of them, as packing by extents would.
            h = outermost(acc) - outermost(fresh);
            binding = owner - 1;
        }
        packCoord(u.target, params) = params.start + packStart(u.rect, params) + h + params.gap;
        if (binding != owner - 1) {
            // Spread the room the far binding unit leaves between the nearest one and this one.
            int nearest = owner - 1;
            const int h1 = source.requiredShift(acc, nearest, params.clearance, fresh);
            // Without a stretch shared with the nearest unit, h1 is no real distance and the slack
            // would be meaningless.
            if (h1 != -PROFILE_LIMIT) {
                const int slack = h - h1;
                int m = 1;
                // Collects the units just before the new one that can move together, stopping at
                // the first that needs more than h1 or at the binding unit, which stays put.
                for (int j = owner - 2; j > binding; --j) {
                    int restricted = j;
                    if (source.requiredShift(acc, restricted, params.clearance, fresh) > h1)
                        break;
                    ++m;
                }
                // With binding unit 0, new unit 3, h 100 and h1 40, the slack is 60. If m reaches
                // 2, step is 20, so unit 1 moves by 20 and unit 2 by 40. A remainder of the
                // division stays in front of the new unit.
                const int step = slack / (m + 1);
                for (int k = 0; k < m; ++k)
                    packCoord(units[i - static_cast<std::size_t>(m) + static_cast<std::size_t>(k)].target,
                              params) += (k + 1) * step;
            }
        }
        // The merge shift includes the gap, matching the target set above, so the next unit is
        // measured against where this one was placed.
        if (!last)
            source.mergeProfile(acc, h + params.gap, contour(u, owner, far));
    }
}
