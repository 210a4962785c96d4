#pragma once
#include "editor/command_target.h"

#include <functional>
#include <string>
#include <vector>

class ChartDocument;
class EditHost;
class QWidget;
class UserPrompts;
class WDiagElement;

// The document's text commands, both through the Edit Text Fields form:
// - 33033 Box Text: the current box against the chart's box fields. Enabled with a current box;
//   without box fields it says so (string 361, exclamation, beep) instead of opening the form. OK
//   marks the document modified and recalculates it without renumbering, which repaints the views.
// - 34053 Border Text: the chart border against the border fields, captioned "Edit Border Text
//   Fields". Enabled when a border field is defined. OK marks the document modified and nothing
//   more: the chart window does not show the border.
// Cancel changes nothing. A text change leaves the undo record alone: Undo of an insertion still
// takes the new box away with its texts.
class BoxTextCommands : public CommandTarget {
public:
    // parent: the window the form and its messages belong to, asked each time one opens.
    BoxTextCommands(ChartDocument& document, EditHost& host, UserPrompts& prompts,
                    std::function<QWidget*()> parent);

    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

private:
    // Opens the form on the element; true when OK stored its texts.
    bool editTexts(WDiagElement& element, const std::vector<std::string>& fields, const std::string& caption);

    ChartDocument& m_document;
    EditHost& m_host;
    UserPrompts& m_prompts;
    std::function<QWidget*()> m_parent;
};
