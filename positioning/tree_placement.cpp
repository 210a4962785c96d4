#include "positioning/tree_placement.h"

#include "positioning/arrangement.h"
#include "positioning/comanagers.h"
#include "positioning/coordinate_bound.h"
#include "positioning/kept_placement.h"
#include "positioning/kept_sizes.h"
#include "positioning/placement_run.h"
#include "positioning/shadow.h"
#include "positioning/size_matching.h"
#include "positioning/subtree_profiles.h"

#include "model/layout_slots.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wlayoutlist.h"
#include "model/wobntree.h"
#include "surface/surface.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

namespace {

ConnectStyle styleOf(const WDiagElement& b)
{
    return b.layout() ? ConnectStyle::of(b.layout()->m_connectStyle) : ConnectStyle{};
}

bool hasVisibleChild(const WTreeNode* n)
{
    const WTreeNode* next = WObNTree::nextVisible(n);
    return next && next->level > n->level;
}

// What sizing hands from a box to the boxes one level below: the colour and the drawing layer
// behind them, and the layout the connection lines of an invisible one take (that of its nearest
// visible superior; null: its own).
struct Inherited {
    WColor colour = COLOR_WHITE;
    std::uint16_t layer = 0;
    const WLayout* lines = nullptr;
};

// What box b, with `above` handed to it, hands to its subordinates.
Inherited handedDown(const WDiagElement& b, const Inherited& above)
{
    Inherited below = above;
    const WLayout* layout = b.layout();
    if (layout && styleOf(b).arrange == ARRANGE_ENCLOSE) {
        below.layer = static_cast<std::uint16_t>(above.layer + 1);
        const bool clear = (b.m_marks & MK_INVISIBLE) || (layout->m_shape & SH_TRANSPARENT);
        below.colour = clear ? above.colour : layout->m_fillColor;
    }
    if (!(b.m_marks & MK_INVISIBLE))
        below.lines = layout;
    return below;
}

// Box b's placement flags, background and layer, from what its superior hands down (hasSuperior:
// it has one in the view); returns what it hands to its own subordinates.
Inherited flagBox(WDiagElement& b, const WTreeNode& n, bool visibleChild, bool hasSuperior,
                  const Inherited& above, ChartMetrics& metrics)
{
    b.m_placeFlags = 0;
    b.m_coLeft = nullptr;
    b.m_coRight = nullptr;
    if (!visibleChild && hasSuperior && !(n.flags & NF_COLLAPSED) && !isAssistant(b))
        b.m_placeFlags |= PF_LEAF;
    b.m_background = above.colour;
    b.m_layer = above.layer;
    if (visibleChild && b.layout() && styleOf(b).arrange == ARRANGE_ENCLOSE)
        b.m_placeFlags |= PF_ENCLOSES;
    const Inherited below = handedDown(b, above);
    metrics.layerCount = std::max(metrics.layerCount, below.layer);
    return below;
}

// The flags sizing sets; co-manager links add others after placement.
std::uint8_t sizingFlags(const WDiagElement& b)
{
    return b.m_placeFlags & (PF_LEAF | PF_ENCLOSES);
}

// The per-box pass: placement flags, drawing layers and background colours by level, and the size
// of every box, matched when a rule asks. With a kept placement (never while matching), a box whose
// size and flags are those of the last run keeps its rectangles, and the others are marked dirty.
void sizeBoxes(WObNTree& tree, const PlacementSettings& settings, const SizingContext& ctx,
               SizeMatcher& matcher, KeptPlacement* kept, ChartMetrics& metrics)
{
    assert(!(kept && matcher.isActive()) && "matched sizes are not kept");
    const bool whole = matcher.isActive() && matcher.entireChart();
    std::optional<WObNTree::WholeListAccess> lifted;
    if (whole)
        lifted.emplace(tree);
    // inherited[level]: what the boxes one level below are handed; index 0 is the chart itself.
    std::vector<Inherited> inherited(static_cast<std::size_t>(metrics.maxDepth) + 1,
                                     Inherited{settings.background, 0, nullptr});
    WTreeNode* n = whole ? tree.head() : tree.firstVisible();
    if (whole && n && !WObNTree::isLive(n))
        n = WObNTree::nextLive(n);
    const WTreeNode* focusRoot = tree.focusFirst();
    int index = 0;
    for (; n; n = whole ? WObNTree::nextLive(n) : WObNTree::nextVisible(n), ++index) {
        WDiagElement& b = *n->object;
        const std::size_t level = n->level;
        const std::uint8_t lastFlags = sizingFlags(b);
        const bool visibleChild = WObNTree::isVisible(n) && hasVisibleChild(n);
        const Inherited& above = inherited[level - 1];
        inherited[level] = flagBox(b, *n, visibleChild, level > 1 && n != focusRoot, above, metrics);
        WSize natural;
        const bool measure = !settings.keptSizes || !settings.keptSizes->find(*n, natural);
        if (measure) {
            natural = computeBoxSize(b, {0, 0}, ctx);
            if (settings.keptSizes)
                settings.keptSizes->keep(b, natural);
        }
        if (settings.adjustSize)
            natural = settings.adjustSize(b, natural);
        if (kept) {
            if (kept->sized(index, natural, above.lines, above.layer, measure || b.m_placeFlags != lastFlags))
                applyBoxSize(b, natural, ctx.lpi);
        } else if (matcher.isActive()) {
            matcher.scan(*n, natural);
        } else {
            applyBoxSize(b, natural, ctx.lpi);
        }
    }
    lifted.reset();
    if (matcher.isActive())
        matcher.apply(tree);
}

// Instead of the per-box pass, resumed: only the top-level boxes, the boxes the view changed around,
// those whose sizes the notes dropped and, below them, the boxes handed down something else than in
// the last run are sized (in pre-order); every other box keeps what the last run gave it. Returns
// the boxes sized.
std::vector<const WTreeNode*> sizeReachedBoxes(KeptPlacement& kept, KeptSizes& keptSizes,
                                               const PlacementSettings& settings, const SizingContext& ctx,
                                               ChartMetrics& metrics)
{
    std::vector<const WTreeNode*> sized;
    PlacementRun& run = kept.run();
    kept.keepSizing();
    keptSizes.keepInPlace(kept.mapping());
    std::priority_queue<int, std::vector<int>, std::greater<>> next;
    std::vector<std::uint8_t> queued(run.boxes().size(), 0);
    const auto queue = [&](int i) {
        if (!queued[static_cast<std::size_t>(i)]) {
            queued[static_cast<std::size_t>(i)] = 1;
            next.push(i);
        }
    };
    for (int root : run.roots())
        queue(root);
    const WTreeNode* focusRoot = run.tree().focusFirst();
    for (int i : kept.dirty())
        queue(i);
    for (std::size_t entry : keptSizes.dropped())
        queue(static_cast<int>(entry));
    while (!next.empty()) {
        const int i = next.top();
        next.pop();
        const PlacedBox& placed = run.at(i);
        const int p = placed.parent;
        const Inherited above = p < 0 ? Inherited{settings.background, 0, nullptr}
                                      : handedDown(run.box(p), Inherited{run.box(p).m_background,
                                                                         kept.layer(p), kept.linesAbove(p)});
        WDiagElement& b = run.box(i);
        sized.push_back(placed.node);
        const std::uint8_t lastFlags = sizingFlags(b);
        // As the per-box pass has it: the boxes of a focused view beside its top have superiors.
        const bool hasSuperior = placed.node->level > 1 && placed.node != focusRoot;
        const Inherited below = flagBox(b, *placed.node, placed.childCount > 0, hasSuperior, above, metrics);
        WSize natural;
        const bool measure = !keptSizes.findAt(static_cast<std::size_t>(i), *placed.node, natural);
        if (measure) {
            natural = computeBoxSize(b, {0, 0}, ctx);
            keptSizes.keepAt(static_cast<std::size_t>(i), b, natural);
        }
        if (kept.sized(i, natural, above.lines, above.layer, measure || b.m_placeFlags != lastFlags))
            applyBoxSize(b, natural, ctx.lpi);
        for (int child : run.children(i)) {
            const WDiagElement& c = run.box(child);
            if (c.m_background != below.colour || kept.layer(child) != below.layer ||
                kept.linesAbove(child) != below.lines)
                queue(child);
        }
    }
    return sized;
}

bool compactsRow(unsigned family)
{
    return family != FAMILY_COLUMN && family != FAMILY_RIGHT_COLUMN && family != FAMILY_LEFT_COLUMN;
}

// Marks the parent if its row or column compaction will compare contours (two or more units).
void markCompaction(PlacementRun& run, int index)
{
    PlacedBox& placed = run.boxes()[static_cast<std::size_t>(index)];
    const WDiagElement& b = *placed.box;
    placed.compactAxis = -1;
    if (!b.layout() || (b.layout()->m_sizeFlags & SZ_NO_OVERLAP) || placed.childCount < 2)
        return;
    const unsigned family = styleOf(b).family;
    int units = 0;
    bool inRun = false;
    for (int child : run.children(index)) {
        const WDiagElement& c = run.box(child);
        if (isAssistant(c)) {
            inRun = false;
            continue;
        }
        const bool leaf = family == FAMILY_LEAF_COLUMNS && (c.m_placeFlags & PF_LEAF);
        if (!(leaf && inRun))
            ++units;
        inRun = leaf;
    }
    if (units >= 2)
        placed.compactAxis = compactsRow(family) ? 0 : 1;
}

// What arranging a parent reads of its layout: the style word field by field, the spacing and the
// line width in logical units. Worked out once for each layout a placement meets (its layouts do
// not change during one).
class LayoutFacts {
public:
    struct Facts {
        ConnectStyle style;
        Spacing spacing;
        int lineWidth = 0; // 0 for none
    };

    explicit LayoutFacts(int lpi) : m_lpi(lpi) {}

    // A box without layout has the default style, no spacing and no line.
    const Facts& of(const WLayout* layout)
    {
        if (!layout)
            return m_none;
        return m_slots.of(layout, [&] {
            return Facts{ConnectStyle::of(layout->m_connectStyle), Spacing::of(*layout, m_lpi),
                         widthToLogical(layout->m_lineWidth, m_lpi)};
        });
    }

private:
    int m_lpi;
    Facts m_none;
    LayoutSlots<Facts> m_slots;
};

// units: scratch storage for the family routines, reused from parent to parent.
void arrangeChildren(PlacementRun& run, int index, bool allowCompaction, std::vector<PackUnit>& units,
                     LayoutFacts& facts)
{
    WDiagElement& p = run.box(index);
    const WLayout* layout = p.layout();
    const LayoutFacts::Facts& f = facts.of(layout);
    ArrangeContext c{run,         index,
                     p,           f.style,
                     f.spacing,   allowCompaction && layout && !(layout->m_sizeFlags & SZ_NO_OVERLAP),
                     f.lineWidth, units};
    const Spacing& s = c.spacing;
    FamilyResult r;
    switch (c.style.family) {
    case FAMILY_LEAF_COLUMNS:
        r = arrangeRow(c, true);
        break;
    case FAMILY_COLUMN:
        r = arrangeColumn(c);
        break;
    case FAMILY_RIGHT_COLUMN:
    case FAMILY_LEFT_COLUMN:
        r = arrangeSideColumn(c);
        break;
    default:
        r = arrangeRow(c, false);
        break;
    }
    if (r.assistants) {
        if (c.style.family == FAMILY_COLUMN)
            placeAssistants(c, r.stem, c.style.childAlign, s.d1 / 2, s.d6);
        else if (c.style.family == FAMILY_RIGHT_COLUMN || c.style.family == FAMILY_LEFT_COLUMN)
            placeSideAssistants(c, r.stem, s.d5, s.d1 >= s.d6 ? (s.d1 - s.d6) / 2 : s.d1, c.style.childAlign,
                                c.style.family == FAMILY_RIGHT_COLUMN);
        else
            placeAssistants(c, r.stem, c.style.childAlign, (s.d1 - s.d5) / 2, s.d6);
    }
    // The parent alone to the frame's origin; its subordinates' targets follow.
    const int ox = -p.m_treeRect.left;
    const int oy = -p.m_treeRect.top;
    if (ox != 0 || oy != 0) {
        p.m_bodyRect.offset(ox, oy);
        p.m_boxRect.offset(ox, oy);
        p.m_treeRect.offset(ox, oy);
        if (!p.m_linkRect.isEmpty())
            p.m_linkRect.offset(ox, oy);
    }
    WRect extent;
    for (int child : run.children(index)) {
        WDiagElement& b = run.box(child);
        run.moveSubtree(child, b.m_target.x + ox - b.m_bodyRect.left, b.m_target.y + oy - b.m_bodyRect.top);
        extent = unite(extent, b.m_treeRect);
    }
    if (c.style.arrange == ARRANGE_ENCLOSE) {
        extent = {extent.left - 2, extent.top - 2, extent.right + 2, extent.bottom + 2};
        WSize size = computeBoxSize(p, {extent.width(), extent.height()}, run.sizing().withoutSurface());
        size.cx = std::max(size.cx, p.m_bodyRect.width());
        applyBoxSize(p, size, run.lpi());
        const WRect t = textRect(p, run.lpi());
        const int dx = (extent.width() - t.width()) / 2 + extent.left - t.left;
        const int dy = (extent.height() - t.height()) / 2 + extent.top - t.top;
        p.m_bodyRect.offset(dx, dy);
        p.m_boxRect.offset(dx, dy);
        p.m_treeRect.offset(dx, dy);
        // Sizing empties the link area, but the connections inside the container still need one:
        // the container's box, which holds every subordinate.
        p.m_linkRect = p.m_boxRect;
    }
    // The container's box may reach past its contents (margins, Above and Below texts), so the
    // parent's own extent is always part of the sub-tree's.
    extent = unite(extent, p.m_treeRect);
    p.m_treeRect = extent;
    run.moveSubtree(index, -extent.left, -extent.top);
}

void placeRoots(PlacementRun& run, WRect& extent)
{
    bool first = true;
    for (int root : run.roots()) {
        const WRect tree = run.box(root).m_treeRect;
        if (first) {
            extent = tree;
            first = false;
            continue;
        }
        const int x = extent.right + run.lpi() / 2;
        run.moveSubtree(root, x - tree.left, extent.top - tree.top);
        const WRect moved = run.box(root).m_treeRect;
        extent.right = std::max(extent.right, moved.right);
        extent.bottom = std::max(extent.bottom, moved.bottom);
    }
}

} // namespace

WRect PlaceChart(WObNTree& tree, WLayoutList& layouts, Surface& surface, const PlacementSettings& settings,
                 ChartMetrics& metrics)
{
    metrics = ChartMetrics{};
    const SizingContext ctx = SizingContext::on(surface, settings.prefs);
    metrics.maxDepth = tree.maxLevel();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        measureZones(*layouts.at(i), surface);
    SizeMatcher matcher(
        {settings.heightRule, settings.widthRule, static_cast<std::uint8_t>(settings.matchScope)},
        metrics.maxDepth, ctx.lpi);
    // A placement is kept only where the engine's own contours and sizes are used.
    KeptPlacement* kept =
        settings.profiles || settings.adjustSize || matcher.isActive() ? nullptr : settings.keptPlacement;
    if (settings.keptPlacement && !kept)
        settings.keptPlacement->forget();
    const bool resumable = kept && settings.keptSizes && settings.keptSizes->local();

    SubtreeProfiles ownProfiles;
    std::optional<PlacementRun> ownRun;
    PlacementRun& run = kept
                            ? kept->start(tree, ctx, resumable)
                            : ownRun.emplace(tree, ctx, settings.profiles ? *settings.profiles : ownProfiles);
    ProfileSource& profiles = run.profiles();
    const int count = static_cast<int>(run.boxes().size());
    metrics.visibleBoxes = static_cast<std::uint32_t>(count);
    const bool resumed = kept && kept->resumed();
    // Collapse, expand and focus can change a box's flags where the view does not change.
    std::optional<std::vector<const WTreeNode*>> sizedAgain;
    if (resumed && !settings.keptSizes->noted(ChangeKind::View) &&
        settings.keptSizes->count() == kept->lastCount())
        sizedAgain = sizeReachedBoxes(*kept, *settings.keptSizes, settings, ctx, metrics);
    else
        sizeBoxes(tree, settings, ctx, matcher, kept, metrics);
    const ResumedSizing resumedSizing{sizedAgain ? std::span<const WTreeNode* const>(*sizedAgain)
                                                 : std::span<const WTreeNode* const>(),
                                      count, static_cast<long long>(run.roots().size())};
    if (const BoundFit fit = fitCoordinateBound(tree, layouts, ctx.lpi, kept ? &kept->boundSums() : nullptr,
                                                sizedAgain ? &resumedSizing : nullptr);
        fit != BoundFit::Within) {
        if (kept) {
            // A cut changes sizes behind the kept state's back, and one edit can change the cut of
            // every box: such a chart is placed afresh and kept by nobody. Its natural sizes, kept
            // or not, do not depend on the cut.
            kept->forget();
            PlacementSettings unkept = settings;
            unkept.keptPlacement = nullptr;
            unkept.keptSizes = nullptr;
            return PlaceChart(tree, layouts, surface, unkept, metrics);
        }
        if (fit == BoundFit::TooLarge) {
            metrics.tooLarge = true;
            return {};
        }
    }
    if (resumed) {
        // Only the boxes arranged again can change their compaction and hand other needs down.
        kept->spread({});
        for (int i : kept->dirty())
            markCompaction(run, i);
        std::vector<int> grown;
        kept->profiles().resumeBelow(run, kept->dirty(), kept->dirtyFlags(), grown);
        kept->spread(grown);
    } else {
        for (int i = 0; i < count; ++i)
            markCompaction(run, i);
        profiles.begin(run);
    }
    // Post-order: a box's sub-trees are arranged before it.
    std::vector<PackUnit> units;
    LayoutFacts facts(run.lpi());
    const auto arrange = [&](int i) {
        if (run.at(i).childCount == 0)
            return;
        if (resumed)
            kept->restore(i);
        arrangeChildren(run, i, true, units, facts);
        profiles.arranged(run, i);
    };
    if (resumed) {
        const std::span<const int> dirty = kept->dirty();
        for (auto it = dirty.rbegin(); it != dirty.rend(); ++it)
            arrange(*it);
    } else {
        for (int i = count - 1; i >= 0; --i)
            arrange(i);
    }
    WRect extent;
    if (resumed)
        kept->restoreRoots();
    placeRoots(run, extent);
    for (int root : run.roots())
        run.settleSubtree(root);
    for (int i = 0; i < count; ++i)
        if (run.box(i).m_marks & (MK_COMANAGE_LEFT | MK_COMANAGE_RIGHT | MK_COMANAGE_BOTH))
            linkCoManagers(run, i);
    for (int i = 0; i < count; ++i) {
        WDiagElement& b = run.box(i);
        extent = unite(extent, shadowRect(b, run.lpi()));
        if (b.m_coLeft || b.m_coRight)
            metrics.coManagerLinks = true;
        metrics.layerCount = std::max(metrics.layerCount, b.m_layer);
        // A container counts the layer of its contents, shown or not, also where sizing did not
        // come this time.
        if (kept && b.layout() && styleOf(b).arrange == ARRANGE_ENCLOSE)
            metrics.layerCount = std::max(metrics.layerCount, static_cast<std::uint16_t>(kept->layer(i) + 1));
    }
    // Co-manager links change only what sizing sets again and the link areas of containers, which
    // their parents' arrangements never read: the placement can be resumed.
    if (kept)
        kept->end();
    return extent;
}
