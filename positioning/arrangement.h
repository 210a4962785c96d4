#pragma once
#include "positioning/compaction.h"
#include "positioning/connect_style.h"
#include "positioning/placement_run.h"

#include "model/geometry.h"
#include "model/wdiagelement.h"

#include <span>
#include <vector>

class WLayout;

// The arrangement of one parent's visible subordinates: shared by the family routines, the
// assistant placement and arrangeChildren. Every routine works in the parent's frame, with the
// subordinates' sub-trees still at (0, 0) in their own frames; they only set m_target and move the
// parent, arrangeChildren moves the sub-trees afterwards.
struct ArrangeContext {
    PlacementRun& run;
    int parent;
    WDiagElement& box;
    ConnectStyle style;
    Spacing spacing;
    bool compaction;
    int lineWidth; // the parent's own line width in logical units (0 for none)
    // The family routine's units, kept from parent to parent for their storage.
    std::vector<PackUnit>& units;
};

// What a family routine reports: whether any subordinate is an assistant, and the stem coordinate
// (x for rows and the column below, y for the side columns) the assistants hang from.
struct FamilyResult {
    bool assistants = false;
    int stem = 0;
};

FamilyResult arrangeRow(ArrangeContext& c, bool leafColumns); // families 0 and 2 (and unknown ones)
FamilyResult arrangeColumn(ArrangeContext& c);                // family 1
FamilyResult arrangeSideColumn(ArrangeContext& c);            // families 3 and 4

// Assistants below the parent, left and right of the stem at x = stem (families other than 3, 4).
void placeAssistants(ArrangeContext& c, int stem, unsigned childAlign, int distance, int d6);
// Assistants of a side column's parent, hanging below its stem at y = stem; columnRight for
// family 3.
void placeSideAssistants(ArrangeContext& c, int stem, int d5, int distance, unsigned childAlign,
                         bool columnRight);

// Moves body, box and tree rectangles so the body's centre lies at (x, y); then a box standing
// right of (below) the frame's origin keeps its tree extent's left (top) at 0.
void setParentCentre(WDiagElement& box, int x, int y);
// m_linkRect = r; m_treeRect = m_treeRect ∪ r.
void setLinkArea(WDiagElement& box, const WRect& r);

// Child alignments 6 and 7 act as 0; leaves in family 2 use 0-2 for 3-5.
inline unsigned effectiveAlign(unsigned align, bool leafUnit)
{
    if (align > ALIGN_TREE_END)
        return ALIGN_BODY_START;
    if (leafUnit && align >= ALIGN_TREE_START)
        return align - ALIGN_TREE_START;
    return align;
}
// Alignment value B of a unit in its own frame: along y for rows, along x for columns.
inline int alignValue(const WRect& body, const WRect& tree, unsigned align, bool rows)
{
    const int bodyStart = rows ? body.top : body.left;
    const int bodyEnd = rows ? body.bottom : body.right;
    const int treeStart = rows ? tree.top : tree.left;
    const int treeEnd = rows ? tree.bottom : tree.right;
    switch (align) {
    case ALIGN_BODY_MIDDLE:
        return bodyStart + (bodyEnd - bodyStart) / 2;
    case ALIGN_BODY_END:
        return bodyEnd;
    case ALIGN_TREE_START:
        return treeStart;
    case ALIGN_TREE_MIDDLE:
        return treeStart + (treeEnd - treeStart) / 2;
    case ALIGN_TREE_END:
        return treeEnd;
    default:
        return bodyStart;
    }
}
// The rectangle r with its top-left moved to p.
inline WRect placedAt(const WRect& r, WPoint p)
{
    return {p.x, p.y, p.x + r.width(), p.y + r.height()};
}
// Whether the box carries the assistant mark.
inline bool isAssistant(const WDiagElement& box)
{
    return (box.m_marks & MK_ASSISTANT) != 0;
}
// Where the body's leading edge goes (top for rows, left for columns) for an alignment line at
// `line`: line, line - h / 2, line - h, line + t, line + t + (treeStart - treeEnd) / 2 and
// line + t + treeStart - treeEnd for alignments 0..5 (t the body's own start, truncating).
inline int alignedStart(int line, const WRect& body, const WRect& tree, unsigned align, bool rows)
{
    const int t = rows ? body.top : body.left;
    const int h = rows ? body.height() : body.width();
    const int ts = rows ? tree.top : tree.left;
    const int te = rows ? tree.bottom : tree.right;
    switch (align) {
    case ALIGN_BODY_MIDDLE:
        return line - h / 2;
    case ALIGN_BODY_END:
        return line - h;
    case ALIGN_TREE_START:
        return line + t;
    case ALIGN_TREE_MIDDLE:
        return line + t + (ts - te) / 2;
    case ALIGN_TREE_END:
        return line + t + ts - te;
    default:
        return line;
    }
}
