#include "positioning/kept_placement.h"

#include "positioning/box_sizing.h"
#include "positioning/placement_run.h"
#include "positioning/subtree_profiles.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

KeptPlacement::KeptPlacement() : m_profiles(std::make_unique<SubtreeProfiles>())
{
    m_profiles->keepContours();
}

KeptPlacement::~KeptPlacement() = default;

namespace {

// Whether the tree's view holds exactly the boxes of the run, at the levels they had, in its order.
bool sameView(const WObNTree& tree, const PlacementRun& run, const std::vector<std::uint16_t>& levels)
{
    const std::vector<PlacedBox>& boxes = run.boxes();
    std::size_t i = 0;
    for (const WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n), ++i) {
        if (i == boxes.size() || boxes[i].node != n || boxes[i].box != n->object || levels[i] != n->level)
            return false;
    }
    return i == boxes.size();
}

} // namespace

PlacementRun& KeptPlacement::start(WObNTree& tree, const SizingContext& sizing, bool resumable)
{
    m_resumed = resumable && m_keepable && m_run && m_tree == &tree && sameView(tree, *m_run, m_levels);
    m_keepable = false;
    m_arranged = 0;
    m_seeds.clear();
    if (m_resumed) {
        m_run->resume(sizing);
        m_dirty.assign(m_run->boxes().size(), 0);
        return *m_run;
    }
    m_run.reset();
    m_run = std::make_unique<PlacementRun>(tree, sizing, *m_profiles);
    m_tree = &tree;
    const std::vector<PlacedBox>& boxes = m_run->boxes();
    m_levels.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        m_levels[i] = boxes[i].node->level;
    m_sizes.assign(boxes.size(), WSize{});
    m_dirty.assign(boxes.size(), 1);
    return *m_run;
}

PlacementRun& KeptPlacement::run()
{
    return *m_run;
}

SubtreeProfiles& KeptPlacement::profiles()
{
    return *m_profiles;
}

bool KeptPlacement::sized(int i, WSize size, bool changed)
{
    WSize& kept = m_sizes[static_cast<std::size_t>(i)];
    const bool differs = changed || size.cx != kept.cx || size.cy != kept.cy;
    kept = size;
    if (!m_resumed)
        return true;
    if (differs) {
        m_dirty[static_cast<std::size_t>(i)] = 1;
        m_seeds.push_back(i);
    }
    return differs;
}

void KeptPlacement::spread(std::span<const int> grown)
{
    const PlacementRun& run = *m_run;
    // A grown need reaches every box below: their contours lack the side now read.
    int covered = 0;
    for (int g : grown) {
        if (g < covered)
            continue;
        covered = run.at(g).end;
        for (int k = g; k < covered; ++k)
            m_dirty[static_cast<std::size_t>(k)] = 1;
        m_seeds.push_back(g);
    }
    for (int seed : m_seeds) {
        for (int p = run.at(seed).parent; p >= 0 && !m_dirty[static_cast<std::size_t>(p)];
             p = run.at(p).parent)
            m_dirty[static_cast<std::size_t>(p)] = 1;
    }
}

void KeptPlacement::restore(int i)
{
    PlacementRun& run = *m_run;
    const int lpi = run.lpi();
    ++m_arranged;
    applyBoxSize(run.box(i), m_sizes[static_cast<std::size_t>(i)], lpi);
    for (int child : run.children(i)) {
        WDiagElement& b = run.box(child);
        if (run.at(child).childCount == 0)
            applyBoxSize(b, m_sizes[static_cast<std::size_t>(child)], lpi);
        else if (!isDirty(child))
            run.moveSubtree(child, -b.m_treeRect.left, -b.m_treeRect.top);
    }
}

void KeptPlacement::end(bool keepable)
{
    m_keepable = keepable;
    if (m_resumed)
        return;
    for (const PlacedBox& b : m_run->boxes())
        if (b.childCount > 0)
            ++m_arranged;
}

void KeptPlacement::forget()
{
    m_run.reset();
    m_profiles = std::make_unique<SubtreeProfiles>();
    m_profiles->keepContours();
    m_tree = nullptr;
    m_sizes = {};
    m_levels = {};
    m_dirty = {};
    m_seeds = {};
    m_resumed = false;
    m_keepable = false;
    m_arranged = 0;
}
