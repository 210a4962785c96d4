#pragma once
#include "model/preferences.h"

class COrvanelleDoc;
class KeptPlacement;
class KeptSizes;
class Surface;
struct WIntlSettings;

// What a recalculation takes from outside the document.
struct RecalcOptions {
    int lpi = 96;                        // logical units per inch; must equal the surface's lpi()
    const Preferences* prefs = nullptr;  // null: the defaults
    const WIntlSettings* intl = nullptr; // date texts; null: the defaults
    bool renumber = false;               // recompute the automatic field texts first
    // The document's kept sizes and the changes noted since the last recalculation, which this one
    // uses up; null: every box is measured.
    KeptSizes* kept = nullptr;
    // With `kept`: the placement kept from the last recalculation, of which this one places again
    // only what the noted changes reach, and keeps for the next one. Null: everything is placed.
    KeptPlacement* placement = nullptr;
};

// The document's recalculation: renumbers the automatic fields when asked, sets the measuring
// surface's mapping (isotropic, one logical unit 1/lpi inch on a device of its pixels per inch),
// decides the chart background colour (that of the nearest enclosing, visible, opaque superior of
// a focused sub-tree when the border layout is transparent, else the border layout's fill, which
// the border element also gets) and runs the positioning engine, storing the extent in
// m_chartRect and the counts in m_metrics. Updating the views is the caller's. A document without
// tree or settings is left alone.
void Recalculate(COrvanelleDoc& doc, Surface& surface, const RecalcOptions& options);
