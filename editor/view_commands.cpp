/*
 * Answers command updates with one switch over the zoom index and the chart counters, writing the
 * enabled state and an optional number. An id outside the switch returns false with the state
 * untouched.
 */
#include "editor/view_commands.h"

#include "editor/command_ids.h"
#include "editor/view_geometry.h"

bool UpdateViewCommand(int id, const ViewCommandInput& input, CommandState& state)
{
    auto set = [&state](bool enabled, std::optional<unsigned> value = std::nullopt) {
        state.handled = true;
        state.enabled = enabled;
        state.value = value;
        return true;
    };
    const ChartCounters& c = input.counters;
    switch (id) {
    case cmd::ZOOM_IN:
        // Index 0 is the largest scale, 400 %, so zooming in lowers the index and ends there.
        return set(input.zoomIndex > 0);
    case cmd::ZOOM_OUT:
        return set(input.zoomIndex < ViewGeometry::ZOOM_COUNT - 1);
    case cmd::ZOOM_NORMAL:
        return set(input.zoomIndex != ViewGeometry::ZOOM_NORMAL);
    case cmd::ZOOM_LIST:
        return set(true, static_cast<unsigned>(input.zoomIndex));
    case cmd::ZOOM_LIST_DROP:
    case cmd::ENTER_KEY:
        return set(true);
    case cmd::PANE_BOXES:
        return set(true, c.boxes);
    case cmd::PANE_HIDDEN:
        // At zero the pane is disabled but still receives the number 0.
        return set(c.hidden != 0, c.hidden);
    case cmd::PANE_LEVELS:
        return set(true, c.levels);
    case cmd::PANE_CURRENT_LEVEL:
        return set(c.currentLevel != 0, c.currentLevel);
    default:
        return false;
    }
}
