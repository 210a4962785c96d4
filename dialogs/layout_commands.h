#pragma once
#include "editor/command_target.h"

#include <functional>

class CLayoutDialog;
class ChartDocument;
class EditHost;
class LayoutSubForms;
class QWidget;
class UserPrompts;
class WLayout;

// The document's layout editor commands: 33795 Edit Layout on the current box's layout (enabled
// while there is a current box with a layout) and 34052 Edit Border Layout (always). OK writes the
// working copy over the layout, marks the document modified and recalculates it (renumbering only
// when Text Field Options was confirmed on an automatic box field), which repaints every view.
// Cancel leaves the layout, the modified flag and the undo record as they were.
class LayoutCommands : public CommandTarget {
public:
    // Shows the form modally; true when the user confirmed it. The default runs exec(); tests script
    // the form instead.
    using Runner = std::function<bool(CLayoutDialog& dialog)>;

    // prompts and dialogParent are asked each time a form opens: the application may replace its
    // prompts (tests do) and its windows.
    LayoutCommands(ChartDocument& document, EditHost& host, LayoutSubForms& forms,
                   std::function<UserPrompts&()> prompts, std::function<QWidget*()> dialogParent);

    void setRunner(Runner runner) { m_runner = std::move(runner); }

    // The layout editor on one layout of the chart (Define Layouts' Edit): OK writes the working copy
    // back, marks the document modified and recalculates; false when cancelled.
    bool editLayout(WLayout& layout, bool border);

    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

private:
    void edit(bool border);

    ChartDocument& m_document;
    EditHost& m_host;
    LayoutSubForms& m_forms;
    std::function<UserPrompts&()> m_prompts;
    std::function<QWidget*()> m_dialogParent;
    Runner m_runner;
};
