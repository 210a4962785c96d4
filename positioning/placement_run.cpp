#include "positioning/placement_run.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

PlacementRun::PlacementRun(WObNTree& tree, const SizingContext& sizing, ProfileSource& profiles)
    : m_tree(tree), m_sizing(sizing), m_profiles(profiles)
{
    // Pre-order with a stack of open ancestors: a node's parent is the nearest open node of a
    // smaller level; every node on the stack with a level not below the new one is closed.
    std::vector<int> open;
    m_boxes.reserve(tree.count());
    for (WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n)) {
        const int index = static_cast<int>(m_boxes.size());
        while (!open.empty() && m_boxes[static_cast<std::size_t>(open.back())].level >= n->level) {
            m_boxes[static_cast<std::size_t>(open.back())].end = index;
            open.pop_back();
        }
        PlacedBox placed;
        placed.node = n;
        placed.box = n->object;
        placed.level = n->level;
        placed.parent = open.empty() ? -1 : open.back();
        m_boxes.push_back(placed);
        if (placed.parent >= 0)
            ++m_boxes[static_cast<std::size_t>(placed.parent)].childCount;
        open.push_back(index);
    }
    const int count = static_cast<int>(m_boxes.size());
    for (int i : open)
        m_boxes[static_cast<std::size_t>(i)].end = count;
    int next = 0;
    for (PlacedBox& b : m_boxes) {
        b.firstChild = next;
        next += b.childCount;
        b.childCount = 0;
    }
    m_children.resize(static_cast<std::size_t>(next));
    m_waiting.assign(m_boxes.size(), {0, 0});
    m_childNodes.resize(static_cast<std::size_t>(next));
    for (int i = 0; i < count; ++i) {
        PlacedBox& self = m_boxes[static_cast<std::size_t>(i)];
        if (self.parent < 0) {
            self.position = static_cast<int>(m_roots.size());
            m_roots.push_back(i);
            continue;
        }
        PlacedBox& parent = m_boxes[static_cast<std::size_t>(self.parent)];
        self.position = parent.childCount;
        const auto slot = static_cast<std::size_t>(parent.firstChild + parent.childCount++);
        m_children[slot] = i;
        m_childNodes[slot] = m_boxes[static_cast<std::size_t>(i)].node;
    }
}

std::span<const int> PlacementRun::children(int i) const
{
    const PlacedBox& b = at(i);
    return {m_children.data() + b.firstChild, static_cast<std::size_t>(b.childCount)};
}

std::span<const int> PlacementRun::siblings(int i) const
{
    const int p = at(i).parent;
    return p < 0 ? std::span<const int>(m_roots) : children(p);
}

std::span<WTreeNode* const> PlacementRun::childNodes(int i) const
{
    const PlacedBox& b = at(i);
    return {m_childNodes.data() + b.firstChild, static_cast<std::size_t>(b.childCount)};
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
