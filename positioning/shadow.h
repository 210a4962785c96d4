#pragma once
#include "model/geometry.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"

#include <cstdint>

// Shadow distance of a shadow byte: lpi / T[s] for the size s in bits 0-2, with
// T = {64, 48, 32, 24, 16, 8, 4} for s = 1..7 (1/64 to 1/4 inch), truncating; 0 for s = 0.
int shadowDistance(std::uint8_t shadow, int lpi);

// Sets and returns m_shadowRect: the body offset by the distance in the direction of bits 6-7
// (0 up-left, 1 up-right, 2 down-left, 3 down-right); empty for a box without shadow, without
// layout, or marked MK_INVISIBLE. Inline, as placement sets it for every box of a chart, most of
// them without shadow.
inline WRect shadowRect(WDiagElement& box, int lpi)
{
    box.m_shadowRect = {};
    const WLayout* layout = box.layout();
    if (!layout || (box.m_marks & MK_INVISIBLE) || (layout->m_shadow & 0x07) == 0)
        return box.m_shadowRect;
    // A size whose distance truncates to 0 at this resolution still has a shadow, under the body.
    const int d = shadowDistance(layout->m_shadow, lpi);
    const unsigned direction = layout->m_shadow >> 6;
    box.m_shadowRect = box.m_bodyRect;
    box.m_shadowRect.offset(direction & 1 ? d : -d, direction & 2 ? d : -d);
    return box.m_shadowRect;
}
