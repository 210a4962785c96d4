#pragma once
#include <cstdint>

class COrvanelleDoc;
class WObNTree;

// The document side of Delete, Swap and Undo on the chart tree and the current box. Marking the
// document modified, recalculating and repainting are the caller's. The undo record lives in the
// tree itself: new boxes (NF_NEW) since the last commit and deleted boxes (NF_DELETED) kept for
// restoring.

// What Undo would undo: an insertion goes before a deletion.
enum class UndoKind { Nothing, Insertion, Deletion };
UndoKind PendingUndo(const WObNTree& tree);

// Why Swap would refuse the selection: it needs exactly two selected boxes that share their
// superior (two top-level boxes share the absent one).
enum class SwapRefusal { None, NotTwoSelected, DifferentSuperiors };
// Counting is O(1); the superiors take a walk back from each box.
SwapRefusal WhySwapRefused(const WObNTree& tree);
inline bool CanSwap(const WObNTree& tree)
{
    return WhySwapRefused(tree) == SwapRefusal::None;
}

// Delete: commits the undo record, then puts every selected box of the view (the current box when
// none is selected) into the deleted state, its subordinates moving one level up into its place.
// A deleted current box hands over to the nearest shown box before it that is not being deleted,
// else the first such box from the top; when no box is current afterwards, the first shown box
// becomes current. False, nothing changed, when there was neither a selection nor a current box.
bool DeleteBoxes(COrvanelleDoc& doc);

// Swap: the first and second selected boxes exchange places, each with its sub-tree; two
// assistants on different sides also exchange sides. The selection and the undo record stay. False,
// nothing changed, unless CanSwap.
bool SwapSelected(COrvanelleDoc& doc);

// Undo: with new boxes, they are deleted over the whole chart (the current box moving off them as
// Delete does), so the record then holds them as deleted boxes; otherwise every deleted box of the
// whole chart is restored, as a plain box, and the first shown box becomes current when there is
// none. False when the record is empty.
bool UndoLast(COrvanelleDoc& doc);
