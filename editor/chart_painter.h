#pragma once
#include "model/geometry.h"

class ChartDocument;
class Surface;
class WDiagElement;

// The chart view's calls into the renderer: the chart for an area (logical units) in screen mode,
// and the selection mark that inverts a selected box (drawing it twice restores the screen).
void PaintChart(Surface& surface, const ChartDocument& document, const WRect& area, bool details);
void PaintSelectionMark(Surface& surface, const ChartDocument& document, const WDiagElement& box);
