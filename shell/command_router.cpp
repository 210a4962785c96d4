/*
 * Finds the target that answers for a command id by asking each entry of a freshly fetched route
 * in turn, then runs the command there if its state is enabled.
 */
#include "shell/command_router.h"

CommandState CommandRouter::update(int id, CommandTarget** handler) const
{
    for (CommandTarget* target : m_route()) {
        if (!target)
            continue;
        CommandState state;
        target->updateCommand(id, state);
        if (state.handled) {
            *handler = target;
            return state;
        }
    }
    *handler = nullptr;
    return CommandState{};
}

CommandState CommandRouter::update(int id) const
{
    CommandTarget* handler = nullptr;
    return update(id, &handler);
}

bool CommandRouter::execute(int id) const
{
    // A copy, because the interceptor may remove itself while it runs.
    if (const std::function<bool(int)> interceptor = m_interceptor; interceptor && interceptor(id))
        return true;
    CommandTarget* handler = nullptr;
    const CommandState state = update(id, &handler);
    if (!handler || !state.enabled)
        return false;
    // The stack nests when a command's own event loop starts another, and popping brings running()
    // back to the outer id.
    m_running.push_back(id);
    const bool ran = handler->onCommand(id);
    m_running.pop_back();
    return ran;
}
