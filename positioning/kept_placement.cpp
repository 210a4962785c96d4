#include "positioning/kept_placement.h"

#include "positioning/box_sizing.h"
#include "positioning/placement_run.h"
#include "positioning/run_mapping.h"
#include "positioning/subtree_profiles.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <algorithm>
#include <cassert>

KeptPlacement::KeptPlacement() : m_profiles(std::make_unique<SubtreeProfiles>())
{
    m_profiles->keepContours();
}

KeptPlacement::~KeptPlacement() = default;

namespace {

// Whether the tree's view holds exactly the boxes of the run, at the levels they had, in its order.
bool showsSameBoxes(const WObNTree& tree, const PlacementRun& run)
{
    const std::vector<PlacedBox>& boxes = run.boxes();
    std::size_t i = 0;
    for (const WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n), ++i) {
        if (i == boxes.size() || boxes[i].node != n || boxes[i].box != n->object ||
            boxes[i].level != n->level)
            return false;
    }
    return i == boxes.size();
}

} // namespace

PlacementRun& KeptPlacement::start(WObNTree& tree, const SizingContext& sizing, bool resumable)
{
    // A run that ended settled: a new index may take its storage.
    PlacementRun* settled = m_keepable ? m_run.get() : nullptr;
    m_resumed = resumable && m_keepable && m_run && m_tree == &tree;
    m_sameView = m_resumed && showsSameBoxes(tree, *m_run);
    m_keepable = false;
    m_arranged = 0;
    m_order.clear();
    m_remapped = false;
    m_lastCount = m_run ? m_run->boxes().size() : 0;
    if (m_sameView) {
        m_run->resume(sizing);
        m_dirty.assign(m_run->boxes().size(), 0);
        return *m_run;
    }
    std::unique_ptr<PlacementRun> before = std::move(m_run);
    m_run = std::make_unique<PlacementRun>(tree, sizing, *m_profiles, settled);
    m_tree = &tree;
    const std::vector<PlacedBox>& boxes = m_run->boxes();
    if (m_resumed) {
        // The sub-trees the edit left as they were keep their sizes and contours under their new
        // indices; every other box is arranged again.
        m_mapping = MapRun(*before, *m_run);
        RemapValues(m_sized, m_mapping, [] { return Sized{}; });
        RemapValues(m_layers, m_mapping, [] { return std::uint16_t{0}; });
        std::vector<PlacedBox>& placed = m_run->boxes();
        const std::vector<PlacedBox>& earlier = before->boxes();
        const auto head = static_cast<std::size_t>(m_mapping.head);
        const auto tail = static_cast<std::size_t>(m_mapping.tail);
        const auto shift = static_cast<std::ptrdiff_t>(m_mapping.shift);
        // The boxes kept keep their compaction marks, which are read where their needs change.
        for (std::size_t i = 0; i < head; ++i)
            placed[i].compactAxis = earlier[i].compactAxis;
        for (std::size_t i = tail; i < placed.size(); ++i)
            placed[i].compactAxis =
                earlier[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + shift)].compactAxis;
        m_dirty.assign(boxes.size(), 0);
        for (int i : m_mapping.changed)
            markDirty(i);
        // A top-level box that took a superior changes its flags, which sizing works out only for
        // boxes it comes to. Before the edit every box has the superior it had; after it, only one
        // top-level in the last run can have taken one.
        const auto tookSuperior = [&](int i, int b) {
            if (b >= 0 && earlier[static_cast<std::size_t>(b)].parent < 0 &&
                placed[static_cast<std::size_t>(i)].parent >= 0)
                markDirty(i);
        };
        for (int i = m_mapping.head; i < m_mapping.tail; ++i) {
            const int b = m_mapping.before(i);
            if (b >= 0)
                placed[static_cast<std::size_t>(i)].compactAxis =
                    earlier[static_cast<std::size_t>(b)].compactAxis;
            tookSuperior(i, b);
        }
        for (int root : before->roots())
            if (root >= m_mapping.tail + m_mapping.shift)
                tookSuperior(root - m_mapping.shift, root);
        m_profiles->remap(m_mapping);
        m_remapped = true;
    } else {
        MakeRoomForBoxes(m_sized, boxes.size());
        MakeRoomForBoxes(m_layers, boxes.size());
        m_sized.assign(boxes.size(), Sized{});
        m_layers.assign(boxes.size(), 0);
        m_dirty.assign(boxes.size(), 1);
    }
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

void KeptPlacement::markDirty(int i)
{
    std::uint8_t& d = m_dirty[static_cast<std::size_t>(i)];
    if (d)
        return;
    d = 1;
    m_order.push_back(i);
}

namespace {

// The layout of the box's connection lines, as lineLayout finds it, from what its superior hands
// down.
const WLayout* linesOf(const WDiagElement& b, const WLayout* above)
{
    return (b.m_marks & MK_INVISIBLE) && !(b.m_marks & MK_COMANAGE_BOTH) && above ? above : b.layout();
}

} // namespace

bool KeptPlacement::sized(int i, WSize size, const WLayout* linesAbove, std::uint16_t layer, bool changed)
{
    const auto k = static_cast<std::size_t>(i);
    Sized& kept = m_sized[k];
    const WDiagElement& b = m_run->box(i);
    // A dirty box may be new or stand elsewhere: its rectangles are not the last run's.
    const bool differs =
        changed || size != kept.size || linesOf(b, linesAbove) != linesOf(b, kept.linesAbove) || isDirty(i);
    kept = {size, linesAbove};
    m_layers[k] = layer;
    if (!m_resumed)
        return true;
    if (differs)
        markDirty(i);
    return differs;
}

void KeptPlacement::keepSizing()
{
    // Walked by iterators taken once: the stores to the boxes could otherwise alias the lists'.
    const std::uint16_t* layer = m_layers.data();
    for (const PlacedBox& placed : m_run->boxes()) {
        WDiagElement& b = *placed.box;
        b.m_placeFlags &= PF_LEAF | PF_ENCLOSES;
        b.m_coLeft = nullptr;
        b.m_coRight = nullptr;
        b.m_layer = *layer++;
    }
}

void KeptPlacement::spread(std::span<const int> grown)
{
    const PlacementRun& run = *m_run;
    for (int g : grown)
        markDirty(g);
    // Boxes marked on the way up are dirty already when the loop comes to them.
    for (std::size_t k = 0; k < m_order.size(); ++k) {
        for (int p = run.at(m_order[k]).parent; p >= 0 && !isDirty(p); p = run.at(p).parent)
            markDirty(p);
    }
    std::sort(m_order.begin(), m_order.end());
}

void KeptPlacement::restore(int i)
{
    PlacementRun& run = *m_run;
    ++m_arranged;
    applyBoxSize(run.box(i), m_sized[static_cast<std::size_t>(i)].size, run.lpi());
    for (int child : run.children(i))
        toFrame(child);
}

void KeptPlacement::restoreRoots()
{
    for (int root : m_run->roots())
        toFrame(root);
}

void KeptPlacement::toFrame(int i)
{
    PlacementRun& run = *m_run;
    WDiagElement& b = run.box(i);
    // A parent's arrangement changes the extents of the leaves it stacks, so leaves start again from
    // their sizes; a sub-tree arranged again already stands in its frame.
    if (run.at(i).childCount == 0)
        applyBoxSize(b, m_sized[static_cast<std::size_t>(i)].size, run.lpi());
    else if (!isDirty(i))
        run.moveSubtree(i, -b.m_treeRect.left, -b.m_treeRect.top);
}

void KeptPlacement::end()
{
    m_keepable = true;
    m_mapping = {};
    m_remapped = false;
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
    m_sized = {};
    m_layers = {};
    m_mapping = {};
    m_remapped = false;
    m_dirty = {};
    m_order = {};
    m_resumed = false;
    m_sameView = false;
    m_keepable = false;
    m_arranged = 0;
    m_boundSums = {};
}
