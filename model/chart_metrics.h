#pragma once
#include <cstdint>

// What a recalculation records about the placed chart besides its extent.
struct ChartMetrics {
    std::uint32_t visibleBoxes = 0;   // boxes placed (shown)
    std::uint16_t layerCount = 0;     // the largest m_layer: drawing layers above the chart's own
    bool coManagerLinks = false;      // some box has m_coLeft or m_coRight
    std::uint16_t maxDepth = 0;       // deepest level among the live boxes
    bool backgroundFromBorder = true; // the chart background is the border layout's fill colour
    // Its spacings alone would carry coordinates past what placement can add up safely, so no box
    // was placed (their rectangles are empty) and the extent is empty.
    bool tooLarge = false;
};
