#include "editor/tree_edits.h"

#include "model/corvanelledoc.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"

namespace {

// When the current box carries `leaving` (it is about to go), the nearest shown box before it
// without that flag becomes current, else the first such box from the top, else none.
void MoveCurrentOff(COrvanelleDoc& doc, std::uint16_t leaving)
{
    WTreeNode* current = doc.m_current;
    if (!current || !(current->flags & leaving))
        return;
    auto staying = [leaving](const WTreeNode* p) { return !(p->flags & leaving); };
    WTreeNode* found = WObNTree::prevVisible(current);
    while (found && !staying(found))
        found = WObNTree::prevVisible(found);
    if (!found) {
        found = doc.m_tree->firstVisible();
        while (found && !staying(found))
            found = WObNTree::nextVisible(found);
    }
    doc.m_current = found;
}

void CurrentOrFirstShown(COrvanelleDoc& doc)
{
    if (!doc.m_current)
        doc.m_current = doc.m_tree->firstVisible();
}

} // namespace

UndoKind PendingUndo(const WObNTree& tree)
{
    if (tree.newCount() > 0)
        return UndoKind::Insertion;
    return tree.deletedCount() > 0 ? UndoKind::Deletion : UndoKind::Nothing;
}

SwapRefusal WhySwapRefused(const WObNTree& tree)
{
    if (tree.selectedCount() != 2)
        return SwapRefusal::NotTwoSelected;
    const WTreeNode* first = tree.firstSelected();
    const WTreeNode* second = first ? WObNTree::nextSelected(first) : nullptr;
    if (!second)
        return SwapRefusal::NotTwoSelected;
    // Selected boxes are shown, and so are their superiors inside the view. Boxes of different
    // levels never share a superior; checking that first spares the walk.
    const bool siblings =
        first->level == second->level && WObNTree::parent(first) == WObNTree::parent(second);
    return siblings ? SwapRefusal::None : SwapRefusal::DifferentSuperiors;
}

bool DeleteBoxes(COrvanelleDoc& doc)
{
    WObNTree& tree = *doc.m_tree;
    if (tree.selectedCount() == 0 && !doc.m_current)
        return false;
    tree.purge();
    tree.commitNew();
    if (tree.selectedCount() == 0)
        tree.setSelected(doc.m_current, true);
    MoveCurrentOff(doc, NF_SELECTED);
    tree.deleteSelected();
    CurrentOrFirstShown(doc);
    return true;
}

bool SwapSelected(COrvanelleDoc& doc)
{
    WObNTree& tree = *doc.m_tree;
    if (!CanSwap(tree))
        return false;
    WTreeNode* first = tree.firstSelected();
    WTreeNode* second = WObNTree::nextSelected(first);
    if (!tree.swapSubtrees(first, second))
        return false;
    std::uint16_t& a = first->object->m_marks;
    std::uint16_t& b = second->object->m_marks;
    if ((a & MK_ASSISTANT) && (b & MK_ASSISTANT) && ((a ^ b) & MK_PLACE_LEFT)) {
        a ^= MK_PLACE_LEFT;
        b ^= MK_PLACE_LEFT;
    }
    return true;
}

bool UndoLast(COrvanelleDoc& doc)
{
    WObNTree& tree = *doc.m_tree;
    switch (PendingUndo(tree)) {
    case UndoKind::Nothing:
        return false;
    case UndoKind::Insertion:
        MoveCurrentOff(doc, NF_NEW);
        tree.removeNew();
        return true;
    case UndoKind::Deletion:
        tree.restoreAll();
        CurrentOrFirstShown(doc);
        return true;
    }
    return false;
}
