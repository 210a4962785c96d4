#pragma once
#include <ctime>
#include <string>

class BoxPainter;
class WDiagElement;

// The chart border: the frame with its own texts around printed pages and pictures. Its Center
// zone stays empty and is the room the chart is drawn in.

// Sets the automatic texts: [0] the date stamp of `now` (12 digits, local time), [1] the title,
// [2] the path name, or the title while the chart is untitled (empty path).
void refreshBorderTexts(WDiagElement& border, const std::string& title, const std::string& pathName,
                        std::time_t now);

// Fitting the border around a chart is sizeAround (positioning/box_sizing.h): the Center zone holds
// the chart, which keeps its place; texts wider than the chart widen the frame on both sides.

// The shadow, then the texts and the frame. Border texts never get background cells.
void drawBorder(BoxPainter& painter, const WDiagElement& border);
