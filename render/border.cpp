/*
 * Fills the border's three automatic text slots and paints the border like an ordinary box, shadow
 * first so that the box drawn next lies over it.
 */
#include "render/border.h"

#include "render/box_painter.h"

#include "model/date_text.h"
#include "model/wdiagelement.h"

void refreshBorderTexts(WDiagElement& border, const std::string& title, const std::string& pathName,
                        std::time_t now)
{
    border.m_autoTexts[0] = DateStampText(now);
    border.m_autoTexts[1] = title;
    border.m_autoTexts[2] = pathName.empty() ? title : pathName;
}

void drawBorder(BoxPainter& painter, const WDiagElement& border)
{
    painter.drawShadow(border);
    painter.drawBox(border, false);
}
