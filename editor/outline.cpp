/*
 * Changes which boxes of the chart are shown. Collapse and Expand work on the selection if there
 * is one and otherwise on the current box, and their Can functions make the same choice, so a
 * command's enabled state matches what it will do. The operations check their own conditions
 * before touching the tree and report whether they acted.
 */
#include "editor/outline.h"

#include "model/corvanelledoc.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"

namespace {
bool HasSelection(const COrvanelleDoc& doc)
{
    return doc.m_tree && doc.m_tree->firstSelected();
}

template <typename Test>
bool AnySelected(const WObNTree& tree, Test test)
{
    for (const WTreeNode* p = tree.firstSelected(); p; p = WObNTree::nextSelected(p)) {
        if (test(p))
            return true;
    }
    return false;
}

bool IsCollapsed(const WTreeNode* node)
{
    return node && (node->flags & NF_COLLAPSED);
}

void Collapse(WObNTree& tree, WTreeNode* node)
{
    // Tells the tree whether the box is invisible; CanCollapseBox lets such a box through only
    // when it is also disconnected.
    tree.collapse(node, node->object->m_marks & MK_INVISIBLE);
}
} // namespace

bool CanCollapseBox(const WTreeNode* node)
{
    if (!node || !WObNTree::isVisible(node))
        return false;
    const std::uint16_t marks = node->object->m_marks;
    if ((marks & MK_INVISIBLE) && !(marks & MK_DISCONNECT))
        return false;
    // In chart order a shown subordinate can only be the very next shown box, so one step answers
    // it. With levels 2, 3 the first box qualifies, with 2, 2 it doesn't.
    const WTreeNode* next = WObNTree::nextVisible(node);
    return next && next->level > node->level;
}

bool CanCollapse(const COrvanelleDoc& doc)
{
    if (!doc.m_tree)
        return false;
    if (HasSelection(doc))
        return AnySelected(*doc.m_tree, CanCollapseBox);
    return CanCollapseBox(doc.m_current);
}

bool Collapse(COrvanelleDoc& doc)
{
    if (!CanCollapse(doc))
        return false;
    WObNTree& tree = *doc.m_tree;
    if (!HasSelection(doc)) {
        Collapse(tree, doc.m_current);
    } else {
        // Last to first: collapsing drops the selections inside the sub-tree, which all follow it.
        for (WTreeNode* p = tree.lastSelected(); p;) {
            // Taken before the collapse, because an invisible, disconnected box hides itself too
            // and may no longer lead to its predecessor.
            WTreeNode* before = WObNTree::prevSelected(p);
            // Tested again for each box: CanCollapse proved only that one qualifies, and an
            // earlier round may have hidden this box's last shown subordinate.
            if (CanCollapseBox(p))
                Collapse(tree, p);
            p = before;
        }
    }
    if (!doc.m_current || !WObNTree::isVisible(doc.m_current))
        doc.m_current = tree.firstVisible();
    return true;
}

bool CanExpand(const COrvanelleDoc& doc)
{
    if (!doc.m_tree)
        return false;
    if (HasSelection(doc))
        return AnySelected(*doc.m_tree, IsCollapsed);
    return IsCollapsed(doc.m_current);
}

bool Expand(COrvanelleDoc& doc)
{
    if (!CanExpand(doc))
        return false;
    if (HasSelection(doc))
        doc.m_tree->expandSelected();
    else
        doc.m_tree->expand(doc.m_current);
    return true;
}

bool CanExpandAll(const WObNTree& tree)
{
    return tree.collapsedCount() > 0;
}

bool ExpandAll(WObNTree& tree)
{
    if (!CanExpandAll(tree))
        return false;
    tree.expandAll();
    return true;
}

bool CanFocus(const WObNTree& tree)
{
    return tree.count() > 0;
}

bool ToggleFocus(COrvanelleDoc& doc)
{
    if (!doc.m_tree)
        return false;
    WObNTree& tree = *doc.m_tree;
    // Comes before the test of the current box, since ending the focus doesn't need one.
    if (tree.isFocused()) {
        tree.unfocus();
        return true;
    }
    if (!doc.m_current || !WObNTree::isVisible(doc.m_current))
        return false;
    tree.focusOn(doc.m_current);
    return true;
}

bool CanViewAll(const WObNTree& tree)
{
    return tree.isFocused() || CanExpandAll(tree);
}

bool ViewAll(WObNTree& tree)
{
    if (!CanViewAll(tree))
        return false;
    tree.unfocus();
    tree.expandAll();
    return true;
}
