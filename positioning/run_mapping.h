#pragma once
#include <cstdint>
#include <span>
#include <vector>

class PlacementRun;

// Which boxes of a placement run stood in an earlier run of the same chart, and which sub-trees are
// the earlier ones box for box, so that a later placement can keep what it placed for them.
struct RunMapping {
    std::vector<int> before;        // [i]: the index of run box i in the earlier run; -1 for none
    std::vector<std::uint8_t> same; // [i]: box i's sub-tree holds the earlier one's boxes in its
                                    // order and shape (levels may all differ by the same amount)
};

// Maps the boxes of `now` to those of `before` by node and box identity. The boxes of `before` are
// compared by address only (they may be gone); `beforeLevels` are their levels. A box marked new is
// never mapped: it may have taken a freed box's address.
//
// Two cursors walk the runs in pre-order, since an edit changes the order only around itself: where
// they disagree, a box of `now` not in `before` shows as the earlier one reappearing a few boxes
// later (an insertion), boxes of `before` gone from the view as a few boxes or sub-trees skipped
// (a deletion, a collapse); only a box found neither way (a move) looks `before` up in an index
// built on first need.
RunMapping MapRun(const PlacementRun& before, std::span<const std::uint16_t> beforeLevels,
                  const PlacementRun& now);
