#pragma once
#include "positioning/compaction.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

struct RunMapping;

// The engine's profile source. Each sub-tree's contour (without its own top box, which depends on
// the side code) is built once, right after the sub-tree is arranged, from its connection lines,
// its subordinates' boxes and their contours moved by how far each has moved since; a subordinate's
// contour is released as soon as its parent's is built. Only the axes and sides that a packing of
// its parent reads, or that its parent's own contour needs, are built. Because every span of one fill carries
// the same owner, the spans come out as a walk over every box would give them; each fill gathers its spans
// and enters them in one sweep.
//
// Kept (keepContours), every contour stays after its parent's is built, so that a later run over the
// same index (resumeBelow) rebuilds only the contours of the sub-trees it arranges again.
class SubtreeProfiles final : public ProfileSource {
public:
    // From now on contours are kept past their parents' packing, for resume.
    void keepContours() { m_keep = true; }
    // Begins a run over the kept index (or one remapped to it) when only the boxes `rearranged` flags
    // are arranged again: their pre-order list `parents` hand their needs down (and a box left as it
    // was whose needs changed, its own); appends to `grown` every box left as it was that must build
    // a side it did not build before (it must be arranged again). compactAxis must be set for
    // `parents`; the contours of boxes no side of which is read any more are released.
    void resumeBelow(const PlacementRun& run, std::span<const int> parents,
                     const std::vector<std::uint8_t>& rearranged, std::vector<int>& grown);
    // Kept, before resumeBelow over a new index mapped to the last run's: contours and needs move
    // along, the others' contours are released. A box of none counts as having built every side, as
    // it is arranged again anyway.
    void remap(const RunMapping& mapping);

    void begin(const PlacementRun& run) override;
    void arranged(const PlacementRun& run, int index) override;
    void subtreeProfile(const PlacementRun& run, int sideCode, int offset, int owner, int index, Profile* far,
                        Profile* near) override;
    // Reads the kept contour in place, moved, with the top box in front, where that form stands.
    ContourView subtreeContour(const PlacementRun& run, int sideCode, int offset, int owner, int index,
                               Profile& room) override;
    int requiredShift(const Profile& acc, int& owner, int clearance, const ContourView& fresh) override;
    void mergeProfile(Profile& acc, int shift, const ContourView& fresh) override;

    // How many sub-tree contours of that axis and side were built since begin.
    std::size_t contoursBuilt(ProfileAxis axis, ProfileSide side) const;

private:
    // A sub-tree's contours on one axis: [0] Min, [1] Max, and where its box stood when they were
    // built.
    struct Contour {
        explicit Contour(ProfileAxis axis)
            : sides{Profile(ProfileSide::Min, axis), Profile(ProfileSide::Max, axis)}
        {
        }
        std::array<Profile, 2> sides;
        WPoint origin;

        // How far a box standing at `box` has moved since: along and across the axis of index a.
        std::pair<int, int> moved(const WRect& box, std::size_t a) const
        {
            const int dx = box.left - origin.x;
            const int dy = box.top - origin.y;
            return a == 0 ? std::pair{dy, dx} : std::pair{dx, dy};
        }
    };

    // m_need[axis][i]: which sides of i's contour along axis are read (bit 1 Min, bit 2 Max), by
    // its parent's packing or to build its parent's contour; 0 builds nothing.
    void computeNeeds(const PlacementRun& run);
    // Sets the needs of index's subordinates from its own and from its packing.
    void handNeedsDown(const PlacementRun& run, int index);
    void release(std::size_t axis, std::size_t i);

    bool m_keep = false;
    std::array<std::vector<std::uint8_t>, 2> m_need;
    std::array<std::array<std::size_t, 2>, 2> m_built{};         // [axis][side] contours built since begin
    std::array<std::vector<std::unique_ptr<Contour>>, 2> m_made; // every contour made, by axis
    std::array<std::vector<Contour*>, 2> m_contours;             // [axis][i]: box i's, or null
    std::array<std::vector<Contour*>, 2> m_spare;                // released, storage kept
    std::array<std::size_t, 2> m_live{};                         // contours held in m_contours
    SpanBatch m_batch;
    SpanPairBatch m_pairBatch;         // both sides of an axis gathered together
    std::vector<MovedContour> m_parts; // the subordinates' contours of one build
    ContourRoom m_room;
    std::vector<std::size_t> m_window; // requiredShift's working room
    std::vector<Span> m_merged;        // mergeProfile's working room
};
