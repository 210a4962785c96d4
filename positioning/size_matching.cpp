/*
 * Equalises box sizes in two passes: scan() raises one maximum per group, then apply() looks the
 * same maxima up again through maximum() and sizes the boxes with them. Both passes repeat the
 * same exclusion tests and parent tracking, so a box lands in the same group each time. The scan
 * must be complete before apply() starts, because a later box can still raise a maximum.
 */
#include "positioning/size_matching.h"

#include "positioning/box_sizing.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <algorithm>

namespace {

std::uint8_t knownRule(std::uint8_t rule)
{
    return rule <= MATCH_LAYOUTS ? rule : MATCH_INDEPENDENT;
}

// Level 1 uses slot 0; level 0 shares it, as subtracting 1 would wrap to a huge index.
std::size_t levelIndex(const WTreeNode& node)
{
    return node.level > 0 ? node.level - 1u : 0u;
}

} // namespace

SizeMatcher::SizeMatcher(MatchRules rules, std::uint16_t maxDepth, int lpi)
    : m_height(knownRule(rules.heightRule)), m_width(knownRule(rules.widthRule)),
      m_entireChart(rules.scope == MATCH_SCOPE_CHART), m_lpi(lpi)
{
    if (m_height == MATCH_LEVELS || m_width == MATCH_LEVELS)
        m_levels.assign(maxDepth, WSize{});
    // Indexed by the level itself, hence one slot more than maxDepth.
    if (groupsBySubordinates())
        m_lastAtLevel.assign(static_cast<std::size_t>(maxDepth) + 1, nullptr);
}

bool SizeMatcher::groupsBySubordinates() const
{
    return m_height == MATCH_SUBORDINATES || m_width == MATCH_SUBORDINATES;
}

WDiagElement* SizeMatcher::trackParent(const WTreeNode& node)
{
    if (node.level >= m_lastAtLevel.size())
        m_lastAtLevel.resize(node.level + 1u, nullptr);
    // Deeper slots keep stale boxes, but in list order a level 3 node's parent has already
    // overwritten slot 2.
    m_lastAtLevel[node.level] = node.object;
    return node.level >= 2 ? m_lastAtLevel[node.level - 1u] : nullptr;
}

// The reference may point into m_levels, which a later call can grow, so use it before calling
// again.
int& SizeMatcher::maximum(std::uint8_t rule, bool width, const WTreeNode& node, WDiagElement* parent)
{
    WSize* group = &m_chart;
    switch (rule) {
    case MATCH_LEVELS:
        if (levelIndex(node) >= m_levels.size())
            m_levels.resize(levelIndex(node) + 1, WSize{});
        group = &m_levels[levelIndex(node)];
        break;
    case MATCH_SUBORDINATES:
        if (parent) // the parent's target collects its subordinates' largest size
            return width ? parent->m_target.x : parent->m_target.y;
        break;
    case MATCH_LAYOUTS:
        group = &m_layouts[node.object->layout()];
        break;
    default:
        break;
    }
    return width ? group->cx : group->cy;
}

void SizeMatcher::scan(const WTreeNode& node, WSize natural)
{
    WDiagElement& box = *node.object;
    // applyOne() reads the natural size back from this rectangle.
    box.m_bodyRect = {0, 0, natural.cx, natural.cy};
    WDiagElement* parent = nullptr;
    if (groupsBySubordinates()) {
        box.m_target = {}; // collects the maxima of the subordinates that follow in list order
        parent = trackParent(node);
    }
    // An enclosing box adds nothing to its own group, yet is already tracked above as a parent for
    // its subordinates.
    const bool encloses = box.m_placeFlags & PF_ENCLOSES;
    if (m_height != MATCH_INDEPENDENT && !encloses && !(box.m_marks & MK_IGNORE_HEIGHT)) {
        int& m = maximum(m_height, false, node, parent);
        m = std::max(m, natural.cy);
    }
    if (m_width != MATCH_INDEPENDENT && !encloses && !(box.m_marks & MK_IGNORE_WIDTH)) {
        int& m = maximum(m_width, true, node, parent);
        m = std::max(m, natural.cx);
    }
}

void SizeMatcher::applyOne(const WTreeNode& node, WDiagElement* parent)
{
    WDiagElement& box = *node.object;
    // Under rule 1 for height alone, boxes of 40 x 20 and 60 x 10 become 40 x 20 and 60 x 20.
    WSize size{box.m_bodyRect.width(), box.m_bodyRect.height()};
    const bool encloses = box.m_placeFlags & PF_ENCLOSES;
    if (m_height != MATCH_INDEPENDENT && !encloses && !(box.m_marks & MK_IGNORE_HEIGHT))
        size.cy = maximum(m_height, false, node, parent);
    if (m_width != MATCH_INDEPENDENT && !encloses && !(box.m_marks & MK_IGNORE_WIDTH))
        size.cx = maximum(m_width, true, node, parent);
    applyBoxSize(box, size, m_lpi);
}

void SizeMatcher::apply(WObNTree& tree)
{
    // Otherwise a view root at level 3 would find the scan's last level 2 box as its parent and
    // change group.
    std::fill(m_lastAtLevel.begin(), m_lastAtLevel.end(), nullptr);
    const bool parents = groupsBySubordinates();
    if (!m_entireChart) {
        for (WTreeNode* p = tree.firstVisible(); p; p = WObNTree::nextVisible(p))
            applyOne(*p, parents ? trackParent(*p) : nullptr);
        return;
    }
    // The scan saw every live box of the whole list, so the parents are followed over the same walk;
    // only the boxes in view that are not collapsed away get sizes.
    WObNTree::WholeListAccess whole(tree);
    bool inView = !tree.isFocused();
    for (WTreeNode* p = tree.head(); p; p = p->next) {
        if (!WObNTree::isLive(p))
            continue;
        if (p == tree.focusFirst())
            inView = true;
        // Hidden boxes are tracked too, since the scan grouped by them.
        WDiagElement* parent = parents ? trackParent(*p) : nullptr;
        if (inView && WObNTree::isVisible(p))
            applyOne(*p, parent);
        // Tested after sizing, so the last focused box is still included.
        if (p == tree.focusLast())
            inView = false;
    }
}
