/*
 * Flattens the visible nodes of a tree into an array of entries, then lays a uniform grid over the
 * area they draw in. The constructor collects nodes and parents first, then child lists, bounds
 * and co-manager indices, and calls buildGrid last because it needs the finished bounds. A query
 * gathers candidates from the cells under an area and confirms them against their bounds. Entries
 * refer to each other by array position, which is also the list order.
 */
#include "render/chart_index.h"

#include "positioning/connect_style.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <algorithm>
#include <cmath>

namespace {

// Entries covering more cells than this are tested one by one instead of being listed per cell.
constexpr long long LARGE_CELLS = 64;

WRect pointsBounds(WPoint a, WPoint b)
{
    // The right and bottom edges are exclusive, so the added 1 keeps a straight link from having
    // an empty rectangle: (10, 5) to (10, 50) gives 10..11 by 5..51.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

} // namespace

ChartIndex::ChartIndex(const WObNTree& tree)
{
    std::unordered_map<const WDiagElement*, int> byBox;
    // Pre-order with a stack of open ancestors: a node's parent is the nearest open one of a
    // smaller level.
    std::vector<int> open;
    std::vector<std::vector<int>> childLists;
    for (WTreeNode* node = tree.firstVisible(); node; node = WObNTree::nextVisible(node)) {
        // With levels 0, 1, 2, 1 the fourth node closes the third and second, and the first, still
        // open, becomes its parent.
        while (!open.empty() && m_entries[std::size_t(open.back())].node->level >= node->level)
            open.pop_back();
        Entry e;
        e.node = node;
        e.box = node->object;
        e.parent = open.empty() ? -1 : open.back();
        const int index = int(m_entries.size());
        if (e.parent >= 0)
            childLists[std::size_t(e.parent)].push_back(index);
        m_entries.push_back(e);
        childLists.emplace_back();
        byBox.emplace(node->object, index);
        open.push_back(index);
        m_layerCount = std::max<int>(m_layerCount, node->object->m_layer);
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        // The child lists are laid end to end so that children() can return a span into one
        // vector; firstChild is the offset reached so far.
        e.firstChild = int(m_childNodes.size());
        e.childCount = int(childLists[i].size());
        for (int c : childLists[i])
            m_childNodes.push_back(m_entries[std::size_t(c)].node);
        const WDiagElement& box = *e.box;
        e.bounds = unite(unite(box.m_boxRect, box.m_shadowRect), box.m_linkRect);
        const auto link = [&](const WDiagElement* other, int& slot) {
            if (!other)
                return;
            // Set before the lookup, so a link to a box outside the view counts too; its slot then
            // stays -1 and the bounds are not widened.
            m_coManagerLinks = true;
            const auto it = byBox.find(other);
            if (it == byBox.end())
                return;
            slot = it->second;
            e.bounds =
                unite(e.bounds, pointsBounds(bodyCentre(other->m_bodyRect), bodyCentre(box.m_bodyRect)));
        };
        link(box.m_coLeft, e.coLeft);
        link(box.m_coRight, e.coRight);
    }
    buildGrid();
}

std::span<WTreeNode* const> ChartIndex::children(int i) const
{
    const Entry& e = entry(i);
    return {m_childNodes.data() + e.firstChild, std::size_t(e.childCount)};
}

int ChartIndex::cellX(int x) const
{
    // The subtraction is done in 64 bits so that distant coordinates cannot overflow; positions
    // outside the extent fall into the border cells.
    return int(std::clamp<long long>((x - (long long)m_extent.left) / m_cellW, 0, m_cellsX - 1));
}

int ChartIndex::cellY(int y) const
{
    return int(std::clamp<long long>((y - (long long)m_extent.top) / m_cellH, 0, m_cellsY - 1));
}

void ChartIndex::buildGrid()
{
    for (const Entry& e : m_entries)
        m_extent = unite(m_extent, e.bounds);
    if (m_extent.isEmpty())
        return;
    // About one cell per box, shaped like the chart.
    const double n = std::max<double>(1, double(m_entries.size()));
    const double w = m_extent.width(), h = m_extent.height();
    // 100 entries in an extent of 400 × 100 give sqrt(100 * 4) = 20 columns and 100 / 20 = 5 rows.
    // Cell sizes are rounded up so that the cells reach the far edges.
    m_cellsX = int(std::clamp(std::sqrt(n * w / h), 1.0, 4096.0));
    m_cellsY = int(std::clamp(n / m_cellsX, 1.0, 4096.0));
    m_cellW = std::max<long long>(1, ((long long)m_extent.width() + m_cellsX - 1) / m_cellsX);
    m_cellH = std::max<long long>(1, ((long long)m_extent.height() + m_cellsY - 1) / m_cellsY);

    const std::size_t cells = std::size_t(m_cellsX) * std::size_t(m_cellsY);
    std::vector<int> counts(cells + 1, 0);
    const auto forCells = [&](const WRect& r, auto&& f) {
        for (int y = cellY(r.top), y1 = cellY(r.bottom - 1); y <= y1; ++y)
            for (int x = cellX(r.left), x1 = cellX(r.right - 1); x <= x1; ++x)
                f(std::size_t(y) * std::size_t(m_cellsX) + std::size_t(x));
    };
    const auto isLarge = [&](const WRect& r) {
        return (long long)(cellX(r.right - 1) - cellX(r.left) + 1) *
                   (cellY(r.bottom - 1) - cellY(r.top) + 1) >
               LARGE_CELLS;
    };
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const WRect& r = m_entries[i].bounds;
        if (r.isEmpty())
            continue;
        if (isLarge(r))
            m_large.push_back(int(i));
        else
            forCells(r, [&](std::size_t c) { ++counts[c + 1]; });
    }
    // Turns counts into start offsets: cells holding 2, 0 and 1 entries stand as {0, 2, 0, 1} and
    // become {0, 2, 2, 3}.
    for (std::size_t c = 0; c < cells; ++c)
        counts[c + 1] += counts[c];
    // Copied now because the next loop advances counts as write positions. That loop must apply
    // the same tests as the counting one, or the slots would not match.
    m_cellStart = counts;
    m_cellItems.resize(std::size_t(counts[cells]));
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const WRect& r = m_entries[i].bounds;
        if (!r.isEmpty() && !isLarge(r))
            forCells(r, [&](std::size_t c) { m_cellItems[std::size_t(counts[c]++)] = int(i); });
    }
}

void ChartIndex::meeting(const WRect& area, std::vector<int>& out) const
{
    out.clear();
    if (!area.intersects(m_extent))
        return;
    if (area.left <= m_extent.left && area.top <= m_extent.top && area.right >= m_extent.right &&
        area.bottom >= m_extent.bottom) {
        for (int i = 0; i < size(); ++i)
            if (!m_entries[std::size_t(i)].bounds.isEmpty())
                out.push_back(i);
        return;
    }
    for (int y = cellY(area.top), y1 = cellY(area.bottom - 1); y <= y1; ++y)
        for (int x = cellX(area.left), x1 = cellX(area.right - 1); x <= x1; ++x) {
            const std::size_t c = std::size_t(y) * std::size_t(m_cellsX) + std::size_t(x);
            for (int k = m_cellStart[c]; k < m_cellStart[c + 1]; ++k)
                if (m_entries[std::size_t(m_cellItems[std::size_t(k)])].bounds.intersects(area))
                    out.push_back(m_cellItems[std::size_t(k)]);
        }
    for (int i : m_large)
        if (m_entries[std::size_t(i)].bounds.intersects(area))
            out.push_back(i);
    // An entry spanning several cells was found once per cell, and the large ones were appended
    // last; sorting restores list order and brings duplicates together for unique.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
