#pragma once
#include <cstdint>
#include <string>

class WObNTree;
struct WTreeNode;

// The four numbers the status bar shows for the active chart.
struct ChartCounters {
    std::uint32_t boxes = 0;        // live boxes (deleted ones kept for Undo are not counted)
    std::uint32_t hidden = 0;       // boxes in the chart minus boxes shown (collapse and focus)
    std::uint32_t levels = 0;       // deepest level of the chart
    std::uint32_t currentLevel = 0; // level of the current box, 0 without one (top level is 1)
    friend bool operator==(const ChartCounters&, const ChartCounters&) = default;
};

// Counts a chart: one walk over the shown boxes of the view.
ChartCounters CountChart(const WObNTree& tree, const WTreeNode* current);

// A counter as its pane shows it: unsigned decimal with at least `digits` digits, leading zeros.
std::string FormatPaneCounter(std::uint32_t value, int digits);
