#pragma once

class COrvanelleDoc;
class WObNTree;
struct WTreeNode;

// Collapse, Expand, Expand All, Focus and View All on the chart tree and the current box. These are
// view states held in the tree: they leave the undo record and the modified flag alone. Recalculating
// (hidden boxes take no room) is the caller's; each operation returns false when it changed nothing.

// A box can be collapsed when it has a shown subordinate and is not invisible without being
// disconnected too (an invisible, disconnected box hides itself along with its sub-tree).
bool CanCollapseBox(const WTreeNode* node);
// With a selection: some selected box of the view can be collapsed; else the current box can.
bool CanCollapse(const COrvanelleDoc& doc);
// Collapses the qualifying selected boxes from the last in chart order to the first, or the current
// box; then, when the current box is no longer shown, the first shown box becomes current.
bool Collapse(COrvanelleDoc& doc);

// With a selection: some selected box of the view is collapsed; else the current box is.
bool CanExpand(const COrvanelleDoc& doc);
// Expands every selected box of the view, or the current box; sub-trees of boxes still collapsed
// inside stay hidden.
bool Expand(COrvanelleDoc& doc);

// Some box of the chart is collapsed.
bool CanExpandAll(const WObNTree& tree);
bool ExpandAll(WObNTree& tree);

// Focus toggles: a focused chart shows its whole self again; otherwise the current box's sub-tree
// becomes the focused range (nothing happens without a current box). Enabled while the chart has a
// box; checked while focused.
bool CanFocus(const WObNTree& tree);
bool ToggleFocus(COrvanelleDoc& doc);

// View All ends the focus and expands every box; enabled while focused or some box is collapsed.
bool CanViewAll(const WObNTree& tree);
bool ViewAll(WObNTree& tree);
