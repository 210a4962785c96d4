#pragma once
#include "positioning/box_sizing.h"

#include "model/chart_metrics.h"
#include "model/geometry.h"

#include <cstdint>
#include <functional>

class KeptPlacement;
class KeptSizes;
class ProfileSource;
class Surface;
class WDiagElement;
class WLayoutList;
class WObNTree;

// What one placement needs besides the chart.
struct PlacementSettings {
    TextPreferences prefs;
    // Match Box Sizes rules and scope as the chart settings store them.
    std::uint8_t heightRule = 0;
    std::uint8_t widthRule = 0;
    std::uint8_t matchScope = 0;
    WColor background = COLOR_WHITE;   // behind the top-level boxes
    ProfileSource* profiles = nullptr; // null: the engine's own
    // Replaces the size computed for a box before sizes are matched: the layout editor's sample gives
    // its boxes sizes of its own. Null: the computed size.
    std::function<WSize(const WDiagElement& box, WSize computed)> adjustSize;
    // Natural sizes kept from the last placement, begun for this one: boxes it keeps are not
    // measured again, the others are measured and kept. Null: every box is measured.
    KeptSizes* keptSizes = nullptr;
    // The placement kept from the last run: sub-trees no change reached keep their placement, unless
    // the run cannot tell (nothing noted in keptSizes, or a change reaching the whole chart), and the
    // state is kept for the next run. Unused with `profiles`, `adjustSize` or size matching. Null:
    // every sub-tree is placed and nothing is kept.
    KeptPlacement* keptPlacement = nullptr;
};

// The positioning engine. Measures the zones of every layout, sizes every visible box (matching
// sizes when a rule asks), places every sub-tree bottom-up (each parent arranging its arranged
// sub-trees by the family, arrangement and alignment of its connection style, compacted by contour
// unless its layout prevents overlapping), lays the top-level boxes side by side half an inch
// apart with their tops aligned, links co-managers and computes shadows. Writes the computed fields
// of every box and `metrics`, and returns the chart's extent: every visible box's sub-tree and
// shadow, in 32-bit logical units (never clamped). Measures on `surface`, whose lpi() is the scale.
// An empty view gives an empty extent.
WRect PlaceChart(WObNTree& tree, WLayoutList& layouts, Surface& surface, const PlacementSettings& settings,
                 ChartMetrics& metrics);
