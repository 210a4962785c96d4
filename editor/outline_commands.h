#pragma once
#include "editor/command_target.h"

class ChartDocument;

// The document's Collapse, Expand, Expand All, Focus and View All commands (the tree side is
// outline.h's). Each recalculates without renumbering, which repaints every view and refreshes the
// counters; none marks the document modified. Focus is checked while a sub-tree is focused.
class OutlineCommands : public CommandTarget {
public:
    explicit OutlineCommands(ChartDocument& document) : m_document(document) {}

    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

private:
    ChartDocument& m_document;
};
