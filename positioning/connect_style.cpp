/*
 * Reads layout measurements into logical units for anchor points and spacing; a box without a
 * layout gets zero insets.
 */
#include "positioning/connect_style.h"

#include "model/wdiagelement.h"

WPoint anchorPoint(const WDiagElement& box, unsigned code, int lpi)
{
    const WLayout* layout = box.layout();
    return anchorPoint(box.m_bodyRect, code, layout ? BodyInsets::of(*layout, lpi) : BodyInsets{});
}

Spacing Spacing::of(const WLayout& layout, int lpi)
{
    // The values fill d1 to d6 by position, so their order must match Spacing.
    return {layoutMeasure(layout, M_SUB_DISTANCE, lpi), layoutMeasure(layout, M_SUB_HGAP, lpi),
            layoutMeasure(layout, M_SUB_VGAP, lpi),     layoutMeasure(layout, M_OFFSET, lpi),
            layoutMeasure(layout, M_VSTEM, lpi),        layoutMeasure(layout, M_HSTEM, lpi)};
}
