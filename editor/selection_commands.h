#pragma once
#include "editor/command_target.h"
#include "editor/selection.h"

#include <functional>
#include <optional>

class ChartDocument;
class EditHost;

// Which of the two marks forms to open: Mark Boxes starts from the marks the boxes share; Select
// Marked starts with every mark undecided.
enum class MarkForm { MarkBoxes, SelectMarked };

// The document's selection and mark commands: Select All, Sub-Tree, Level, Subordinates, Marked,
// Ctrl+1 and Ctrl+2, Clear Selections, Mark Boxes and the mark keys F9 to F12. The selection
// commands only repaint the marks (UPDATE_ALL_MARKS; the chart is not drawn again); mark changes
// mark the document modified and recalculate without renumbering. A disabled command does nothing.
class SelectionCommands : public CommandTarget {
public:
    SelectionCommands(ChartDocument& document, EditHost& host);

    // Opens a marks form starting from `start`; the masks chosen on OK, nullopt on Cancel. Set by
    // the shell; unset, the forms' commands are disabled.
    std::function<std::optional<MarkMasks>(MarkForm form, MarkMasks start)> askMarks;

    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

private:
    // Runs an adding selection and repaints the marks when it added any.
    void added(std::uint32_t count);

    ChartDocument& m_document;
    EditHost& m_host;
};
