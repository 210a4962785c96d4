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

unsigned effectiveAlign(unsigned align, bool leafUnit)
{
    if (align > ALIGN_TREE_END)
        return ALIGN_BODY_START;
    if (leafUnit && align >= ALIGN_TREE_START)
        return align - ALIGN_TREE_START;
    return align;
}

int alignValue(const WRect& body, const WRect& tree, unsigned align, bool rows)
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

WRect placedAt(const WRect& r, WPoint p)
{
    return {p.x, p.y, p.x + r.width(), p.y + r.height()};
}

bool isAssistant(const WDiagElement& box)
{
    return (box.m_marks & MK_ASSISTANT) != 0;
}

int alignedStart(int line, const WRect& body, const WRect& tree, unsigned align, bool rows)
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
