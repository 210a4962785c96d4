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
    // Runs the command when it is enabled; false when it was disabled or unhandled. While an
    // interceptor is set it sees every id first, enabled or not, and a true answer consumes it (the
    // context-help mode shows the command's topic instead of running it).
    bool execute(int id) const;
    void setInterceptor(std::function<bool(int id)> interceptor) { m_interceptor = std::move(interceptor); }
    // The innermost command still running (a form it opened is in front of the user); 0 for none.
    int running() const { return m_running.empty() ? 0 : m_running.back(); }

private:
    CommandState update(int id, CommandTarget** handler) const;

    Route m_route;
    std::function<bool(int id)> m_interceptor;
    mutable std::vector<int> m_running;
};
