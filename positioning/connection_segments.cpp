#include "positioning/connection_segments.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int NONE_MIN = std::numeric_limits<int>::max();
constexpr int NONE_MAX = std::numeric_limits<int>::min();

// What the scan of the subordinates finds (step 2 of the line geometry).
struct SubordinateScan {
    int topMin = NONE_MIN;
    int leftMin = NONE_MIN; // stem sides 7 and 8 only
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

SubordinateScan scanSubordinates(std::span<WTreeNode* const> subordinates, const ConnectStyle& cs,
                                 const LineDistances& dist, int lpi)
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
            if (cs.stemSide == 7 || cs.stemSide == 8) {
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
        WPoint q = anchorPoint(box, cs.childAnchor, lpi);
        if (cs.lineKind == 4 && isLeaf(box))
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
        cs.parentAnchor = 8;
        cs.childAnchor = 8;
        cs.lineKind = 0;
        cs.stemSide = 0;
        cs.stemKind = cs.family == FAMILY_ROW ? 3 : 4;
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

void connectionSegments(const WTreeNode& parent, std::span<WTreeNode* const> subordinates, int lpi,
                        ConnectionLines& out)
{
    out.segments.clear();
    out.layout = lineLayout(parent);
    out.pen = linePen(out.layout, lpi);
    const WDiagElement& pb = *parent.object;
    if (out.pen.style == PenStyle::None || subordinates.empty() || !pb.layout())
        return;
    auto add = [&](WPoint from, WPoint to, SegmentRole role) { out.segments.push_back({from, to, role}); };

    ConnectStyle cs = lineStyle(pb);
    const LineDistances dist = lineDistances(pb, cs.family, lpi);
    SubordinateScan s = scanSubordinates(subordinates, cs, dist, lpi);
    const bool invisible = pb.m_marks & MK_INVISIBLE;
    unsigned a = cs.lineKind;
    unsigned b = cs.stemKind;
    unsigned c = cs.stemSide;
    if (!s.connected)
        a = b = c = 0; // only assistant lines can follow
    if (invisible && b == 0)
        b = a == 1 ? 1 : a == 2 ? 5 : 0; // without a body a bus must carry the drops

    const WPoint p = anchorPoint(pb, cs.parentAnchor, lpi);
    WPoint stemEnd = p;
    bool stemStep = true;
    if ((pb.m_marks & MK_COMANAGE_BOTH) && cs.family == FAMILY_LEAF_COLUMNS && s.connected) {
        stemStep = false;
        if (s.xMin != s.xMax) {
            stemEnd = {p.x, s.topMin - dist.d5};
        } else if (s.yMin == s.yMax) {
            a = b = c = 0;
        } else {
            s.xNarrow = s.xMin;
            stemEnd = {s.xNarrow, s.yMin};
            b = 4;
        }
    }

    if (invisible && cs.parentAnchor != 8)
        add(bodyCentre(pb.m_bodyRect), p, SegmentRole::Start);

    bool parentStem = false;
    if (stemStep && c >= 1 && c <= 8) {
        switch (c) {
        case 1:
            stemEnd = {p.x, s.topMin - dist.d5};
            break;
        case 2:
            stemEnd = {pb.m_bodyRect.left - dist.d6, p.y};
            break;
        case 3:
            stemEnd = {pb.m_bodyRect.right + dist.d6, p.y};
            break;
        case 4:
            stemEnd = {s.xMin, s.yFlat};
            break;
        case 5:
            stemEnd = {s.xMax, s.yFlat};
            break;
        case 6:
            stemEnd = {p.x, s.yFlat};
            break;
        case 7:
            stemEnd = {s.rightMax + dist.d6, p.y};
            break;
        default: // 8
            stemEnd = {s.leftMin - dist.d6, p.y};
            break;
        }
        parentStem = c == 1 || c == 2 || c == 3 || c == 6;
        add(p, stemEnd, SegmentRole::Stem);
    }
    const WPoint sp = stemEnd;

    switch (b) {
    case 1:
        add({std::min(sp.x, s.xMin), sp.y}, {std::max(sp.x, s.xMax), sp.y}, SegmentRole::Bus);
        break;
    case 2:
        add(sp, {sp.x, s.yMax}, SegmentRole::Bus);
        break;
    case 3:
        add({s.xMin, s.yFlat}, {s.xMax, s.yFlat}, SegmentRole::Bus);
        break;
    case 4:
        add({s.xNarrow, s.yMin}, {s.xNarrow, s.yMax}, SegmentRole::Bus);
        break;
    case 5:
        add({sp.x, std::min(sp.y, s.yMin)}, {sp.x, std::max(sp.y, s.yMax)}, SegmentRole::Bus);
        break;
    default:
        break;
    }

    if (a != 0) {
        // From the last subordinate to the first, so the first leaf met of a run is its lowest.
        bool inLeafRun = false;
        int runX = sp.x;
        for (auto it = subordinates.rbegin(); it != subordinates.rend(); ++it) {
            const WDiagElement& box = *(*it)->object;
            if (box.m_marks & (MK_ASSISTANT | MK_DISCONNECT)) {
                inLeafRun = false;
                continue;
            }
            const WPoint q = anchorPoint(box, cs.childAnchor, lpi);
            unsigned mode = a;
            int fromX = sp.x;
            if (a == 4 && isLeaf(box)) {
                mode = 2;
                if (!inLeafRun) {
                    runX = box.m_bodyRect.left - dist.d6;
                    add({runX, sp.y}, {runX, q.y}, SegmentRole::LeafStem);
                    inLeafRun = true;
                }
                fromX = runX;
            } else {
                inLeafRun = false;
            }
            switch (mode) {
            case 1:
            case 4:
                add({q.x, sp.y}, q, SegmentRole::Drop);
                break;
            case 2:
                add({fromX, q.y}, q, SegmentRole::Drop);
                break;
            case 3:
                add(sp, q, SegmentRole::Drop);
                break;
            default:
                break;
            }
        }
    }

    if (!s.assistants)
        return;
    if (parentStem) {
        add({std::min(sp.x, s.axMin), s.ay}, {std::max(sp.x, s.axMax), s.ay}, SegmentRole::AssistantBus);
        return;
    }
    add({s.axMin, s.ay}, {s.axMax, s.ay}, SegmentRole::AssistantBus);
    constexpr std::uint16_t detached = MK_INVISIBLE | MK_COMANAGE_BOTH | MK_DISCONNECT;
    if ((pb.m_marks & detached) == detached || cs.arrange == ARRANGE_ENCLOSE)
        return;
    const int centreX = bodyCentre(pb.m_bodyRect).x;
    if (!(s.axMax < centreX || s.axMin > centreX))
        return; // assistants on both sides: the assistant line passes the parent
    const WPoint from = c == 7   ? WPoint{s.axMax, sp.y}
                        : c == 8 ? WPoint{s.axMin, sp.y}
                                 : bodyCentre(pb.m_bodyRect);
    const int nearX = std::abs(from.x - s.axMin) <= std::abs(from.x - s.axMax) ? s.axMin : s.axMax;
    add(from, {nearX, s.ay}, SegmentRole::AssistantJoin);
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
