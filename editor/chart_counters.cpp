/*
 * Gets the hidden count by walking the shown boxes and subtracting them from the tree's total, and
 * pads a single counter for its pane.
 */
#include "editor/chart_counters.h"

#include "model/wobntree.h"

#include <cstdio>

ChartCounters CountChart(const WObNTree& tree, const WTreeNode* current)
{
    ChartCounters counters;
    counters.boxes = tree.count();
    std::uint32_t shown = 0;
    for (const WTreeNode* node = tree.firstVisible(); node; node = WObNTree::nextVisible(node))
        ++shown;
    counters.hidden = counters.boxes > shown ? counters.boxes - shown : 0;
    counters.levels = tree.maxLevel();
    counters.currentLevel = current ? current->level : 0;
    return counters;
}

std::string FormatPaneCounter(std::uint32_t value, int digits)
{
    // 7 with 3 digits becomes 007, while 1234 keeps its four digits.
    char text[16];
    std::snprintf(text, sizeof text, "%0*u", digits, static_cast<unsigned>(value));
    return text;
}
