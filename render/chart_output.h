#pragma once
#include "render/render_context.h"

#include <ctime>
#include <string>

class COrvanelleDoc;
class ChartIndex;

// What a picture or a print job draws: a recalculated chart document with the index of its visible
// boxes, the scale and preferences, the names its border shows and the moment of its date stamp.
// Fitting the border writes the border element's computed fields and automatic texts; nothing
// else of the document changes.
struct ChartOutput {
    COrvanelleDoc& document;
    const ChartIndex& index;
    RenderContext context;
    std::string title;    // the document title, shown for an untitled chart
    std::string pathName; // empty while untitled
    std::time_t now = 0;
};
