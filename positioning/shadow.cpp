#include "positioning/shadow.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"

int shadowDistance(std::uint8_t shadow, int lpi)
{
    static constexpr int divisors[8] = {0, 64, 48, 32, 24, 16, 8, 4};
    const int size = shadow & 0x07;
    return size == 0 ? 0 : lpi / divisors[size];
}

WRect shadowRect(WDiagElement& box, int lpi)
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
