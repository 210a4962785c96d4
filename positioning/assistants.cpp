/*
 * Places a parent's assistants between it and its other subordinates. Both entry points first
 * collect the assistants and their reach about a common reference line, then give each body a
 * target. The parent is then moved away to make room, and its link area is widened last, because
 * that step reads the parent's final box.
 */
#include "positioning/arrangement.h"

#include "model/wdiagelement.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The assistants' reference line offsets: r the body top, centre or bottom by alignment; below the
// part of the sub-tree under r.
struct Reach {
    int maxRef = INT_MIN;
    int maxBelow = INT_MIN;
};

int reference(const WRect& body, unsigned align)
{
    return align == ALIGN_BODY_MIDDLE ? body.top + body.height() / 2
           : align == ALIGN_BODY_END  ? body.bottom
                                      : body.top;
}

// Passing true folds the tree alignments 3-5 onto 0-2, so reference() and the yFor lambdas need
// only three cases.
unsigned assistantAlign(unsigned childAlign)
{
    return effectiveAlign(childAlign, true);
}

// The two maxima in reach may come from different children; with no assistant they stay INT_MIN.
std::vector<int> assistantsOf(const PlacementRun& run, int parent, Reach& reach, unsigned align)
{
    std::vector<int> list;
    for (int child : run.children(parent)) {
        const WDiagElement& b = run.box(child);
        if (!isAssistant(b))
            continue;
        list.push_back(child);
        const int r = reference(b.m_bodyRect, align);
        reach.maxRef = std::max(reach.maxRef, r);
        reach.maxBelow = std::max(reach.maxBelow, b.m_treeRect.bottom - r);
    }
    return list;
}

} // namespace

void placeAssistants(ArrangeContext& c, int stem, unsigned childAlign, int distance, int d6)
{
    PlacementRun& run = c.run;
    WDiagElement& p = c.box;
    const unsigned align = assistantAlign(childAlign);
    Reach reach;
    const std::vector<int> list = assistantsOf(run, c.parent, reach, align);
    // Returning here keeps the INT_MIN maxima out of the sums below.
    if (list.empty())
        return;
    // With box bottom 100, distance 20, maxRef 10 and maxBelow 50, the reference line is 120 - 50
    // = 70 and the parent's bottom rises to 40, which leaves the distance of 20 above a sub-tree
    // starting at 60.
    const int line = p.m_boxRect.bottom + distance;
    const auto yFor = [&](const WRect& body) {
        if (align == ALIGN_BODY_MIDDLE)
            return line + (body.top - body.bottom) / 2 - reach.maxBelow;
        if (align == ALIGN_BODY_END)
            return line - body.height() - reach.maxBelow;
        return line - reach.maxBelow;
    };
    int cursor = stem - d6;
    // Working outward from the stem, the reverse walk leaves the left assistants in list order
    // from left to right.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        WDiagElement& a = run.box(*it);
        if (!(a.m_marks & MK_PLACE_LEFT))
            continue;
        // The sub-tree's right edge lands on the old cursor: from 190, a tree of 0..80 with its
        // body at 20 puts the body at 130 and the tree at 110..190.
        cursor -= a.m_treeRect.right - a.m_bodyRect.left;
        a.m_target = {cursor, yFor(a.m_bodyRect)};
        cursor += a.m_treeRect.left - a.m_bodyRect.left - d6;
    }
    cursor = stem + d6;
    for (int index : list) {
        WDiagElement& a = run.box(index);
        if (a.m_marks & MK_PLACE_LEFT)
            continue;
        a.m_target = {cursor + a.m_bodyRect.left, yFor(a.m_bodyRect)};
        cursor += a.m_treeRect.width() + d6;
    }
    const WPoint centre = bodyCentre(p.m_bodyRect);
    setParentCentre(p, centre.x, centre.y - reach.maxRef - reach.maxBelow);
    // setParentCentre leaves m_linkRect where it was, so this union takes in both the raised box
    // and the old link area.
    WRect link = unite(p.m_boxRect, p.m_linkRect);
    for (int index : list) {
        const WDiagElement& a = run.box(index);
        const WRect body = placedAt(a.m_bodyRect, a.m_target);
        link.left = std::min(link.left, body.left);
        link.right = std::max(link.right, body.right);
    }
    setLinkArea(p, link);
}

void placeSideAssistants(ArrangeContext& c, int stem, int d5, int distance, unsigned childAlign,
                         bool columnRight)
{
    PlacementRun& run = c.run;
    WDiagElement& p = c.box;
    const unsigned align = assistantAlign(childAlign);
    Reach reach;
    const std::vector<int> list = assistantsOf(run, c.parent, reach, align);
    if (list.empty())
        return;
    const int line = stem + d5 + reach.maxRef;
    const auto yFor = [&](const WRect& body) {
        return align == ALIGN_BODY_MIDDLE ? line - body.height() / 2
               : align == ALIGN_BODY_END  ? line - body.height()
                                          : line;
    };
    WPoint centre = bodyCentre(p.m_bodyRect);
    const int toLeft = centre.x - p.m_boxRect.left;
    const int toRight = p.m_boxRect.right - centre.x;
    WRect link = p.m_linkRect;
    // The running centre stands for the parent's position so far, and each assistant pushes it a
    // further width + d5 away from the column.
    const auto place = [&](int index) {
        WDiagElement& a = run.box(index);
        const int width = a.m_treeRect.width();
        int frameLeft = 0;
        if (columnRight) {
            const int cursor = centre.x + toRight + distance;
            frameLeft = cursor - width;
            centre.x -= width + d5;
        } else {
            const int cursor = centre.x - toLeft - distance;
            frameLeft = cursor;
            centre.x += width + d5;
        }
        a.m_target = {frameLeft - a.m_treeRect.left + a.m_bodyRect.left, yFor(a.m_bodyRect)};
        link = unite(link, placedAt(a.m_bodyRect, a.m_target));
    };
    // This cancels one of the d5 steps in place(), so n assistants add only n - 1 gaps. With box
    // right 100, d5 10, distance 20 and width 60, the frame is 70..130 and the box ends at 40.
    centre.x += columnRight ? d5 : -d5;
    if (columnRight) {
        // The first one placed lies nearest the column, so the reverse walk keeps list order from
        // left to right.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            place(*it);
    } else {
        for (int index : list)
            place(index);
    }
    setParentCentre(p, centre.x, centre.y);
    setLinkArea(p, unite(link, p.m_boxRect));
}
