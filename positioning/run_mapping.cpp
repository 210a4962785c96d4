#include "positioning/run_mapping.h"

#include "positioning/placement_run.h"

#include "model/wobntree.h"

#include <algorithm>
#include <unordered_map>

namespace {

// How far the cursors look for the other run's box before asking the index: boxes one step at a
// time, and sub-trees skipped whole.
constexpr int LOOK_AHEAD = 8;

class Mapper {
public:
    Mapper(const PlacementRun& before, const PlacementRun& now) : m_before(before.boxes()), m_now(now.boxes())
    {
    }

    bool same(int i, int j) const
    {
        const PlacedBox& a = m_now[static_cast<std::size_t>(i)];
        const PlacedBox& b = m_before[static_cast<std::size_t>(j)];
        return a.node == b.node && a.box == b.box;
    }
    int beforeCount() const { return static_cast<int>(m_before.size()); }
    int nowCount() const { return static_cast<int>(m_now.size()); }

    // Whether before's box j shows again among now's next few boxes after i.
    bool reappears(int j, int i) const
    {
        for (int k = i + 1; k < nowCount() && k <= i + LOOK_AHEAD; ++k)
            if (same(k, j))
                return true;
        return false;
    }

    // Where now's box i stands in before, from j on first (-1: nowhere).
    int find(int i, int j)
    {
        for (int k = j; k < beforeCount() && k < j + LOOK_AHEAD; ++k)
            if (same(i, k))
                return k;
        for (int k = j, hop = 0; k < beforeCount() && hop < LOOK_AHEAD; ++hop) {
            k = m_before[static_cast<std::size_t>(k)].end;
            if (k < beforeCount() && same(i, k))
                return k;
        }
        if (m_index.empty()) {
            m_index.reserve(m_before.size());
            for (std::size_t k = 0; k < m_before.size(); ++k)
                m_index.emplace(m_before[k].node, static_cast<int>(k));
        }
        const auto it = m_index.find(m_now[static_cast<std::size_t>(i)].node);
        return it != m_index.end() && same(i, it->second) ? it->second : -1;
    }

private:
    const std::vector<PlacedBox>& m_before;
    const std::vector<PlacedBox>& m_now;
    std::unordered_map<const WTreeNode*, int> m_index;
};

} // namespace

RunMapping MapRun(const PlacementRun& before, const PlacementRun& now)
{
    Mapper mapper(before, now);
    const std::vector<PlacedBox>& boxes = now.boxes();
    const std::vector<PlacedBox>& earlier = before.boxes();
    const int count = mapper.nowCount();
    const int beforeCount = mapper.beforeCount();
    const auto level = [&](int i) { return boxes[static_cast<std::size_t>(i)].level; };
    const auto levelBefore = [&](int j) { return earlier[static_cast<std::size_t>(j)].level; };
    const auto end = [&](int i) { return boxes[static_cast<std::size_t>(i)].end; };
    const auto isNew = [&](int i) { return (boxes[static_cast<std::size_t>(i)].node->flags & NF_NEW) != 0; };
    RunMapping m;
    // The boxes before and after the edit stand as they stood: the same boxes at the same levels.
    int head = 0;
    while (head < count && head < beforeCount && mapper.same(head, head) && !isNew(head) &&
           level(head) == levelBefore(head))
        ++head;
    const int shift = beforeCount - count;
    int tail = count;
    while (tail > head && tail + shift > head && mapper.same(tail - 1, tail - 1 + shift) &&
           !isNew(tail - 1) && level(tail - 1) == levelBefore(tail - 1 + shift))
        --tail;
    m.head = head;
    m.tail = tail;
    m.shift = shift;
    m.between.assign(static_cast<std::size_t>(tail - head), -1);
    const auto mapped = [&](int i) -> int& { return m.between[static_cast<std::size_t>(i - head)]; };
    for (int i = head, j = head; i < tail; ++i) {
        if (isNew(i))
            continue;
        if (j < beforeCount && mapper.same(i, j)) {
            mapped(i) = j++;
            continue;
        }
        if (j < beforeCount && mapper.reappears(j, i))
            continue;
        const int k = mapper.find(i, j);
        if (k < 0)
            continue;
        mapped(i) = k;
        // Boxes skipped are gone from the view (or moved later); a box found behind the cursor moved
        // up, and the cursor stays.
        if (k >= j)
            j = k + 1;
    }
    // A sub-tree that lies in one run of boxes following each other in both (at levels that differ
    // alike) and ends where the earlier one ended is the earlier one. The boxes before and after the
    // edit are one run each; between them, segment[i - head] is where i's run starts. A sub-tree
    // reaching from one of these parts into another counts as changed, which is only ever safe.
    //
    // After the edit every sub-tree is the earlier one: the same boxes at the same levels follow it
    // to the end. Before the edit only the sub-trees holding box head - 1 can reach past that part;
    // every other one ends where it ended in the earlier run.
    for (int i = head - 1; i >= 0; i = boxes[static_cast<std::size_t>(i)].parent)
        if (end(i) > head || earlier[static_cast<std::size_t>(i)].end != head)
            m.changed.push_back(i);
    std::reverse(m.changed.begin(), m.changed.end());
    std::vector<int> segment(static_cast<std::size_t>(tail - head));
    int start = head;
    int lastShift = 0;
    for (int i = head; i < tail; ++i) {
        const int b = mapped(i);
        const int d = b >= 0 ? static_cast<int>(level(i)) - levelBefore(b) : 0;
        if (!(i > head && b > 0 && mapped(i - 1) == b - 1 && d == lastShift))
            start = i;
        segment[static_cast<std::size_t>(i - head)] = start;
        lastShift = d;
    }
    for (int i = head; i < tail; ++i) {
        const int b = mapped(i);
        const bool onePart = end(i) <= tail && segment[static_cast<std::size_t>(end(i) - 1 - head)] <= i;
        if (!(b >= 0 && onePart && earlier[static_cast<std::size_t>(b)].end - b == end(i) - i))
            m.changed.push_back(i);
    }
    return m;
}
