#pragma once
#include "editor/command_target.h"

class ChartDocument;
class EditHost;
class ShellContext;

// The document's commands that open the size, spacing, margin and page forms: 33796 Size (F8) and
// 33797 Spacing (Shift+F8) on the current box's layout, enabled while there is a current box;
// 34051 Border Margins (Ctrl+F7) and 34054 Page Setup on the border layout and the chart's page
// settings; 34050 Match Box Sizes on the chart's rules. OK marks the document modified only when a
// value changed; Size, Spacing and Match Box Sizes then recalculate without renumbering, while
// margins and page settings change nothing on the screen and only mark the chart. None of them is
// undone: the undo record stays as it was.
class MeasureCommands : public CommandTarget {
public:
    MeasureCommands(ShellContext& context, ChartDocument& document, EditHost& host);

    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

private:
    ShellContext& m_context;
    ChartDocument& m_document;
    EditHost& m_host;
};
