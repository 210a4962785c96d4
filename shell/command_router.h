#pragma once
#include "editor/command_target.h"

#include <functional>
#include <vector>

// Routes a command id along the targets in order (chart view, document, chart window, main window,
// application): the first target whose enabler handles the id decides its state and runs it. An id
// that no target handles is disabled, and a disabled command never runs.
class CommandRouter {
public:
    // Gives the current route; null entries (no active chart) are skipped.
    using Route = std::function<std::vector<CommandTarget*>()>;
    explicit CommandRouter(Route route) : m_route(std::move(route)) {}

    CommandState update(int id) const;
    // Runs the command when it is enabled; false when it was disabled or unhandled.
    bool execute(int id) const;

private:
    CommandState update(int id, CommandTarget** handler) const;

    Route m_route;
};
