#include "positioning/connection_segments.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr int NONE_MIN = std::numeric_limits<int>::max();
constexpr int NONE_MAX = std::numeric_limits<int>::min();

// What the scan of the subordinates finds: their anchors' reach, the flattest and narrowest, and
// the assistants'.
struct SubordinateScan {
    int topMin = NONE_MIN;
    int leftMin = NONE_MIN; // STEM_PAST_RIGHT and STEM_PAST_LEFT only
    int rightMax = NONE_MAX;
    bool connected = false; // any non-assistant subordinate that is not disconnected
    int xMin = NONE_MIN;
    int xMax = NONE_MAX;
    int yMin = NONE_MIN;
    int yMax = NONE_MAX;
    int yFlat = 0;           // Q.y of the connected subordinate with the smallest body height
    int xNarrow = 0;         // Q.x of the connected subordinate with the smallest body width
    bool assistants = false; // any connected assistant
    int axMin = NONE_MIN;
    int axMax = NONE_MAX;
    int ay = 0; // centre y of the connected assistant with the smallest body height
};

bool isLeaf(const WDiagElement& box)
{
    return box.m_placeFlags & PF_LEAF;
}

// The anchor points of a parent and its subordinates, taking the insets of each layout among them
// once: a parent's subordinates mostly come in a few layouts, not necessarily one after the other.
// Past the few kept, a layout takes the place of the one kept longest.
class AnchorPoints {
public:
    explicit AnchorPoints(int lpi) : m_lpi(lpi) {}

    WPoint of(const WDiagElement& box, unsigned code)
    {
        if (code >= ANCHOR_CENTRE)
            return bodyCentre(box.m_bodyRect); // the centre reads no insets
        return anchorPoint(box.m_bodyRect, code, insets(box.layout()));
    }

private:
    static constexpr std::size_t KEPT = 4;

    const BodyInsets& insets(const WLayout* layout)
    {
        for (std::size_t k = 0; k < m_count; ++k)
            if (m_layouts[k] == layout)
                return m_insets[k];
        std::size_t k = m_count;
        if (m_count < KEPT)
            ++m_count;
        else
            k = std::exchange(m_oldest, (m_oldest + 1) % KEPT);
        m_layouts[k] = layout;
        m_insets[k] = layout ? BodyInsets::of(*layout, m_lpi) : BodyInsets{};
        return m_insets[k];
    }

    int m_lpi;
    std::size_t m_count = 0;  // layouts kept
    std::size_t m_oldest = 0; // the slot to give up next once all are taken
    std::array<const WLayout*, KEPT> m_layouts{};
    std::array<BodyInsets, KEPT> m_insets{}; // of m_layouts; a box without a layout has none
};

SubordinateScan scanSubordinates(std::span<WTreeNode* const> subordinates, const ConnectStyle& cs,
                                 const LineDistances& dist, AnchorPoints& anchors)
{
    SubordinateScan s;
    const WTreeNode* lastRegular = nullptr;
    for (const WTreeNode* sub : subordinates)
        if (!(sub->object->m_marks & MK_ASSISTANT))
            lastRegular = sub;
    int flatHeight = NONE_MIN;
    int narrowWidth = NONE_MIN;
    int assistantHeight = NONE_MIN;
    for (const WTreeNode* sub : subordinates) {
        const WDiagElement& box = *sub->object;
        const bool assistant = box.m_marks & MK_ASSISTANT;
        if (!assistant) {
            s.topMin = std::min(s.topMin, box.m_treeRect.top);
            if (cs.stemSide == STEM_PAST_RIGHT || cs.stemSide == STEM_PAST_LEFT) {
                // The bus ends at the last subordinate, so only its body must be cleared.
                const WRect& r = sub == lastRegular ? box.m_bodyRect : box.m_treeRect;
                s.leftMin = std::min(s.leftMin, r.left);
                s.rightMax = std::max(s.rightMax, r.right);
            }
        }
        if (box.m_marks & MK_DISCONNECT)
            continue;
        if (assistant) {
            const WPoint c = bodyCentre(box.m_bodyRect);
            s.assistants = true;
            s.axMin = std::min(s.axMin, c.x);
            s.axMax = std::max(s.axMax, c.x);
            if (box.m_bodyRect.height() < assistantHeight) {
                assistantHeight = box.m_bodyRect.height();
                s.ay = c.y;
            }
            continue;
        }
        WPoint q = anchors.of(box, cs.childAnchor);
        if (cs.lineKind == LINE_LEAF_RUNS && isLeaf(box))
            q.x = box.m_bodyRect.left - dist.d6; // a leaf column joins at its stem
        s.connected = true;
        s.xMin = std::min(s.xMin, q.x);
        s.xMax = std::max(s.xMax, q.x);
        s.yMin = std::min(s.yMin, q.y);
        s.yMax = std::max(s.yMax, q.y);
        if (box.m_bodyRect.height() < flatHeight) {
            flatHeight = box.m_bodyRect.height();
            s.yFlat = q.y;
        }
        if (box.m_bodyRect.width() < narrowWidth) {
            narrowWidth = box.m_bodyRect.width();
            s.xNarrow = q.x;
        }
    }
    return s;
}

} // namespace

const WLayout* nearestVisibleLayout(const WTreeNode& node)
{
    const WLayout* own = node.object->layout();
    for (const WTreeNode* p = &node; p; p = WObNTree::parent(p)) {
        if (!(p->object->m_marks & MK_INVISIBLE))
            return p->object->layout() ? p->object->layout() : own;
    }
    return own;
}

const WLayout* lineLayout(const WTreeNode& node)
{
    const std::uint16_t marks = node.object->m_marks;
    if ((marks & MK_INVISIBLE) && !(marks & MK_COMANAGE_BOTH))
        return nearestVisibleLayout(node);
    return node.object->layout();
}

WPen linePen(const WLayout* layout, int lpi)
{
    if (!layout || layout->m_lineWidth == WIDTH_NONE)
        return WPen::null();
    return {PenStyle::Solid, widthToLogical(layout->m_lineWidth, lpi), layout->m_lineColor};
}

ConnectStyle lineStyle(const WDiagElement& parent)
{
    const WLayout* layout = parent.layout();
    ConnectStyle cs = ConnectStyle::of(layout ? layout->m_connectStyle : WLayout().m_connectStyle);
    if ((parent.m_marks & MK_COMANAGE_BOTH) && cs.family != FAMILY_LEAF_COLUMNS) {
        cs.parentAnchor = ANCHOR_CENTRE;
        cs.childAnchor = ANCHOR_CENTRE;
        cs.lineKind = LINE_NONE;
        cs.stemSide = STEM_NONE;
        cs.stemKind = cs.family == FAMILY_ROW ? BUS_ACROSS_FLAT : BUS_DOWN_NARROW;
    }
    return cs;
}

LineDistances lineDistances(const WDiagElement& parent, unsigned family, int lpi)
{
    const WLayout* layout = parent.layout();
    if (!layout)
        return {};
    LineDistances d{layoutMeasure(*layout, M_SUB_DISTANCE, lpi), layoutMeasure(*layout, M_VSTEM, lpi),
                    layoutMeasure(*layout, M_HSTEM, lpi)};
    if (family == FAMILY_RIGHT_COLUMN || family == FAMILY_LEFT_COLUMN)
        d.d6 = std::min(d.d6, d.d1);
    else
        d.d5 = std::min(d.d5, d.d1);
    return d;
}

namespace {

// One parent's line geometry as it is worked out: the style fields in force (a line kind, bus form
// and stem side that the subordinates or marks switch off read LINE_NONE, BUS_NONE, STEM_NONE), the
// parent anchor P, the stem end S, and the segments so far.
class LineBuilder {
public:
    LineBuilder(const WDiagElement& parent, std::span<WTreeNode* const> subordinates, int lpi,
                ConnectionLines& out)
        : m_pb(parent), m_subordinates(subordinates), m_out(out), m_cs(lineStyle(parent)),
          m_dist(lineDistances(parent, m_cs.family, lpi)), m_anchors(lpi),
          m_scan(scanSubordinates(subordinates, m_cs, m_dist, m_anchors))
    {
    }

    void build()
    {
        chooseStyle();
        start();
        stem();
        bus();
        drops();
        assistantLines();
    }

private:
    void add(WPoint from, WPoint to, SegmentRole role) { m_out.segments.push_back({from, to, role}); }
    bool invisible() const { return m_pb.m_marks & MK_INVISIBLE; }

    // The fields in force, P, and the co-manager of both in a row with leaf columns, whose stem end
    // is fixed here and whose stem is never drawn.
    void chooseStyle()
    {
        const SubordinateScan& s = m_scan;
        m_line = m_cs.lineKind;
        m_bus = m_cs.stemKind;
        m_stem = m_cs.stemSide;
        if (!s.connected)
            m_line = m_bus = m_stem = 0; // only assistant lines can follow
        if (invisible() && m_bus == BUS_NONE) {
            // Without a body a bus must carry the drops.
            m_bus = m_line == LINE_VERTICAL     ? BUS_ACROSS_STEM
                    : m_line == LINE_HORIZONTAL ? BUS_ALONG_STEM
                                                : BUS_NONE;
        }
        m_p = m_anchors.of(m_pb, m_cs.parentAnchor);
        m_stemEnd = m_p;
        if ((m_pb.m_marks & MK_COMANAGE_BOTH) && m_cs.family == FAMILY_LEAF_COLUMNS && s.connected) {
            m_stemStep = false;
            if (s.xMin != s.xMax) {
                m_stemEnd = {m_p.x, s.topMin - m_dist.d5};
            } else if (s.yMin == s.yMax) {
                m_line = m_bus = m_stem = 0;
            } else {
                m_scan.xNarrow = s.xMin;
                m_stemEnd = {m_scan.xNarrow, s.yMin};
                m_bus = BUS_DOWN_NARROW;
            }
        }
    }

    // An invisible parent's line from its body centre to P.
    void start()
    {
        if (invisible() && m_cs.parentAnchor != ANCHOR_CENTRE)
            add(bodyCentre(m_pb.m_bodyRect), m_p, SegmentRole::Start);
    }

    void stem()
    {
        const SubordinateScan& s = m_scan;
        if (!m_stemStep || m_stem < STEM_CENTRE || m_stem > STEM_PAST_LEFT)
            return;
        switch (m_stem) {
        case STEM_CENTRE:
            m_stemEnd = {m_p.x, s.topMin - m_dist.d5};
            break;
        case STEM_LEFT:
            m_stemEnd = {m_pb.m_bodyRect.left - m_dist.d6, m_p.y};
            break;
        case STEM_RIGHT:
            m_stemEnd = {m_pb.m_bodyRect.right + m_dist.d6, m_p.y};
            break;
        case STEM_TO_FIRST:
            m_stemEnd = {s.xMin, s.yFlat};
            break;
        case STEM_TO_LAST:
            m_stemEnd = {s.xMax, s.yFlat};
            break;
        case STEM_DOWN_TO_FLAT:
            m_stemEnd = {m_p.x, s.yFlat};
            break;
        case STEM_PAST_RIGHT:
            m_stemEnd = {s.rightMax + m_dist.d6, m_p.y};
            break;
        default: // STEM_PAST_LEFT
            m_stemEnd = {s.leftMin - m_dist.d6, m_p.y};
            break;
        }
        m_parentStem = m_stem == STEM_CENTRE || m_stem == STEM_LEFT || m_stem == STEM_RIGHT ||
                       m_stem == STEM_DOWN_TO_FLAT;
        add(m_p, m_stemEnd, SegmentRole::Stem);
    }

    void bus()
    {
        const SubordinateScan& s = m_scan;
        const WPoint sp = m_stemEnd;
        switch (m_bus) {
        case BUS_ACROSS_STEM:
            add({std::min(sp.x, s.xMin), sp.y}, {std::max(sp.x, s.xMax), sp.y}, SegmentRole::Bus);
            break;
        case BUS_DOWN_FROM_STEM:
            add(sp, {sp.x, s.yMax}, SegmentRole::Bus);
            break;
        case BUS_ACROSS_FLAT:
            add({s.xMin, s.yFlat}, {s.xMax, s.yFlat}, SegmentRole::Bus);
            break;
        case BUS_DOWN_NARROW:
            add({s.xNarrow, s.yMin}, {s.xNarrow, s.yMax}, SegmentRole::Bus);
            break;
        case BUS_ALONG_STEM:
            add({sp.x, std::min(sp.y, s.yMin)}, {sp.x, std::max(sp.y, s.yMax)}, SegmentRole::Bus);
            break;
        default:
            break;
        }
    }

    void drops()
    {
        if (m_line == LINE_NONE)
            return;
        const WPoint sp = m_stemEnd;
        // From the last subordinate to the first, so the first leaf met of a run is its lowest.
        bool inLeafRun = false;
        int runX = sp.x;
        for (auto it = m_subordinates.rbegin(); it != m_subordinates.rend(); ++it) {
            const WDiagElement& box = *(*it)->object;
            if (box.m_marks & (MK_ASSISTANT | MK_DISCONNECT)) {
                inLeafRun = false;
                continue;
            }
            const WPoint q = m_anchors.of(box, m_cs.childAnchor);
            unsigned mode = m_line;
            int fromX = sp.x;
            if (m_line == LINE_LEAF_RUNS && isLeaf(box)) {
                mode = LINE_HORIZONTAL;
                if (!inLeafRun) {
                    runX = box.m_bodyRect.left - m_dist.d6;
                    add({runX, sp.y}, {runX, q.y}, SegmentRole::LeafStem);
                    inLeafRun = true;
                }
                fromX = runX;
            } else {
                inLeafRun = false;
            }
            switch (mode) {
            case LINE_VERTICAL:
            case LINE_LEAF_RUNS:
                add({q.x, sp.y}, q, SegmentRole::Drop);
                break;
            case LINE_HORIZONTAL:
                add({fromX, q.y}, q, SegmentRole::Drop);
                break;
            case LINE_STRAIGHT:
                add(sp, q, SegmentRole::Drop);
                break;
            default:
                break;
            }
        }
    }

    // The line the assistants hang from, and without a parent stem the join from the parent to it
    // when all of them stand on one side of the parent's centre.
    void assistantLines()
    {
        const SubordinateScan& s = m_scan;
        if (!s.assistants)
            return;
        const WPoint sp = m_stemEnd;
        if (m_parentStem) {
            add({std::min(sp.x, s.axMin), s.ay}, {std::max(sp.x, s.axMax), s.ay}, SegmentRole::AssistantBus);
            return;
        }
        add({s.axMin, s.ay}, {s.axMax, s.ay}, SegmentRole::AssistantBus);
        constexpr std::uint16_t detached = MK_INVISIBLE | MK_COMANAGE_BOTH | MK_DISCONNECT;
        if ((m_pb.m_marks & detached) == detached || m_cs.arrange == ARRANGE_ENCLOSE)
            return;
        const int centreX = bodyCentre(m_pb.m_bodyRect).x;
        if (!(s.axMax < centreX || s.axMin > centreX))
            return; // assistants on both sides: the assistant line passes the parent
        const WPoint from = m_stem == STEM_PAST_RIGHT  ? WPoint{s.axMax, sp.y}
                            : m_stem == STEM_PAST_LEFT ? WPoint{s.axMin, sp.y}
                                                       : bodyCentre(m_pb.m_bodyRect);
        const int nearX = std::abs(from.x - s.axMin) <= std::abs(from.x - s.axMax) ? s.axMin : s.axMax;
        add(from, {nearX, s.ay}, SegmentRole::AssistantJoin);
    }

    const WDiagElement& m_pb;
    std::span<WTreeNode* const> m_subordinates;
    ConnectionLines& m_out;
    ConnectStyle m_cs;
    LineDistances m_dist;
    AnchorPoints m_anchors; // of the parent and its subordinates
    SubordinateScan m_scan;
    unsigned m_line = LINE_NONE;
    unsigned m_bus = BUS_NONE;
    unsigned m_stem = STEM_NONE;
    WPoint m_p;
    WPoint m_stemEnd;
    bool m_stemStep = true;    // false: the stem end is fixed without a stem
    bool m_parentStem = false; // a stem from the parent itself, which the assistants' line meets
};

} // namespace

void connectionSegments(const WTreeNode& parent, std::span<WTreeNode* const> subordinates, int lpi,
                        ConnectionLines& out)
{
    out.segments.clear();
    out.layout = lineLayout(parent);
    out.pen = linePen(out.layout, lpi);
    const WDiagElement& pb = *parent.object;
    if (out.pen.style == PenStyle::None || subordinates.empty() || !pb.layout())
        return;
    LineBuilder(pb, subordinates, lpi, out).build();
}

void connectionSegments(const WTreeNode& parent, int lpi, ConnectionLines& out)
{
    std::vector<WTreeNode*> subordinates;
    for (WTreeNode* p = WObNTree::nextVisible(&parent); p && p->level > parent.level;
         p = WObNTree::nextVisible(p))
        if (p->level == parent.level + 1)
            subordinates.push_back(p);
    connectionSegments(parent, subordinates, lpi, out);
}
