#pragma once
#include <cstdint>

class COrvanelleDoc;
struct WTreeNode;

// Where a new box goes relative to the current box. The numbers are the insert commands' own.
enum class InsertDirection : std::uint8_t {
    FirstChild = 0, // a new first subordinate; without a current box a top-level box at the end
    Left = 1,       // a sibling just before the current box
    Right = 2,      // a sibling just after the current box's whole sub-tree
    Above = 3,      // a new superior taking the current box's place
    Below = 4,      // a new only subordinate that adopts the current box's subordinates
    LastChild = 5,  // a new last subordinate; without a current box a top-level box at the end
};

// Which layout a new box starts with.
enum class NewBoxLayout {
    LevelDefault,  // the default layout of its level (a copy of its own under copy-per-box)
    SameAsCurrent, // a counted share of the current box's layout; the level default without one
};

// The tree side of inserting a box, shared by the insert commands, drag insert, paste and text
// import; recalculation, the text prompt and the modified flag are the caller's.
//
// Commits the undo record first (deleted boxes are purged for good, new boxes lose their new mark),
// so the one new box is then the whole record. Without a current box the direction is FirstChild,
// which then appends a top-level box. The tree rules of each direction apply (expanding, moving a
// collapse mark or the focus). A box inserted left, right or above an assistant is an assistant on
// the same side (the current box's Assistant and Place Left marks). The new box has an empty text
// list, is marked new and becomes doc.m_current.
//
// doc.m_current must be a live node of doc.m_tree or null. Returns the new node, or null when the
// tree refuses it (a level beyond WObNTree::MAX_LEVEL), after the commit but with nothing else
// changed.
WTreeNode* InsertNewBox(COrvanelleDoc& doc, InsertDirection direction, NewBoxLayout layout);
