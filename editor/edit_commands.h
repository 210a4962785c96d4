#pragma once
#include "editor/command_target.h"

#include "editor/tree_edits.h"

#include "model/box_insertion.h"

#include <string>

class ChartDocument;
struct WTreeNode;

// What the edit commands need from the document's owner.
class EditHost {
public:
    virtual ~EditHost() = default;
    virtual void setModified(bool modified) = 0;
    // Swap was asked for a selection it cannot take: the host beeps and says why. Hosts without a
    // window to say it in (tests, benchmarks, forms working on a document) ignore it.
    virtual void refuseSwap(SwapRefusal) {}
};

// Undo's three menu texts (strings 304, 305, 306), loaded when the document is created.
struct UndoTexts {
    std::string nothing;   // "&Undo\tCTRL+Z"
    std::string insertion; // "&Undo Insertion\tCTRL+Z"
    std::string deletion;  // "&Undo Delete\tCTRL+Z"

    const std::string& of(UndoKind kind) const;
};

// The layout rule of an insertion: InitialLayout nonzero means the current box's layout, zero the
// level default; Shift held inverts the rule.
NewBoxLayout NewBoxLayoutFor(int initialLayout, bool shiftHeld);

// The document's commands that change the shape of the chart: Insert Above, Below, Left, Right and
// Subordinate, Delete, Swap and Undo, with their enablers and Undo's menu text. Each command that changes the
// chart marks the document modified and recalculates it with renumbering, which repaints every view
// and scrolls the current box into view. A disabled command does nothing. Swap is always enabled:
// with a selection it cannot take, it changes nothing and the host is told why (refuseSwap).
class EditCommands : public CommandTarget {
public:
    EditCommands(ChartDocument& document, EditHost& host, UndoTexts undoTexts);

    // Inserts a box next to the current box (the tree side is InsertNewBox's), makes it current and
    // marks the document modified. Unless quiet (paste and text import, which recalculate once at
    // their end): the layout follows `layout`, the chart is recalculated, and with AutoEdit on and at
    // least one text field the document posts Box Text. quiet always gives the level default. Null
    // when the tree refused the box: then nothing changed but the committed undo record.
    WTreeNode* InsertBox(InsertDirection direction, NewBoxLayout layout, bool quiet);

    // 33029 Insert Above, 33032 Below, 33030 Left, 33031 Right and 33042 Subordinate (a new last
    // subordinate of the current box), all reading Shift when they run; 33027 Delete, 33028 Swap,
    // 57643 Undo.
    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

private:
    void changed();

    ChartDocument& m_document;
    EditHost& m_host;
    UndoTexts m_undoTexts;
};
