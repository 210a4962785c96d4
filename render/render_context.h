#pragma once
#include "positioning/box_sizing.h"

// How a chart is drawn on one surface: the draw mode and the scale and preferences its texts
// are shown with.
enum class DrawMode {
    Normal = 0,         // screen, metafile, and printing or previewing on an ordinary printer
    PlotterPreview = 1, // previewing a page for a plotter: bodies filled white
    Plotter = 2,        // printing on a plotter: bodies not filled
    PrinterBadClip = 3, // printing on an ordinary printer with the clipping workaround
};

// The print modes clip lines and shadows off the boxes instead of letting later bodies cover them.
constexpr bool isPrintMode(DrawMode mode)
{
    return mode == DrawMode::Plotter || mode == DrawMode::PrinterBadClip;
}

struct RenderContext {
    int lpi = 96; // logical units per inch of the chart
    DrawMode mode = DrawMode::Normal;
    TextPreferences prefs;
};
