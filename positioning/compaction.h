#pragma once
#include "positioning/profile.h"

#include "model/geometry.h"

#include <span>

class PlacementRun;

// Side codes of subtreeProfile: how the sub-tree's own top box is extended before it is entered, to
// keep neighbours out of the room of its drop and of the parent's bus.
inline constexpr int SIDE_NONE = 0;      // no extension
inline constexpr int SIDE_UP = 1;        // rows: its top reaches y = 0 of the parent's frame
inline constexpr int SIDE_LEFT = 2;      // its left reaches x = 0 of the parent's frame
inline constexpr int SIDE_FAR_RIGHT = 3; // its right reaches SIDE_FAR_RIGHT_EDGE
inline constexpr int SIDE_FAR_RIGHT_EDGE = 1 << 29;

// Where compaction takes the contours of sub-trees from, and how it compares and merges them. The
// engine's own source builds each sub-tree's contour once from its subordinates' contours; tests
// substitute a source that walks every box and compares every pair of spans, and compare charts.
class ProfileSource {
public:
    virtual ~ProfileSource() = default;

    // Called once the run is indexed and compactAxis is set for every box, before placement.
    virtual void begin(const PlacementRun& run) = 0;
    // Called after box `index` is arranged (its sub-tree at (0, 0) in its frame).
    virtual void arranged(const PlacementRun& run, int index) = 0;
    // Resets far (a Max profile) and near (a Min profile), either may be null, with owner and
    // offset, fills them with the boxes and connection lines of index's visible sub-tree as they
    // stand, its own box extended by sideCode, and simplifies them. index is not a leaf run. Boxes
    // below index's subordinates may still wait for moves: a source reading them settles first
    // (PlacementRun::settleSubtree).
    virtual void subtreeProfile(const PlacementRun& run, int sideCode, int offset, int owner, int index,
                                Profile* far, Profile* near) = 0;
    // The one contour of index's sub-tree that room's side names, as subtreeProfile gives it: read
    // in place where the source can, else filled into room (which the view then reads).
    virtual ContourView subtreeContour(const PlacementRun& run, int sideCode, int offset, int owner,
                                       int index, Profile& room);
    virtual int requiredShift(const Profile& acc, int& owner, int clearance, const ContourView& fresh) = 0;
    virtual void mergeProfile(Profile& acc, int shift, const ContourView& fresh) = 0;
};

// The box of `index` as subtreeProfile enters it for side code sideCode at `offset`.
WRect extendedTopBox(const WRect& box, int sideCode, int offset);

// A unit of packing: one subordinate, or in a row with leaf columns a run of consecutive leaves.
struct PackUnit {
    int first = 0;        // run index of the subordinate (the run's first leaf)
    int count = 1;        // subordinates in the unit (the leaves of a run)
    bool leafRun = false; // a run of leaves (entered by the run's own contour)
    WRect rect;           // the body, or the union of the run's bodies, in the unit's frame
    WRect tree;           // the sub-tree extent in the unit's frame
    WPoint target;        // where rect's top-left goes in the parent's frame
};

struct PackParams {
    ProfileAxis axis = ProfileAxis::Rows; // rows pack along x, columns along y
    int start = 0;                        // the pack coordinate of the first unit's frame
    int gap = 0;                          // along the packing: D2 for rows, D3 for columns
    int clearance = 0;                    // across it: D3 for rows, D2 for columns
    int sideCode = SIDE_UP;
    int runLineWidth = 0; // leaf runs: the parent's line width in logical units (0 for none)
    int d6 = 0;           // leaf runs: the distance of their stem
};

// Sub-tree compaction. Every unit's target must hold its aligned coordinate across the packing (y
// for rows, x for columns); sets the coordinate along it so that each unit stands as close to the
// ones before as their contours allow, spreading the slack a far binding neighbour leaves among the
// units in between. The children of a leaf run are run.children-consecutive from unit.first.
void compactUnits(PlacementRun& run, std::span<PackUnit> units, const PackParams& params);

// The contour of a run of `count` consecutive leaves starting at run index `first`: their boxes and
// their stem at box left - d6 from the first's top down to the middle of the last's box. batch is
// scratch storage.
void runProfile(const PlacementRun& run, SpanBatch& batch, int lineWidth, int d6, int offset, int owner,
                int first, int count, Profile* far, Profile* near);
