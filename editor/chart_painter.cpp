/*
 * Sets up a box painter with the document's screen context for each call and draws either an area
 * of the chart or one box's selection mark.
 */
#include "editor/chart_painter.h"

#include "editor/chart_document.h"

#include "model/preferences.h"
#include "render/box_painter.h"
#include "render/chart_renderer.h"

void PaintChart(Surface& surface, const ChartDocument& document, const WRect& area, bool details)
{
    const ChartIndex* index = document.chartIndex();
    // Without an index nothing is drawn, so the surface keeps its content.
    if (!index)
        return;
    BoxPainter painter(surface, document.screenContext());
    drawChart(painter, *index, ChartDrawOptions{document.preferences().trueShadow, details}, area);
}

void PaintSelectionMark(Surface& surface, const ChartDocument& document, const WDiagElement& box)
{
    BoxPainter painter(surface, document.screenContext());
    painter.drawSelectionMark(box);
}
