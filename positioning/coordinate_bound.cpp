#include "positioning/coordinate_bound.h"

#include "positioning/box_sizing.h"
#include "positioning/connect_style.h"

#include "model/layout_slots.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wlayoutlist.h"
#include "model/wobntree.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Bounds saturate here, far above the limit: two of them add without wrapping.
constexpr long long BIG = 1LL << 60;

long long add(long long a, long long b)
{
    return std::min(a + b, BIG);
}

// a × num / den rounded up (den > 0), saturating.
long long scaledUp(long long a, long long num, long long den)
{
    return num != 0 && a > BIG / num ? BIG : (a * num + den - 1) / den;
}

// The engine's conversions (WMeasurement::toLogical, widthToDevice) without their cast to int, so a
// scale that would wrap them gives a bound past the limit instead.
long long measure(const WLayout& layout, std::size_t index, int lpi)
{
    return (static_cast<long long>(layout.m_measures[index].value()) * static_cast<unsigned>(lpi) + 1270) /
           2540;
}

long long lineWidth(std::int16_t code, int lpi)
{
    return code < 0 ? 0 : (static_cast<long long>(code) * static_cast<unsigned>(lpi) + 72) / 144;
}

long long magnitude(int v)
{
    return std::llabs(static_cast<long long>(v));
}

// A layout's own contribution, worked once per layout: its spacings (D1 to D6) and line width;
// the border and margins inside its body, which anchor points stand in from (outside a body cut
// smaller than them); for a container also its Top and Bottom zones, which it adds around its
// subordinates, and its minimum size, which it never falls below. The sides of the minimum size
// give a fixed ratio.
struct LayoutReach {
    std::array<long long, 6> d{};
    long long line = 0;
    long long x = 0;
    long long y = 0;
    long long containerX = 0;
    long long containerY = 0;
    long long minW = 1;
    long long minH = 1;
    bool fixedRatio = false;
    bool widensSideColumn = false;

    static LayoutReach of(const WLayout& l, int lpi)
    {
        LayoutReach r;
        for (std::size_t k = 0; k < r.d.size(); ++k)
            r.d[k] = measure(l, M_SUB_DISTANCE + k, lpi);
        r.line = lineWidth(l.m_lineWidth, lpi);
        const long long border = 2 * lineWidth(l.m_borderWidth, lpi);
        r.x = measure(l, M_LEFT, lpi) + measure(l, M_RIGHT, lpi) + border;
        r.y = measure(l, M_TOP, lpi) + measure(l, M_BOTTOM, lpi) + border;
        r.minW = std::max((l.m_sizeFlags & SZ_AUTO_WIDTH) ? 0 : measure(l, M_MIN_WIDTH, lpi), 1LL);
        r.minH = std::max((l.m_sizeFlags & SZ_AUTO_HEIGHT) ? 0 : measure(l, M_MIN_HEIGHT, lpi), 1LL);
        // The 2 units it stands off its subordinates on every side.
        r.containerX = r.minW + 4;
        r.containerY = r.minH + measure(l, M_TOP_MIDDLE, lpi) + measure(l, M_BOTTOM_MIDDLE, lpi) +
                       l.m_zoneHeight[ZONE_TOP] + l.m_zoneHeight[ZONE_BOTTOM] + 4;
        r.fixedRatio = l.m_sizeFlags & SZ_FIXED_RATIO;
        const ConnectStyle style = ConnectStyle::of(l.m_connectStyle);
        r.widensSideColumn = (style.family == FAMILY_RIGHT_COLUMN || style.family == FAMILY_LEFT_COLUMN) &&
                             style.arrange == ARRANGE_WIDEN;
        return r;
    }
};

// LayoutReach by layout.
class ReachCache {
public:
    explicit ReachCache(int lpi) : m_lpi(lpi) {}

    // fresh: the reach was worked out now (the layout is new here, or its slot was taken since).
    const LayoutReach& of(const WLayout& layout, bool& fresh)
    {
        return m_slots.of(
            &layout, [&] { return LayoutReach::of(layout, m_lpi); }, fresh);
    }
    const LayoutReach& of(const WLayout& layout)
    {
        bool fresh = false;
        return of(layout, fresh);
    }

private:
    int m_lpi;
    LayoutSlots<LayoutReach> m_slots;
};

void raise(ChartSpacing& s, const LayoutReach& r)
{
    for (std::size_t k = 0; k < s.d.size(); ++k)
        s.d[k] = std::max(s.d[k], r.d[k]);
    s.line = std::max(s.line, r.line);
}

// What placement may add beside one box along each axis, whichever layouts its superior, itself and
// its sub-tree have. As a subordinate a box is given the gap to its neighbour (D2 across, D3 down a
// column or a leaf run), the stem of its leaf run (D6 and half a line), an assistant's distances (D1,
// D5, D6) and its contour's line thickness on either side; as a superior it adds the distance to
// its subordinates (D1), its offset (D4), its stem (D6) and a line beside its link area; and
// truncating halvings lose a unit here and there.
struct BoxSlack {
    long long x = 0;
    long long y = 0;

    static BoxSlack of(const ChartSpacing& s)
    {
        const auto& d = s.d;
        const long long rest = 3 * s.line + 8;
        return {2 * (d[0] + d[1] + d[3] + d[4] + d[5]) + rest, 2 * (d[0] + d[2] + d[4] + d[5]) + rest};
    }
};

// The body size of box with both sides cut to at most `cut`. A fixed-ratio body is cut by its
// height and its width derived from it as applyBoxSize does, held where the width would fall to 0.
WSize cutBody(const WDiagElement& box, long long cut, int lpi)
{
    const WSize size{box.m_bodyRect.width(), box.m_bodyRect.height()};
    if (size.cx <= cut && size.cy <= cut)
        return size;
    const WLayout* layout = box.layout();
    if (layout && (layout->m_sizeFlags & SZ_FIXED_RATIO)) {
        const WSize min = minimumSize(*layout, lpi);
        if (min.cx > 0 && min.cy > 0) {
            const long long lowest = std::min<long long>((min.cy + min.cx - 1) / min.cx, size.cy);
            const long long h = std::max(
                {std::min({static_cast<long long>(size.cy), cut, cut * min.cy / min.cx}), lowest, 1LL});
            return {static_cast<int>(h * min.cx / min.cy), static_cast<int>(h)};
        }
    }
    return {static_cast<int>(std::min<long long>(size.cx, std::max(cut, 1LL))),
            static_cast<int>(std::min<long long>(size.cy, std::max(cut, 1LL)))};
}

// One box on the walk: its own bound and what its subordinates' sub-trees have added so far.
struct Frame {
    int level = 0;
    long long ownX = 0;
    long long ownY = 0;
    // A fixed-ratio box that placement sizes again from its subordinates: the ratio's sides.
    bool resized = false;
    long long minW = 1;
    long long minH = 1;
    long long subX = 0;
    long long subY = 0;
    bool hasSubordinates = false;
};

Frame frameOf(const WTreeNode& node, const BoxSlack& slack, ReachCache& reaches, long long cut, int lpi)
{
    const WDiagElement& b = *node.object;
    const WSize body = cutBody(b, cut, lpi);
    Frame f;
    f.level = node.level;
    // The Above and Below bands stay as they are.
    f.ownX = add(magnitude(body.cx), slack.x);
    f.ownY = add(add(magnitude(b.m_boxRect.height() - b.m_bodyRect.height()), magnitude(body.cy)), slack.y);
    if (const WLayout* layout = b.layout()) {
        const LayoutReach& r = reaches.of(*layout);
        f.ownX = add(f.ownX, r.x);
        f.ownY = add(f.ownY, r.y);
        const bool encloses = b.m_placeFlags & PF_ENCLOSES;
        if (encloses) {
            f.ownX = add(f.ownX, r.containerX);
            f.ownY = add(f.ownY, r.containerY);
        }
        f.resized = r.fixedRatio && (encloses || r.widensSideColumn);
        f.minW = r.minW;
        f.minH = r.minH;
    }
    return f;
}

ChartSpacing chartSpacing(const WObNTree& tree, const WLayoutList& layouts, ReachCache& reaches)
{
    ChartSpacing s;
    for (std::size_t i = 0; i < layouts.size(); ++i)
        raise(s, reaches.of(*layouts.at(i)));
    // A box's layout is normally one of the list; one that is not still counts.
    for (const WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n))
        if (const WLayout* layout = n->object->layout())
            raise(s, reaches.of(*layout));
    return s;
}

// The bound without the walk's sub-tree frames, in one pass that reads each box once: on x the walk
// adds every box's own bound whatever its place in the tree, and on y a sum over every box is at
// least its largest sum along a top-level tree. Exact on x and larger on y, it decides nearly every
// chart at a fraction of the walk's cost; it cannot stand in for the walk where a fixed-ratio box is
// sized again from its subordinates (FlatSums::ratioResized).
class FlatPass {
public:
    FlatPass(FlatSums& sums, int lpi) : m_sums(sums), m_reaches(lpi) {}

    void addLayouts(const WLayoutList& layouts)
    {
        for (std::size_t i = 0; i < layouts.size(); ++i)
            raise(m_sums.spacing, m_reaches.of(*layouts.at(i)));
    }
    void addBox(const WDiagElement& b)
    {
        FlatSums& own = m_sums;
        own.x = add(own.x, magnitude(b.m_bodyRect.width()));
        own.y = add(own.y, add(magnitude(b.m_boxRect.height() - b.m_bodyRect.height()),
                               magnitude(b.m_bodyRect.height())));
        const WLayout* layout = b.layout();
        if (!layout)
            return;
        if (layout != m_last) {
            m_last = layout;
            bool fresh = false;
            m_reach = &m_reaches.of(*layout, fresh);
            if (fresh)
                raise(own.spacing, *m_reach);
        }
        own.x = add(own.x, m_reach->x);
        own.y = add(own.y, m_reach->y);
        if (b.m_placeFlags & PF_ENCLOSES) {
            own.x = add(own.x, m_reach->containerX);
            own.y = add(own.y, m_reach->containerY);
            own.ratioResized = own.ratioResized || m_reach->fixedRatio;
        }
        own.ratioResized = own.ratioResized || (m_reach->fixedRatio && m_reach->widensSideColumn);
    }

private:
    FlatSums& m_sums;
    ReachCache m_reaches;
    const WLayout* m_last = nullptr;
    const LayoutReach* m_reach = nullptr;
};

FlatSums flatSums(const WObNTree& tree, const WLayoutList& layouts, int lpi)
{
    FlatSums sums;
    FlatPass pass(sums, lpi);
    pass.addLayouts(layouts);
    // A box is a top-level one of the view when no box before it has a smaller level.
    int lowest = std::numeric_limits<int>::max();
    for (const WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n)) {
        ++sums.boxes;
        if (n->level <= lowest) {
            lowest = n->level;
            ++sums.roots;
        }
        pass.addBox(*n->object);
    }
    sums.known = true;
    return sums;
}

// The last run's sums with the boxes sized again added once more (and the spacing of every layout
// of the list, which may have gained one).
FlatSums raisedSums(const FlatSums& last, const WLayoutList& layouts, const ResumedSizing& resumed, int lpi)
{
    FlatSums sums = last;
    FlatPass pass(sums, lpi);
    pass.addLayouts(layouts);
    for (const WTreeNode* n : resumed.sizedAgain)
        pass.addBox(*n->object);
    sums.boxes = std::max(sums.boxes, resumed.boxes);
    sums.roots = std::max(sums.roots, resumed.roots);
    return sums;
}

bool holdsFlat(const FlatSums& sums, int lpi)
{
    if (sums.boxes == 0)
        return true;
    const BoxSlack slack = BoxSlack::of(sums.spacing);
    const long long lpiMagnitude = magnitude(lpi);
    const CoordinateBound bound{
        add(add(sums.x, scaledUp(sums.boxes, slack.x, 1)), scaledUp(sums.roots + 1, lpiMagnitude, 1)),
        add(add(sums.y, scaledUp(sums.boxes, slack.y, 1)), lpiMagnitude)};
    return bound.holds() && !sums.ratioResized;
}

} // namespace

CoordinateBound coordinateBound(const WObNTree& tree, const WLayoutList& layouts, int lpi, long long cut)
{
    ReachCache reaches(lpi);
    const BoxSlack slack = BoxSlack::of(chartSpacing(tree, layouts, reaches));
    CoordinateBound total;
    std::vector<Frame> stack;
    // A finished sub-tree: its extent is its own box beside (or above) its subordinates' sub-trees.
    // A fixed-ratio box sized from them takes the side its ratio derives from the other one where
    // that is longer; it is centred on them, so its own margins may stand out once more.
    const auto finish = [&] {
        const Frame f = stack.back();
        stack.pop_back();
        long long x = add(f.ownX, f.subX);
        long long y = add(f.ownY, f.subY);
        if (f.resized && f.hasSubordinates) {
            const long long w = std::max(x, scaledUp(y, f.minW, f.minH));
            const long long h = std::max(y, scaledUp(x, f.minH, f.minW));
            x = add(w, f.ownX);
            y = add(h, f.ownY);
        }
        if (stack.empty()) {
            // Top-level boxes stand side by side, half an inch apart, with their tops aligned.
            total.x = add(total.x, add(x, magnitude(lpi)));
            total.y = std::max(total.y, y);
            return;
        }
        Frame& superior = stack.back();
        superior.subX = add(superior.subX, x);
        superior.subY = add(superior.subY, y);
        superior.hasSubordinates = true;
    };
    for (const WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n)) {
        while (!stack.empty() && stack.back().level >= n->level)
            finish();
        stack.push_back(frameOf(*n, slack, reaches, cut, lpi));
    }
    while (!stack.empty())
        finish();
    // Shadows stand out of their bodies by at most a quarter of an inch.
    if (total.x != 0) {
        total.x = add(total.x, magnitude(lpi));
        total.y = add(total.y, magnitude(lpi));
    }
    return total;
}

BoundFit fitCoordinateBound(WObNTree& tree, const WLayoutList& layouts, int lpi, FlatSums* sums,
                            const ResumedSizing* resumed)
{
    if (sums && resumed && sums->known) {
        const FlatSums raised = raisedSums(*sums, layouts, *resumed, lpi);
        if (holdsFlat(raised, lpi)) {
            *sums = raised;
            return BoundFit::Within;
        }
    }
    const FlatSums exact = flatSums(tree, layouts, lpi);
    if (sums)
        *sums = exact;
    if (holdsFlat(exact, lpi))
        return BoundFit::Within;
    if (coordinateBound(tree, layouts, lpi).holds())
        return BoundFit::Within;
    if (!coordinateBound(tree, layouts, lpi, 1).holds()) {
        for (WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n)) {
            WDiagElement& b = *n->object;
            b.m_bodyRect = b.m_boxRect = b.m_treeRect = b.m_linkRect = b.m_shadowRect = {};
        }
        return BoundFit::TooLarge;
    }
    // The bound grows with the cut: the largest cut that holds lies between one that holds and the
    // largest body side, which does not.
    long long holds = 1;
    long long fails = 1;
    for (const WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n))
        fails = std::max(
            {fails, magnitude(n->object->m_bodyRect.width()), magnitude(n->object->m_bodyRect.height())});
    while (fails - holds > 1) {
        const long long mid = holds + (fails - holds) / 2;
        (coordinateBound(tree, layouts, lpi, mid).holds() ? holds : fails) = mid;
    }
    for (WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n)) {
        WDiagElement& b = *n->object;
        const WSize body = cutBody(b, holds, lpi);
        if (body.cx != b.m_bodyRect.width() || body.cy != b.m_bodyRect.height())
            applyBoxSize(b, body, lpi);
    }
    return BoundFit::Cut;
}
