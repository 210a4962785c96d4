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
    CommandTarget* handler = nullptr;
    const CommandState state = update(id, &handler);
    if (!handler || !state.enabled)
        return false;
    return handler->onCommand(id);
}
