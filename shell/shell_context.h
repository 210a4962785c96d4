#pragma once
#include <string>

class ChartClipboard;
class QWidget;
class UserPrompts;
struct Preferences;
struct SystemIntl;

// What documents and windows of the shell take from the running application: the user prompts,
// the window dialogs belong to, the status bar's message pane, the preferences and settings of
// the run, its logical units per inch and the clipboard.
class ShellContext {
public:
    virtual ~ShellContext() = default;
    virtual UserPrompts& prompts() = 0;
    virtual QWidget* dialogParent() = 0;
    // Shows the text in the message pane at once (the caller may keep the program busy).
    virtual void showStatusText(const std::string& text) = 0;
    virtual const Preferences& preferences() const = 0;
    // The same, for the forms that change a preference in passing (the remembered unit).
    virtual Preferences& preferences() = 0;
    virtual const SystemIntl& intl() const = 0;
    virtual int lpi() const = 0;
    virtual ChartClipboard& clipboard() = 0;
};
