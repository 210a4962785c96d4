/*
 * Links a co-manager to a subordinate of a box beside it by storing a pointer in that subordinate
 * and raising the co-manager's drawing layer. linkCoManagers reads the marks of one box, looks
 * along its siblings for neighbours, and picks the subordinate with firstSuitable for a left link
 * or rightTarget for a right one. Boxes are passed as run indices with -1 for none, and the run
 * must already hold positions, parents and sub-tree ends.
 */
#include "positioning/comanagers.h"

#include "positioning/connect_style.h"
#include "positioning/placement_run.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"

#include <span>

namespace {

unsigned familyOf(const WDiagElement& b)
{
    // A box without a layout counts as FAMILY_ROW, whose value is 0.
    return b.layout() ? csGet(b.layout()->m_connectStyle, CS_FAMILY) : 0;
}
unsigned rowAsZero(unsigned family)
{
    return family == FAMILY_LEAF_COLUMNS ? FAMILY_ROW : family;
}

bool isSibling(const WDiagElement& b)
{
    return !(b.m_marks & (MK_ASSISTANT | MK_COMANAGE_BOTH));
}
bool isSuitable(const WDiagElement& b)
{
    return !(b.m_marks & (MK_ASSISTANT | MK_DISCONNECT));
}

// The nearest co-manager sibling of index on one side, or -1.
int nearestSibling(const PlacementRun& run, int index, int step)
{
    const std::span<const int> sibs = run.siblings(index);
    for (int k = run.at(index).position + step; k >= 0 && k < static_cast<int>(sibs.size()); k += step) {
        if (isSibling(run.box(sibs[static_cast<std::size_t>(k)])))
            return sibs[static_cast<std::size_t>(k)];
    }
    return -1;
}

int firstSuitable(const PlacementRun& run, int root)
{
    for (int child : run.children(root))
        if (isSuitable(run.box(child)))
            return child;
    return -1;
}

// The subordinate of root a right link goes to.
int rightTarget(const PlacementRun& run, int root)
{
    const WDiagElement& r = run.box(root);
    const int superior = run.at(root).parent;
    const unsigned superiorFamily = superior < 0 ? FAMILY_ROW : rowAsZero(familyOf(run.box(superior)));
    // Leaf columns compare as a row, so such a box under a row parent goes on to its last suitable
    // subordinate, while a column box there yields its first. A root without a superior is
    // compared with FAMILY_ROW.
    if (rowAsZero(familyOf(r)) != superiorFamily)
        return firstSuitable(run, root);
    const std::span<const int> kids = run.children(root);
    int k = static_cast<int>(kids.size()) - 1;
    while (k >= 0 && !isSuitable(run.box(kids[static_cast<std::size_t>(k)])))
        --k;
    if (k < 0)
        return -1;
    if (familyOf(r) != FAMILY_LEAF_COLUMNS ||
        !(run.box(kids[static_cast<std::size_t>(k)]).m_placeFlags & PF_LEAF))
        return kids[static_cast<std::size_t>(k)];
    // The run of leaves ending there: its first leaf that is not disconnected.
    int start = k;
    while (start > 0 && (run.box(kids[static_cast<std::size_t>(start - 1)]).m_placeFlags & PF_LEAF))
        --start;
    // With a run of leaves at 3, 4 and 5 and only 3 disconnected, leaf 4 is returned.
    for (int j = start; j <= k; ++j) {
        if (!(run.box(kids[static_cast<std::size_t>(j)]).m_marks & MK_DISCONNECT))
            return kids[static_cast<std::size_t>(j)];
    }
    return kids[static_cast<std::size_t>(k)];
}

// Draws the co-manager m and its sub-tree over the linked subordinate t.
void adjustLayers(PlacementRun& run, int t, int m, bool leftLink)
{
    WDiagElement& mb = run.box(m);
    // A left link puts the co-manager one layer above the subordinate, a right link level with it.
    // With t on layer 2 and m on 1, a is 2 for a left link and 1 for a right one.
    const int a = (leftLink ? 1 : 0) + run.box(t).m_layer - mb.m_layer;
    if (a <= 0)
        return;
    // The shadow offset advances with the layer but wraps within its two bits: 3 raised by 2
    // becomes 1.
    const unsigned offset =
        (static_cast<unsigned>(mb.m_placeFlags & PF_SHADOW_LAYER) + static_cast<unsigned>(a)) & 3u;
    mb.m_placeFlags = static_cast<std::uint8_t>((mb.m_placeFlags & ~PF_SHADOW_LAYER) | offset);
    for (int k = m; k < run.at(m).end; ++k)
        run.box(k).m_layer = static_cast<std::uint16_t>(run.box(k).m_layer + a);
}

void link(PlacementRun& run, int t, int m, bool leftLink, std::uint8_t flag)
{
    // Either index may be -1 from a search that found nothing; box, flag and layers then stay
    // untouched.
    if (t < 0 || m < 0)
        return;
    WDiagElement& tb = run.box(t);
    (leftLink ? tb.m_coLeft : tb.m_coRight) = &run.box(m);
    tb.m_placeFlags |= flag;
    adjustLayers(run, t, m, leftLink);
}

} // namespace

void linkCoManagers(PlacementRun& run, int index)
{
    WDiagElement& x = run.box(index);
    if (x.m_marks & MK_COMANAGE_LEFT) {
        const int l = nearestSibling(run, index, -1);
        if (l >= 0)
            link(run, rightTarget(run, l), index, false, 0);
    }
    if (x.m_marks & MK_COMANAGE_RIGHT) {
        const int r = nearestSibling(run, index, 1);
        if (r >= 0)
            link(run, firstSuitable(run, r), index, true, 0);
    }
    // The roles turn round here: the neighbours are the co-managers, so their sub-trees are raised
    // and x's own subordinates hold the pointers.
    if (x.m_marks & MK_COMANAGE_BOTH) {
        const int l = nearestSibling(run, index, -1);
        const int r = nearestSibling(run, index, 1);
        if (l >= 0)
            link(run, firstSuitable(run, index), l, true, PF_LEFT_FROM_SUPERIOR);
        if (r >= 0)
            link(run, rightTarget(run, index), r, false, PF_RIGHT_FROM_SUPERIOR);
        // A container without visible subordinates is sized and linked as an ordinary box.
        if (x.m_placeFlags & PF_ENCLOSES) {
            x.m_placeFlags |= PF_LINKS_UP;
            x.m_linkRect = x.m_bodyRect;
        }
    }
}
