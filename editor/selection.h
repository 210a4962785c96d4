#pragma once
#include <cstdint>
#include <optional>
#include <vector>

class COrvanelleDoc;
class WObNTree;
struct WTreeNode;

// The selection commands that add boxes to the selection, and the marks of boxes. Every walk runs
// over the shown boxes of the view (inside a focused sub-tree only), so hidden boxes and boxes
// outside the focus are never added. None of these clears an earlier selection; repainting,
// recalculating and marking the document modified are the caller's.

// Which boxes an adding selection command takes.
enum class SelectScope {
    All,          // every shown box
    Level,        // the shown boxes at the current box's level, anywhere in the chart
    Subordinates, // the current box's shown direct subordinates
    SubTree,      // the current box and its shown descendants
    NonLeaves,    // Ctrl+1: the shown boxes that are not leaves
    Leaves,       // Ctrl+2: the shown leaves (the placement's leaf flag of the last recalculation)
};

// Whether the command may run: there is a shown current box, and for Subordinates and SubTree it
// has a shown subordinate.
bool CanSelect(const WObNTree& tree, const WTreeNode* current, SelectScope scope);
// Adds the boxes of the scope; nothing without a shown current box. Returns how many were added.
std::uint32_t SelectScopeOf(WObNTree& tree, WTreeNode* current, SelectScope scope);

// A Ctrl-click on the box `pressed` (null: none) while `current` was the current box: when nothing
// is selected yet and another shown box was current, that box is selected first, so the selection
// starts with it; then the pressed box's selection toggles. Returns the boxes whose mark changed, in
// that order.
std::vector<WTreeNode*> CtrlClickSelection(WObNTree& tree, WTreeNode* current, WTreeNode* pressed);

// A pair of mark masks: bits to set and bits to clear (only the ten mark bits count).
struct MarkMasks {
    std::uint16_t set = 0;
    std::uint16_t clear = 0;
    friend bool operator==(const MarkMasks&, const MarkMasks&) = default;
};

// The masks of the mark keys 34816 (F9) .. 34828 (Ctrl+F12); none for any other id.
std::optional<MarkMasks> MarkKeyMasks(int id);

// Where the Mark Boxes form starts: `set` holds the bits every box concerned has and `clear` the bits
// none has. The boxes concerned are the selected boxes of the view, or the current box when none is
// selected; {0, 0} without either.
MarkMasks CommonMarks(const COrvanelleDoc& doc);

// Applies (marks | set) & ~clear, kept to the ten mark bits, to the selected boxes of the view, or
// to the current box when none is selected. False, nothing changed, without a current box.
bool SetMarks(COrvanelleDoc& doc, MarkMasks masks);

// Adds every shown box whose marks hold all bits of `set` and none of `clear`; {0, 0} adds every
// shown box. Returns how many were added.
std::uint32_t SelectMarked(WObNTree& tree, MarkMasks masks);
