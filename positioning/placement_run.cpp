#include "positioning/placement_run.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <algorithm>
#include <cassert>

PlacementRun::PlacementRun(WObNTree& tree, const SizingContext& sizing, ProfileSource& profiles,
                           PlacementRun* last)
    : m_tree(tree), m_sizing(sizing), m_profiles(profiles)
{
    if (last) {
        assert(std::all_of(last->m_waiting.begin(), last->m_waiting.end(),
                           [](const std::array<std::uint32_t, 2>& w) { return w[0] == 0 && w[1] == 0; }) &&
               "the last run settled");
        m_children = std::move(last->m_children);
        m_childNodes = std::move(last->m_childNodes);
        m_roots = std::move(last->m_roots);
        m_waiting = std::move(last->m_waiting);
        m_roots.clear();
    }
    // Pre-order: a node's parent is the nearest box of a smaller level on the way up from the box
    // before it; the boxes passed on the way are closed. When a box closes, its subordinates are
    // known (each after the sub-tree of the one before) and join the child lists, which thus come
    // in the order the boxes close. There are no more visible boxes than live nodes.
    const std::size_t live = tree.count();
    m_boxes.reserve(live);
    // Every entry is written before it is read.
    MakeRoomForBoxes(m_children, live);
    MakeRoomForBoxes(m_childNodes, live);
    m_children.resize(live);
    m_childNodes.resize(live);
    std::size_t slot = 0;
    const auto close = [&](int i, int end) {
        PlacedBox& b = m_boxes[static_cast<std::size_t>(i)];
        b.end = end;
        b.firstChild = static_cast<int>(slot);
        assert(slot + static_cast<std::size_t>(b.childCount) <= m_children.size() &&
               "sized for every live node");
        for (int c = i + 1; c < end; c = m_boxes[static_cast<std::size_t>(c)].end, ++slot) {
            m_children[slot] = c;
            m_childNodes[slot] = m_boxes[static_cast<std::size_t>(c)].node;
        }
    };
    int index = 0;
    for (WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n), ++index) {
        const std::uint16_t level = n->level;
        int parent = index - 1;
        while (parent >= 0 && m_boxes[static_cast<std::size_t>(parent)].level >= level) {
            close(parent, index);
            parent = m_boxes[static_cast<std::size_t>(parent)].parent;
        }
        int position = 0;
        if (parent < 0) {
            position = static_cast<int>(m_roots.size());
            m_roots.push_back(index);
        } else {
            position = m_boxes[static_cast<std::size_t>(parent)].childCount++;
        }
        m_boxes.push_back(
            {.node = n, .box = n->object, .parent = parent, .position = position, .level = level});
    }
    const int count = static_cast<int>(m_boxes.size());
    for (int p = index - 1; p >= 0; p = m_boxes[static_cast<std::size_t>(p)].parent)
        close(p, count);
    m_children.resize(slot);
    m_childNodes.resize(slot);
    // The waits taken over are all zero, and so are those added.
    MakeRoomForBoxes(m_waiting, m_boxes.size());
    m_waiting.resize(m_boxes.size());
}

namespace {

// Moves are added modulo 2^32, so that one move by a sum of moves gives exactly what the moves one
// after the other give.
int moved(int v, std::uint32_t d)
{
    return static_cast<int>(static_cast<std::uint32_t>(v) + d);
}

void moveRect(WRect& r, std::uint32_t dx, std::uint32_t dy)
{
    r.left = moved(r.left, dx);
    r.right = moved(r.right, dx);
    r.top = moved(r.top, dy);
    r.bottom = moved(r.bottom, dy);
}

void moveBox(WDiagElement& b, std::uint32_t dx, std::uint32_t dy)
{
    moveRect(b.m_bodyRect, dx, dy);
    moveRect(b.m_boxRect, dx, dy);
    moveRect(b.m_treeRect, dx, dy);
    if (!b.m_linkRect.isEmpty())
        moveRect(b.m_linkRect, dx, dy);
}

} // namespace

void PlacementRun::moveSubtree(int i, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    const auto ux = static_cast<std::uint32_t>(dx);
    const auto uy = static_cast<std::uint32_t>(dy);
    moveBox(box(i), ux, uy);
    handDown(i, ux, uy);
}

void PlacementRun::handDown(int i, std::uint32_t dx, std::uint32_t dy) const
{
    for (int child : children(i)) {
        moveBox(box(child), dx, dy);
        if (at(child).childCount > 0) {
            std::array<std::uint32_t, 2>& w = m_waiting[static_cast<std::size_t>(child)];
            w[0] += dx;
            w[1] += dy;
        }
    }
}

void PlacementRun::settleSubtree(int i) const
{
    // Pre-order: a box's own wait is complete once its parent has been handed down.
    for (int k = i; k < at(i).end; ++k) {
        std::array<std::uint32_t, 2>& w = m_waiting[static_cast<std::size_t>(k)];
        if (w[0] == 0 && w[1] == 0)
            continue;
        const std::uint32_t dx = w[0];
        const std::uint32_t dy = w[1];
        w = {0, 0};
        handDown(k, dx, dy);
    }
}
