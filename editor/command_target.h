#pragma once
#include <optional>
#include <string>

// What an update request learns about one command: whether it may run and how its menu item,
// button or pane shows. `handled` stays false when the target has no enabler for the id, so the
// router asks the next one; a command no target handles is disabled.
struct CommandState {
    bool handled = false;
    bool enabled = false;
    bool checked = false;
    std::optional<unsigned> value;   // a status counter's number, or the zoom list's selected entry
    std::optional<std::string> text; // a replacement menu text (Windows-1252)

    // The state of a handled command.
    static CommandState of(bool enabled, bool checked = false)
    {
        CommandState state;
        state.handled = true;
        state.enabled = enabled;
        state.checked = checked;
        return state;
    }
};

// One link of the command route: chart view, document, chart window, main window, application.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Runs the command; false when this target does not handle the id.
    virtual bool onCommand(int id) = 0;
    // Fills the state and sets state.handled when this target handles the id.
    virtual void updateCommand(int id, CommandState& state) = 0;
};
