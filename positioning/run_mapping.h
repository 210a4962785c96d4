#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

class PlacementRun;

// Which boxes of a placement run stood in an earlier run of the same chart, and which sub-trees are
// the earlier ones box for box, so that a later placement can keep what it placed for them.
struct RunMapping {
    // Boxes [0, head) are the earlier run's [0, head), boxes [tail, count) its [tail + shift, ...):
    // the parts before and after the edit. Boxes between them map to earlier ones between them.
    int head = 0;
    int tail = 0;
    int shift = 0;            // the earlier run's count less this one's
    std::vector<int> between; // [i - head], head <= i < tail: the index of box i in the earlier run;
                              // -1 for none (or for a box moved a short way, taken for an insertion)
    std::vector<int> changed; // ascending: the boxes whose sub-trees do not hold the earlier ones'
                              // boxes in their order and shape (levels may all differ by the same
                              // amount), those of none included

    // The index of run box i in the earlier run; -1 for none.
    int before(int i) const
    {
        return i < head ? i : i >= tail ? i + shift : between[static_cast<std::size_t>(i - head)];
    }
};

// Rearranges `values`, one for each box of the earlier run in its order, into one for each box of
// the later one as `m` maps them; a box of none takes make(). Moves only the values between the
// parts before and after the edit (those of earlier boxes not mapped there are dropped) and shifts
// the part after.
template <typename T, typename Make>
void RemapValues(std::vector<T>& values, const RunMapping& m, Make make)
{
    const auto head = static_cast<std::ptrdiff_t>(m.head);
    const auto tail = static_cast<std::ptrdiff_t>(m.tail);
    std::vector<T> middle;
    middle.reserve(static_cast<std::size_t>(tail - head));
    for (const int b : m.between) {
        assert((b < 0 || (b >= m.head && b < m.tail + m.shift)) && "the boxes between map between");
        middle.push_back(b >= 0 ? std::move(values[static_cast<std::size_t>(b)]) : make());
    }
    // The values between take the place of the earlier ones there, so that the part after the edit
    // moves (or the storage grows) once.
    const auto replaced = tail + m.shift - head;
    const auto kept = std::min(replaced, tail - head);
    std::move(middle.begin(), middle.begin() + kept, values.begin() + head);
    if (replaced > kept)
        values.erase(values.begin() + head + kept, values.begin() + head + replaced);
    else
        values.insert(values.begin() + head + kept, std::make_move_iterator(middle.begin() + kept),
                      std::make_move_iterator(middle.end()));
}

// Maps the boxes of `now` to those of `before` by node and box identity. The boxes of `before` are
// compared by address only (they may be gone), at the levels they had when indexed. A box marked new
// is never mapped: it may have taken a freed box's address.
//
// Two cursors walk the runs in pre-order, since an edit changes the order only around itself: where
// they disagree, a box of `now` not in `before` shows as the earlier one reappearing a few boxes
// later (an insertion), boxes of `before` gone from the view as a few boxes or sub-trees skipped
// (a deletion, a collapse); only a box found neither way (a move) looks `before` up in an index
// built on first need.
RunMapping MapRun(const PlacementRun& before, const PlacementRun& now);
