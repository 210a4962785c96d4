#pragma once
#include "surface/surface.h"

#include <vector>

// A region as horizontal bands, each with its covered x spans: the form metafile regions are stored
// in. Bands are disjoint, top to bottom, never empty, and neighbouring bands differ in their spans.
struct RegionSpan {
    int left = 0;
    int right = 0; // exclusive
    friend bool operator==(const RegionSpan&, const RegionSpan&) = default;
};
struct RegionScan {
    int top = 0;
    int bottom = 0; // exclusive
    std::vector<RegionSpan> spans;
    friend bool operator==(const RegionScan&, const RegionScan&) = default;
};

// Builds the bands of a region recipe. Rectangles are exact; ellipses and rounded corners are
// sampled row by row at the middle of each row, in rows of max(1, height / 256) units so that a
// curved shape never yields more than about 256 bands.
std::vector<RegionScan> regionScans(const WRegion& region);
