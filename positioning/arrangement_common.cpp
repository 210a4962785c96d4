/*
 * Moves a parent's rectangles and widens its tree extent for the arrangement routines.
 */
#include "positioning/arrangement.h"

#include "model/wdiagelement.h"

void setParentCentre(WDiagElement& box, int x, int y)
{
    const WPoint c = bodyCentre(box.m_bodyRect);
    const int dx = x - c.x;
    const int dy = y - c.y;
    box.m_bodyRect.offset(dx, dy);
    box.m_boxRect.offset(dx, dy);
    box.m_treeRect.offset(dx, dy);
    // A box moved to left = 30 gets a tree extent starting at 0, so the extent still reaches the
    // frame's origin.
    if (box.m_boxRect.left > 0)
        box.m_treeRect.left = 0;
    if (box.m_boxRect.top > 0)
        box.m_treeRect.top = 0;
}

void setLinkArea(WDiagElement& box, const WRect& r)
{
    box.m_linkRect = r;
    box.m_treeRect = unite(box.m_treeRect, r);
}
