#include "positioning/subtree_profiles.h"

#include "positioning/arrangement.h"
#include "positioning/placement_run.h"
#include "positioning/run_mapping.h"

#include "model/wdiagelement.h"

#include <cassert>
#include <cstdint>
#include <utility>

namespace {

ProfileAxis axisOf(std::size_t a)
{
    return a == 0 ? ProfileAxis::Rows : ProfileAxis::Columns;
}

std::size_t axisIndex(ProfileAxis axis)
{
    return axis == ProfileAxis::Rows ? 0 : 1;
}

std::size_t sideIndex(ProfileSide side)
{
    return side == ProfileSide::Min ? 0 : 1;
}

// Bits of SubtreeProfiles::m_need, by side index.
constexpr std::uint8_t NEED_MIN = 1;
constexpr std::uint8_t NEED_MAX = 2;

std::uint8_t sideBit(std::size_t side)
{
    return side == 0 ? NEED_MIN : NEED_MAX;
}

} // namespace

void SubtreeProfiles::begin(const PlacementRun& run)
{
    for (std::size_t a = 0; a < 2; ++a) {
        // Contours kept from the run before give their storage.
        for (std::size_t i = 0; i < m_contours[a].size(); ++i)
            release(a, i);
        m_contours[a].clear();
        MakeRoomForBoxes(m_contours[a], run.boxes().size());
        m_contours[a].resize(run.boxes().size());
    }
    m_built = {};
    computeNeeds(run);
}

void SubtreeProfiles::remap(const RunMapping& mapping)
{
    // The contours of boxes gone give their storage first.
    const auto first = static_cast<std::size_t>(mapping.head);
    const auto end = static_cast<std::size_t>(mapping.tail + mapping.shift);
    std::vector<std::uint8_t> taken(end - first, 0);
    for (const int b : mapping.between)
        if (b >= 0)
            taken[static_cast<std::size_t>(b) - first] = 1;
    for (std::size_t a = 0; a < 2; ++a) {
        for (std::size_t k = first; k < end; ++k)
            if (!taken[k - first])
                release(a, k);
        RemapValues(m_contours[a], mapping, [] { return static_cast<Contour*>(nullptr); });
        RemapValues(m_need[a], mapping, [] { return static_cast<std::uint8_t>(NEED_MIN | NEED_MAX); });
    }
}

void SubtreeProfiles::release(std::size_t axis, std::size_t i)
{
    if (Contour*& c = m_contours[axis][i]) {
        m_spare[axis].push_back(c);
        c = nullptr;
        --m_live[axis];
    }
}

void SubtreeProfiles::computeNeeds(const PlacementRun& run)
{
    for (std::size_t a = 0; a < 2; ++a) {
        MakeRoomForBoxes(m_need[a], run.boxes().size());
        m_need[a].assign(run.boxes().size(), 0);
    }
    // Pre-order: a box's needs are complete before its subordinates inherit them. A top-level box's
    // contours are read by nobody (the top-level trees stand side by side by their extents).
    for (std::size_t i = 0; i < run.boxes().size(); ++i)
        handNeedsDown(run, static_cast<int>(i));
}

void SubtreeProfiles::handNeedsDown(const PlacementRun& run, int index)
{
    const std::span<const int> kids = run.children(index);
    const auto i = static_cast<std::size_t>(index);
    for (int child : kids)
        for (std::size_t a = 0; a < 2; ++a)
            m_need[a][static_cast<std::size_t>(child)] = m_need[a][i];
    const int axis = run.at(index).compactAxis;
    if (axis < 0)
        return;
    // Packing reads the first unit's far (Max) contour only, the last unit's near (Min) one only
    // and both of every unit in between; assistants are no units. Members of a leaf run have no
    // subordinates, so no contour of theirs is ever built.
    int first = -1;
    int last = -1;
    for (int child : kids) {
        if (isAssistant(run.box(child)))
            continue;
        if (first < 0)
            first = child;
        last = child;
    }
    std::vector<std::uint8_t>& need = m_need[static_cast<std::size_t>(axis)];
    for (int child : kids) {
        if (isAssistant(run.box(child)))
            continue;
        const std::uint8_t read = child == first ? NEED_MAX : child == last ? NEED_MIN : NEED_MIN | NEED_MAX;
        need[static_cast<std::size_t>(child)] |= read;
    }
}

void SubtreeProfiles::resumeBelow(const PlacementRun& run, std::span<const int> parents,
                                  const std::vector<std::uint8_t>& rearranged, std::vector<int>& grown)
{
    assert(m_keep && m_need[0].size() == run.boxes().size() && "resumed over the kept index");
    m_built = {};
    // Nobody reads a top-level box's contours (one may have been a subordinate).
    for (int root : run.roots()) {
        for (std::size_t a = 0; a < 2; ++a) {
            m_need[a][static_cast<std::size_t>(root)] = 0;
            release(a, static_cast<std::size_t>(root));
        }
    }
    // Pre-order, so that a parent's needs are final before its subordinates take theirs. A box left
    // as it was whose needs changed hands the change down its own sub-tree, in which nothing is
    // arranged again.
    std::vector<int> changed;
    std::vector<std::uint8_t> before; // the subordinates' needs before, two a subordinate
    const auto handDown = [&](int p) {
        const std::span<const int> kids = run.children(p);
        before.clear();
        for (int child : kids)
            for (std::size_t a = 0; a < 2; ++a)
                before.push_back(m_need[a][static_cast<std::size_t>(child)]);
        handNeedsDown(run, p);
        for (std::size_t k = 0; k < kids.size(); ++k) {
            const auto c = static_cast<std::size_t>(kids[k]);
            const bool parent = run.at(kids[k]).childCount > 0;
            bool grew = false;
            bool differs = false;
            for (std::size_t a = 0; a < 2; ++a) {
                const std::uint8_t was = before[k * 2 + a];
                grew = grew || (m_need[a][c] & ~was) != 0;
                differs = differs || m_need[a][c] != was;
                // A box without subordinates (now) has no contour: packing takes its box alone.
                if (!m_need[a][c] || !parent)
                    release(a, c);
            }
            if (grew && parent && !rearranged[c])
                grown.push_back(kids[k]);
            if (differs && parent && !rearranged[c])
                changed.push_back(kids[k]);
        }
    };
    for (int p : parents) {
        handDown(p);
        while (!changed.empty()) {
            const int c = changed.back();
            changed.pop_back();
            handDown(c);
        }
    }
}

void SubtreeProfiles::arranged(const PlacementRun& run, int index)
{
    const auto i = static_cast<std::size_t>(index);
    bool linesDone = false;
    ConnectionLines& lines = run.lines();
    for (std::size_t a = 0; a < 2; ++a) {
        const std::uint8_t need = m_need[a][i];
        if (!need) {
            release(a, i);
            continue;
        }
        if (!linesDone) {
            connectionSegments(*run.at(index).node, run.childNodes(index), run.lpi(), lines);
            linesDone = true;
        }
        // A contour kept from the run before gives its storage.
        Contour* c = std::exchange(m_contours[a][i], nullptr);
        if (c)
            --m_live[a];
        if (!c && m_spare[a].empty()) {
            c = m_made[a].emplace_back(std::make_unique<Contour>(axisOf(a))).get();
        } else if (!c) {
            c = m_spare[a].back();
            m_spare[a].pop_back();
        }
        // The lines entered whole and the boxes first: most lines split in quarters (a bus across
        // the axis, drops along it) lie under one of them and are left out. The whole lines mostly
        // start before the boxes (a parent's stem above its row), so gathered first they leave the
        // fill less to sort.
        const auto gatherLevel = [&](auto& into, auto& batch) {
            const bool drawn = lines.pen.style != PenStyle::None;
            if (drawn) {
                into.setLineWidth(lines.pen.width);
                for (const LineSegment& seg : lines.segments)
                    if (into.entersWhole(seg.from, seg.to))
                        into.gatherLine(batch, seg.from, seg.to);
            }
            for (int child : run.children(index))
                into.gatherBox(batch, run.box(child).m_boxRect);
            if (drawn) {
                for (const LineSegment& seg : lines.segments)
                    if (!into.entersWhole(seg.from, seg.to))
                        into.gatherLine(batch, seg.from, seg.to, 0);
            }
            into.fill(batch);
        };
        // A side nobody reads keeps whatever it held; the needs guarantee it is never read.
        for (Profile& p : c->sides) {
            const std::size_t side = sideIndex(p.side());
            if (need & sideBit(side)) {
                ++m_built[a][side];
                p.reset(0, 0);
            }
        }
        if (need == (NEED_MIN | NEED_MAX)) {
            ProfilePair both(c->sides[0], c->sides[1]);
            gatherLevel(both, m_pairBatch);
        } else {
            for (Profile& p : c->sides)
                if (need & sideBit(sideIndex(p.side())))
                    gatherLevel(p, m_batch);
        }
        for (Profile& p : c->sides) {
            const std::size_t side = sideIndex(p.side());
            if (!(need & sideBit(side)))
                continue;
            // Then the subordinates' contours, moved by how far each box has moved since they were
            // built: their sorted lists are merged with the filled ones as they stand.
            m_parts.clear();
            for (int child : run.children(index)) {
                if (const Contour* cc = m_contours[a][static_cast<std::size_t>(child)]) {
                    // A subordinate needs every side its parent needs.
                    assert(m_need[a][static_cast<std::size_t>(child)] & sideBit(side));
                    const auto [along, across] = cc->moved(run.box(child).m_boxRect, a);
                    m_parts.push_back({&cc->sides[side], along, across, true});
                }
            }
            p.mergeContours(m_parts, m_room);
        }
        c->origin = run.box(index).m_boxRect.topLeft();
        m_contours[a][i] = c;
        ++m_live[a];
    }
    // The subordinates' contours have served their parent's packing and its own contour.
    if (m_keep)
        return;
    for (int child : run.children(index))
        for (std::size_t a = 0; a < 2; ++a)
            release(a, static_cast<std::size_t>(child));
}

void SubtreeProfiles::subtreeProfile(const PlacementRun& run, int sideCode, int offset, int owner, int index,
                                     Profile* far, Profile* near)
{
    const WDiagElement& b = run.box(index);
    for (Profile* p : {far, near}) {
        if (!p)
            continue;
        p->reset(owner, offset);
        // The contour is one owner's, as fill left it: taken over moved, together with the box.
        const std::size_t a = axisIndex(p->axis());
        const WRect top = extendedTopBox(b.m_boxRect, sideCode, offset);
        if (const Contour* c = m_contours[a][static_cast<std::size_t>(index)]) {
            const auto [along, across] = c->moved(b.m_boxRect, a);
            const std::size_t side = sideIndex(p->side());
            assert(m_need[a][static_cast<std::size_t>(index)] & sideBit(side));
            p->assignWithBox(c->sides[side], along + offset, across, top, true);
        } else {
            p->addBox(top);
        }
        p->simplify();
    }
}

ContourView SubtreeProfiles::subtreeContour(const PlacementRun& run, int sideCode, int offset, int owner,
                                            int index, Profile& room)
{
    const WDiagElement& b = run.box(index);
    const std::size_t a = axisIndex(room.axis());
    const Contour* c = m_contours[a][static_cast<std::size_t>(index)];
    // The top box's span as addBox enters it at the offset.
    const WRect top = extendedTopBox(b.m_boxRect, sideCode, offset);
    const bool max = room.side() == ProfileSide::Max;
    std::int64_t s = a == 0 ? top.top : top.left;
    std::int64_t e = a == 0 ? top.bottom : top.right;
    const int value = a == 0 ? (max ? top.right : top.left) : (max ? top.bottom : top.top);
    s += offset;
    e += offset;
    if (s > e)
        std::swap(s, e);
    if (s > -PROFILE_LIMIT && e < PROFILE_LIMIT) {
        const Span front{int(s), int(e), value, owner};
        std::optional<ContourView> view;
        if (c) {
            const auto [along, across] = c->moved(b.m_boxRect, a);
            assert(m_need[a][static_cast<std::size_t>(index)] & sideBit(sideIndex(room.side())));
            const Profile& kept = c->sides[sideIndex(room.side())];
            view = ContourView::make(room.side(), &kept, along + offset, across, front, owner, true);
        } else {
            view = ContourView::make(room.side(), nullptr, 0, 0, front, owner);
        }
        if (view)
            return *view;
    }
    return ProfileSource::subtreeContour(run, sideCode, offset, owner, index, room);
}

std::size_t SubtreeProfiles::contoursBuilt(ProfileAxis axis, ProfileSide side) const
{
    return m_built[axisIndex(axis)][sideIndex(side)];
}

int SubtreeProfiles::requiredShift(const Profile& acc, int& owner, int clearance, const ContourView& fresh)
{
    return ::requiredShift(acc, owner, clearance, fresh, m_window);
}

void SubtreeProfiles::mergeProfile(Profile& acc, int shift, const ContourView& fresh)
{
    if (mergeInPlace(acc, shift, fresh, m_merged))
        return;
    if (const Profile* whole = fresh.profile()) {
        ::mergeProfile(acc, shift, *whole);
        return;
    }
    Profile entered(fresh.side(), acc.axis());
    fresh.materialize(entered);
    ::mergeProfile(acc, shift, entered);
}
