/*
 * Finds the box under a point and selects the boxes inside a band. Both first ask the chart index
 * for nearby entries, then test each body rectangle exactly.
 */
#include "editor/hit_test.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "render/chart_index.h"

#include <vector>

namespace {
bool Contains(const WRect& r, WPoint p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool Inside(const WRect& inner, const WRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
} // namespace

WTreeNode* HitTest(const ChartIndex& index, WPoint p)
{
    thread_local std::vector<int> near;
    // The point becomes a rectangle one unit wide and high, since right and bottom edges are
    // exclusive and a zero-sized one would cover nothing.
    index.meeting(WRect{p.x, p.y, p.x + 1, p.y + 1}, near);
    // Ascending chart order: the last match is the box drawn on top.
    for (auto it = near.rbegin(); it != near.rend(); ++it) {
        const ChartIndex::Entry& e = index.entry(*it);
        if (Contains(e.box->m_bodyRect, p))
            return e.node;
    }
    return nullptr;
}

WRect NormalBand(WPoint a, WPoint b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

WTreeNode* SelectInBand(WObNTree& tree, const ChartIndex& index, const WRect& band)
{
    thread_local std::vector<int> near;
    index.meeting(band, near);
    WTreeNode* first = nullptr;
    for (int i : near) {
        const ChartIndex::Entry& e = index.entry(i);
        const WRect& body = e.box->m_bodyRect;
        // An empty body needs its own test: one of zero width at x = 5 would otherwise count as
        // inside a band from 0 to 10.
        if (body.isEmpty() || !Inside(body, band))
            continue;
        tree.setSelected(e.node, true);
        if (!first)
            first = e.node;
    }
    return first;
}
