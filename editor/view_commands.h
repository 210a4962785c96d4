#pragma once
#include "editor/chart_counters.h"
#include "editor/command_target.h"

// What the chart view decides for the commands and panes it handles: the zoom commands, the zoom
// list, F2 and Enter, and the four status counters. Plain logic; the view feeds it its zoom and the
// chart's counters.
struct ViewCommandInput {
    int zoomIndex = 2;
    ChartCounters counters;
};

// Fills `state` and returns true for an id the view handles.
bool UpdateViewCommand(int id, const ViewCommandInput& input, CommandState& state);
