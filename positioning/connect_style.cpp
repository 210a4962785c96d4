#include "positioning/connect_style.h"

#include "model/wdiagelement.h"

int widthToLogical(std::int16_t code, int lpi)
{
    if (code < 0)
        return 0;
    return widthToDevice(code, static_cast<unsigned>(lpi));
}

BodyInsets BodyInsets::of(const WLayout& layout, int lpi)
{
    return {widthToLogical(layout.m_borderWidth, lpi), layoutMeasure(layout, M_LEFT, lpi),
            layoutMeasure(layout, M_RIGHT, lpi), layoutMeasure(layout, M_TOP, lpi),
            layoutMeasure(layout, M_BOTTOM, lpi)};
}

WPoint bodyCentre(const WRect& body)
{
    return {(body.right - body.left) / 2 + body.left, (body.bottom - body.top) / 2 + body.top};
}

WPoint anchorPoint(const WRect& body, unsigned code, const BodyInsets& in)
{
    const int left = body.left + in.left + in.border;
    const int right = body.right - in.right - in.border;
    const int top = body.top + in.top + in.border;
    const int bottom = body.bottom - in.bottom - in.border;
    const WPoint c = bodyCentre(body);
    switch (code) {
    case ANCHOR_TOP_LEFT:
        return {left, top};
    case ANCHOR_TOP_RIGHT:
        return {right, top};
    case ANCHOR_BOTTOM_RIGHT:
        return {right, bottom};
    case ANCHOR_BOTTOM_LEFT:
        return {left, bottom};
    case ANCHOR_TOP_MIDDLE:
        return {c.x, top};
    case ANCHOR_RIGHT_MIDDLE:
        return {right, c.y};
    case ANCHOR_BOTTOM_MIDDLE:
        return {c.x, bottom};
    case ANCHOR_LEFT_MIDDLE:
        return {left, c.y};
    default:
        return c;
    }
}

WPoint anchorPoint(const WDiagElement& box, unsigned code, int lpi)
{
    const WLayout* layout = box.layout();
    return anchorPoint(box.m_bodyRect, code, layout ? BodyInsets::of(*layout, lpi) : BodyInsets{});
}

Spacing Spacing::of(const WLayout& layout, int lpi)
{
    return {layoutMeasure(layout, M_SUB_DISTANCE, lpi), layoutMeasure(layout, M_SUB_HGAP, lpi),
            layoutMeasure(layout, M_SUB_VGAP, lpi),     layoutMeasure(layout, M_OFFSET, lpi),
            layoutMeasure(layout, M_VSTEM, lpi),        layoutMeasure(layout, M_HSTEM, lpi)};
}
