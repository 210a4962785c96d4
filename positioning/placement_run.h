#pragma once
#include "positioning/box_sizing.h"
#include "positioning/connection_segments.h"
#include "positioning/profile.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class ProfileSource;
class WDiagElement;
class WObNTree;
struct WTreeNode;

// Makes room in `v` for one value for each of n boxes of a run, and an eighth more where it must
// grow, so that the values kept for a run (remapped as edits add boxes) keep their storage over a
// few insertions; where it grows, the values held are dropped rather than copied.
template <typename T>
void MakeRoomForBoxes(std::vector<T>& v, std::size_t n)
{
    if (v.capacity() < n) {
        v.clear();
        v.reserve(n + n / 8);
    }
}

// One visible box of the chart in pre-order, with the tree relations placement needs as indices
// into PlacementRun::boxes, so no walk ever searches the list.
struct PlacedBox {
    WTreeNode* node = nullptr;
    WDiagElement* box = nullptr;
    int parent = -1;              // -1 for a top-level box of the view
    int end = 0;                  // one past the last index of its sub-tree
    int firstChild = 0;           // into PlacementRun's child lists (in the order the boxes close)
    int childCount = 0;           // visible subordinates, assistants included
    int position = 0;             // among its parent's subordinates (or the top-level boxes)
    std::uint16_t level = 0;      // the node's level when indexed
    std::int8_t compactAxis = -1; // set by placement: 0 its row, 1 its column is compacted (two or
                                  // more units), -1 no compaction profiles are needed
};

// Working room of one packing along an axis: the accumulated contour, the far and near contours of
// the unit being placed and the fill batch, kept from packing to packing for their storage.
struct PackRoom {
    explicit PackRoom(ProfileAxis axis)
        : acc(ProfileSide::Max, axis), far(ProfileSide::Max, axis), near(ProfileSide::Min, axis)
    {
    }
    Profile acc;
    Profile far;
    Profile near;
    SpanBatch batch;
};

// The state of one placement pass: the visible boxes with their relations, the scale and the
// measuring context, and where compaction takes its profiles from. Built once per recalculation.
class PlacementRun {
public:
    // Indexes the visible nodes of the tree's view; in the storage of `last`, a settled run whose
    // boxes stay as they were, when given.
    PlacementRun(WObNTree& tree, const SizingContext& sizing, ProfileSource& profiles,
                 PlacementRun* last = nullptr);

    // Takes the measuring context of a later placement of the same view, which keeps this index.
    void resume(const SizingContext& sizing) { m_sizing = sizing; }

    int lpi() const { return m_sizing.lpi; }
    const SizingContext& sizing() const { return m_sizing; }
    ProfileSource& profiles() const { return m_profiles; }
    WObNTree& tree() const { return m_tree; }

    std::vector<PlacedBox>& boxes() { return m_boxes; }
    const std::vector<PlacedBox>& boxes() const { return m_boxes; }
    WDiagElement& box(int i) const { return *m_boxes[static_cast<std::size_t>(i)].box; }
    const PlacedBox& at(int i) const { return m_boxes[static_cast<std::size_t>(i)]; }
    // The visible subordinates of box i in order, as indices and as nodes.
    std::span<const int> children(int i) const
    {
        const PlacedBox& b = at(i);
        return {m_children.data() + b.firstChild, static_cast<std::size_t>(b.childCount)};
    }
    std::span<WTreeNode* const> childNodes(int i) const
    {
        const PlacedBox& b = at(i);
        return {m_childNodes.data() + b.firstChild, static_cast<std::size_t>(b.childCount)};
    }
    // The top-level boxes of the view in order.
    const std::vector<int>& roots() const { return m_roots; }
    // The subordinates of i's parent, or the top-level boxes for a top-level i.
    std::span<const int> siblings(int i) const
    {
        const int p = at(i).parent;
        return p < 0 ? std::span<const int>(m_roots) : children(p);
    }

    // Adds (dx, dy) to m_bodyRect, m_boxRect, m_treeRect and a non-empty m_linkRect of every box of
    // i's sub-tree: at once to box i and its subordinates, and to the boxes further down only when
    // settleSubtree comes to them, so that moving a sub-tree costs the same at every depth. Arranging
    // a box reads only it, its subordinates and theirs; anything reading deeper settles first.
    void moveSubtree(int i, int dx, int dy);
    // Hands every move still waiting above the boxes of i's sub-tree down to them, in one pass over
    // the sub-tree. Box i itself must stand where it belongs (its ancestors settled).
    void settleSubtree(int i) const;

    // Scratch storage for connection lines, reused from call to call.
    ConnectionLines& lines() const { return m_lines; }
    // Scratch storage for packing along axis, reused from call to call (packings never nest).
    PackRoom& packRoom(ProfileAxis axis) const { return m_packRooms[axis == ProfileAxis::Rows ? 0 : 1]; }

private:
    // Moves i's subordinates by (dx, dy) and adds it to what the boxes below them wait for.
    void handDown(int i, std::uint32_t dx, std::uint32_t dy) const;

    WObNTree& m_tree;
    SizingContext m_sizing;
    ProfileSource& m_profiles;
    std::vector<PlacedBox> m_boxes;
    std::vector<int> m_children;
    std::vector<int> m_roots;
    std::vector<WTreeNode*> m_childNodes;
    // [i]: the move every box below i's subordinates still waits for (x, y), summed modulo 2^32;
    // all zero once the run settled.
    mutable std::vector<std::array<std::uint32_t, 2>> m_waiting;
    mutable ConnectionLines m_lines;
    mutable std::array<PackRoom, 2> m_packRooms{PackRoom(ProfileAxis::Rows), PackRoom(ProfileAxis::Columns)};
};
