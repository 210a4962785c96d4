/*
 * Stores a tree of boxes as one doubly linked list in which a box's sub-tree is the run of deeper
 * levels right behind it. Nodes come from pooled blocks, and join sets the neighbour links, list
 * ends and cut focus ends together. Focusing cuts a sub-tree's run out of the list so that plain
 * walks stay inside it; WholeListAccess puts the links back while an operation needs the whole
 * chart. Deleting only marks a node and lifts its subordinates, so that restoreNode can undo it
 * until purge frees it. The counters must agree with the node flags, which checkInvariants
 * verifies.
 */
#include "wobntree.h"

#include "wdiagelement.h"

#include <algorithm>

namespace {

WTreeNode* step(const WTreeNode* node, WalkDirection direction)
{
    return direction == WalkDirection::Forward ? node->next : node->prev;
}

// The nearest node after (before) node that satisfies keep; null for a null start.
template <class Keep>
WTreeNode* stepUntil(const WTreeNode* node, WalkDirection direction, Keep keep)
{
    if (!node)
        return nullptr;
    // The first step is taken before testing, so the start node is not returned even when it
    // satisfies keep.
    WTreeNode* p = step(node, direction);
    while (p && !keep(p))
        p = step(p, direction);
    return p;
}

bool isSelected(const WTreeNode* node)
{
    return node->flags & NF_SELECTED;
}

// Moves the run first..last one level down; refused (nothing changed) when a level would pass the
// 16-bit limit.
bool deepenRun(WTreeNode* first, WTreeNode* last)
{
    // The whole run is checked before a level changes, so a refusal leaves no half-deepened run.
    // last must be reachable from first through next.
    for (WTreeNode* p = first;; p = p->next) {
        if (p->level == WObNTree::MAX_LEVEL)
            return false;
        if (p == last)
            break;
    }
    for (WTreeNode* p = first;; p = p->next) {
        ++p->level;
        if (p == last)
            return true;
    }
}

// Siblings: skip the deeper nodes in between; the first node that is not deeper is a sibling only
// at the same level (a shallower one means the parent's run has ended).
WTreeNode* sibling(const WTreeNode* node, WalkDirection direction)
{
    if (!node)
        return nullptr;
    WTreeNode* p = stepUntil(node, direction, WObNTree::isVisible);
    while (p && p->level > node->level)
        p = stepUntil(p, direction, WObNTree::isVisible);
    return p && p->level == node->level ? p : nullptr;
}

} // namespace

// At least one node per block, since allocNode takes a node from the free list right after adding
// a block.
WObNTree::WObNTree(int blockSize) : m_blockSize(static_cast<std::size_t>(std::max(blockSize, 1))) {}

WObNTree::~WObNTree()
{
    clear();
}

void WObNTree::clear()
{
    for (WTreeNode* p = m_head; p;) {
        // Read before releaseNode overwrites the links; wholeNext also carries the walk across a
        // cut focus range.
        WTreeNode* next = wholeNext(p);
        if (p->object) {
            p->object->forgetLayout(); // the layouts go with the chart: no use counting
            delete p->object;
        }
        // Nodes return to the free list while their blocks stay allocated, so a refilled tree
        // reuses them.
        releaseNode(p);
        p = next;
    }
    m_head = m_tail = nullptr;
    m_focusFirst = m_focusLast = m_focusOuterPrev = m_focusOuterNext = nullptr;
    m_count = m_selectedCount = m_collapsedCount = m_newCount = m_deletedCount = 0;
}

// Brackets may nest: only the outermost one relinks on entry and cuts on exit, with m_relinkDepth
// counting the levels between.
WObNTree::WholeListAccess::WholeListAccess(WObNTree& tree) : m_tree(tree)
{
    if (m_tree.m_relinkDepth++ == 0 && m_tree.isFocused())
        m_tree.relink();
}

WObNTree::WholeListAccess::~WholeListAccess()
{
    // The focus is tested again here because the work inside the bracket may have set, moved or
    // dropped it.
    if (--m_tree.m_relinkDepth == 0 && m_tree.isFocused())
        m_tree.cut();
}

void WObNTree::cut()
{
    // The outer neighbours are taken as they are now: edits inside a bracket may have changed them.
    m_focusOuterPrev = m_focusFirst->prev;
    m_focusOuterNext = m_focusLast->next;
    // Only the inner ends become null. The outer neighbours still point into the range, which lets
    // a walk from the head enter it and lets relink repair the list with two assignments.
    m_focusFirst->prev = nullptr;
    m_focusLast->next = nullptr;
}

void WObNTree::relink()
{
    m_focusFirst->prev = m_focusOuterPrev;
    m_focusLast->next = m_focusOuterNext;
}

WTreeNode* WObNTree::wholeNext(const WTreeNode* node) const
{
    if (node->next)
        return node->next;
    // A cut range ends in a null next, so the walk continues at the remembered outer successor.
    return isCut() && node == m_focusLast ? m_focusOuterNext : nullptr;
}

WTreeNode* WObNTree::allocNode(WDiagElement* box, std::uint16_t level)
{
    if (!m_free) {
        // Each block doubles the last, up to MAX_BLOCK_NODES: a small chart stays small, while a large
        // one gets its nodes packed together instead of scattered between its boxes, which makes a
        // walk over 60,000 boxes many times faster.
        const std::size_t size = m_blocks.empty()
                                     ? m_blockSize
                                     : std::max(m_blockSize, std::min(m_lastBlockNodes * 2, MAX_BLOCK_NODES));
        auto block = std::make_unique<WTreeNode[]>(size);
        for (std::size_t i = size; i-- > 0;) {
            block[i].next = m_free; // threaded so the block is handed out front to back
            m_free = &block[i];
        }
        m_blocks.push_back(std::move(block));
        m_lastBlockNodes = size;
        // checkInvariants uses this total as the upper bound for the length of the list.
        m_poolNodes += size;
    }
    WTreeNode* node = m_free;
    m_free = node->next;
    *node = WTreeNode{};
    node->object = box;
    node->level = level;
    node->flags = NF_NEW;
    // Counted by hand, because the flags were written directly and setFlags sees only differences
    // from the old ones.
    ++m_count;
    ++m_newCount;
    return node;
}

// Neither deletes the box nor adjusts a counter; callers do both before or after.
void WObNTree::releaseNode(WTreeNode* node)
{
    *node = WTreeNode{};
    node->next = m_free;
    m_free = node;
}

// Makes b follow a in the current view, where a null a means b starts the view and a null b means
// a ends it. While the focus is cut, those ends are the focus ends, and the outer neighbours are
// redirected to them. When the range is linked back in, the focus fields are left alone, so a
// caller that removes a focus end must move it itself, as purge does.
void WObNTree::join(WTreeNode* a, WTreeNode* b)
{
    if (a) {
        a->next = b;
    } else if (isCut()) {
        m_focusFirst = b; // the outer predecessor keeps its link into the range
        if (m_focusOuterPrev)
            m_focusOuterPrev->next = b;
        else
            m_head = b;
    } else {
        m_head = b;
    }
    if (b) {
        b->prev = a;
    } else if (isCut()) {
        m_focusLast = a;
        if (m_focusOuterNext)
            m_focusOuterNext->prev = a;
        else
            m_tail = a;
    } else {
        m_tail = a;
    }
}

// a and b must be neighbours, or null at an end of the view. Level 0 is refused before a node is
// allocated, so the box is then not taken over.
WTreeNode* WObNTree::linkNew(WTreeNode* a, WTreeNode* b, WDiagElement* box, std::uint16_t level)
{
    if (level == 0)
        return nullptr;
    WTreeNode* node = allocNode(box, level);
    join(a, node);
    join(node, b);
    return node;
}

void WObNTree::setFlags(WTreeNode* node, std::uint16_t flags)
{
    // The exclusive or leaves just the bits that differ, so setting a flag twice does not count it
    // twice. flags replaces the old set entirely; callers build it from node->flags to keep the
    // rest.
    const std::uint16_t changed = node->flags ^ flags;
    const auto adjust = [&](std::uint16_t bit, std::uint32_t& counter) {
        if (changed & bit)
            (flags & bit) ? ++counter : --counter;
    };
    adjust(NF_NEW, m_newCount);
    adjust(NF_DELETED, m_deletedCount);
    adjust(NF_COLLAPSED, m_collapsedCount);
    adjust(NF_SELECTED, m_selectedCount);
    if (changed & NF_DELETED)
        (flags & NF_DELETED) ? --m_count : ++m_count;
    node->flags = flags;
}

void WObNTree::hideNode(WTreeNode* node)
{
    // Selection is dropped together with visibility, since a hidden node must not be selected.
    setFlags(node, static_cast<std::uint16_t>((node->flags | NF_HIDDEN) & ~NF_SELECTED));
}

// Adding nodes.

WTreeNode* WObNTree::append(WDiagElement* box, std::uint16_t level)
{
    // While the focus is cut, the null successor makes join extend the focused range, not the end
    // of the whole chart.
    return linkNew(viewLast(), nullptr, box, level);
}

WTreeNode* WObNTree::prepend(WDiagElement* box, std::uint16_t level)
{
    return linkNew(nullptr, viewFirst(), box, level);
}

WTreeNode* WObNTree::insertBefore(WTreeNode* node, WDiagElement* box, std::uint16_t level)
{
    if (!node)
        return prepend(box, level);
    if (!isLive(node))
        return nullptr;
    // A node without predecessor starts the view, so this is prepend there too.
    return linkNew(node->prev, node, box, level);
}

WTreeNode* WObNTree::insertAfter(WTreeNode* node, WDiagElement* box, std::uint16_t level)
{
    if (!node)
        return append(box, level);
    if (!isLive(node))
        return nullptr;
    return linkNew(node, node->next, box, level);
}

WTreeNode* WObNTree::addFirstChild(WTreeNode* node, WDiagElement* box)
{
    if (!node)
        return append(box, 1);
    if (!isLive(node) || node->level == MAX_LEVEL)
        return nullptr;
    // A new node is not hidden, so under a parent left collapsed it would show while its siblings
    // stay hidden.
    expand(node);
    return linkNew(node, node->next, box, static_cast<std::uint16_t>(node->level + 1));
}

WTreeNode* WObNTree::addLastChild(WTreeNode* node, WDiagElement* box)
{
    if (!node)
        return append(box, 1);
    if (!isLive(node) || node->level == MAX_LEVEL)
        return nullptr;
    expand(node);
    // Behind levels 1, 2, 3 the new box goes after the 3 with level 2, so the existing children
    // keep their own sub-trees.
    WTreeNode* end = subtreeEnd(node);
    return linkNew(end, end->next, box, static_cast<std::uint16_t>(node->level + 1));
}

WTreeNode* WObNTree::insertLeft(WTreeNode* node, WDiagElement* box)
{
    if (!node)
        return prepend(box, 1);
    if (!isLive(node))
        return nullptr;
    // A sibling of the focus root lies outside the focused range, so the focus first widens to the
    // parent, or ends when there is none.
    if (node == m_focusFirst)
        refocusOnParent();
    return linkNew(node->prev, node, box, node->level);
}

WTreeNode* WObNTree::insertRight(WTreeNode* node, WDiagElement* box)
{
    if (!node)
        return append(box, 1);
    if (!isLive(node))
        return nullptr;
    if (node == m_focusFirst)
        refocusOnParent();
    // Inserting directly behind node would hand its subordinates to the new box, which has the
    // same level.
    WTreeNode* end = subtreeEnd(node);
    return linkNew(end, end->next, box, node->level);
}

WTreeNode* WObNTree::insertAbove(WTreeNode* node, WDiagElement* box)
{
    if (!node)
        return prepend(box, 1);
    // The live test must come first, because deepenRun already changes levels. A run 2, 3 becomes
    // 3, 4, and the new box takes 2.
    if (!isLive(node) || !deepenRun(node, subtreeEnd(node)))
        return nullptr;
    // node->level is already one deeper: the new superior takes its former level.
    return linkNew(node->prev, node, box, static_cast<std::uint16_t>(node->level - 1));
}

WTreeNode* WObNTree::insertBelow(WTreeNode* node, WDiagElement* box)
{
    if (!node)
        return append(box, 1);
    if (!isLive(node) || node->level == MAX_LEVEL)
        return nullptr;
    // The end has to be found before the new node is linked in. Levels 1, 2, 3 become 1, 2 (new),
    // 3, 4; a node without subordinates has nothing to deepen.
    WTreeNode* end = subtreeEnd(node);
    if (end != node && !deepenRun(node->next, end))
        return nullptr;
    WTreeNode* added = linkNew(node, node->next, box, static_cast<std::uint16_t>(node->level + 1));
    if (node->flags & NF_COLLAPSED) {
        // The hidden sub-tree now hangs below the new box, so it carries the collapse.
        node->flags &= static_cast<std::uint16_t>(~NF_COLLAPSED);
        // The bit only moves from one node to another, so m_collapsedCount stays right without
        // setFlags.
        added->flags |= NF_COLLAPSED;
    }
    return added;
}

// Deleting and restoring.

void WObNTree::deleteNode(WTreeNode* node)
{
    if (!node || !isLive(node))
        return;
    // A deleted node cannot be the focus root, so the focus moves to the parent before the node is
    // marked.
    if (node == m_focusFirst)
        refocusOnParent();
    // Otherwise the subordinates would stay hidden after their collapsed superior is gone.
    expand(node);
    WTreeNode* end = subtreeEnd(node);
    std::uint32_t lifted = 0;
    // Stepping before lowering leaves node's own level as it was. Deleting the 2 in 1, 2, 3, 3
    // gives 1, 2 (deleted), 2, 2 and a lift count of 2. Nodes already marked deleted in the run
    // are lifted and counted too.
    for (WTreeNode* p = node; p != end;) {
        p = p->next;
        --p->level; // a deleted box's subordinates become its parent's
        ++lifted;
    }
    node->liftCount = lifted;
    // This replaces the other flags as well, so a deleted node is no longer new, selected or
    // hidden, and those counters drop with it.
    setFlags(node, NF_DELETED);
}

void WObNTree::deleteSelected()
{
    for (WTreeNode* p = firstSelected(); p; p = nextSelected(p))
        deleteNode(p); // p stays in the list, so stepping on from it is safe
}

void WObNTree::restoreNode(WTreeNode* node)
{
    if (!node || isLive(node))
        return;
    setFlags(node, static_cast<std::uint16_t>(node->flags & ~NF_DELETED));
    WTreeNode* p = node;
    // Reverses the lift by position: the next liftCount nodes go one level deeper. wholeNext lets
    // the run continue past the end of a cut focus range.
    for (std::uint32_t i = 0; i < node->liftCount && (p = wholeNext(p)); ++i)
        ++p->level;
    node->liftCount = 0;
}

void WObNTree::restoreAll()
{
    WholeListAccess whole(*this);
    // Stops as soon as the count reaches zero, which spares the rest of a long list.
    for (WTreeNode* p = m_head; p && m_deletedCount > 0; p = p->next)
        restoreNode(p);
}

void WObNTree::purge()
{
    WholeListAccess whole(*this);
    for (WTreeNode* p = m_head; p && m_deletedCount > 0;) {
        WTreeNode* next = p->next;
        if (!isLive(p)) {
            // The list is relinked here, so join does not move the focus ends; they must leave the
            // node before it is released.
            if (p == m_focusFirst && p == m_focusLast) {
                m_focusFirst = m_focusLast = nullptr; // nothing left to focus on
            } else if (p == m_focusFirst) {
                m_focusFirst = p->next;
            } else if (p == m_focusLast) {
                m_focusLast = p->prev;
            }
            join(p->prev, p->next);
            // releaseNode wipes the flags without counting. m_count already fell when the node was
            // marked deleted.
            --m_deletedCount;
            delete p->object;
            releaseNode(p);
        }
        p = next;
    }
}

void WObNTree::commitNew()
{
    WholeListAccess whole(*this);
    for (WTreeNode* p = m_head; p && m_newCount > 0; p = p->next)
        setFlags(p, static_cast<std::uint16_t>(p->flags & ~NF_NEW));
}

void WObNTree::removeNew()
{
    WholeListAccess whole(*this);
    for (WTreeNode* p = m_head; p && m_newCount > 0; p = p->next) {
        // deleteNode also clears NF_NEW, which brings m_newCount down and ends the loop early.
        if (p->flags & NF_NEW)
            deleteNode(p);
    }
}

// Collapse and expand.

void WObNTree::collapse(WTreeNode* node, bool hideSelf)
{
    if (!node || !isLive(node))
        return;
    if (hideSelf) {
        // The root of the focus may not vanish from its own view, so the focus moves to the parent
        // first.
        if (node == m_focusFirst)
            refocusOnParent();
        hideNode(node);
    }
    if (node->flags & NF_COLLAPSED)
        return;
    setFlags(node, node->flags | NF_COLLAPSED);
    WTreeNode* end = subtreeEnd(node);
    // Inner nodes keep their own NF_COLLAPSED, so a later expand brings back the same picture.
    for (WTreeNode* p = node; p != end;) {
        p = p->next;
        hideNode(p);
    }
}

void WObNTree::expand(WTreeNode* node)
{
    if (!node || !(node->flags & NF_COLLAPSED))
        return;
    setFlags(node, static_cast<std::uint16_t>(node->flags & ~NF_COLLAPSED));
    WTreeNode* stop = subtreeEnd(node)->next;
    for (WTreeNode* p = node->next; p != stop;) {
        // NF_HIDDEN has no counter, so it is cleared directly. Expanding a level 1 box over B (2,
        // collapsed), C (3) and D (2) shows B and D and leaves C hidden.
        p->flags &= static_cast<std::uint16_t>(~NF_HIDDEN);
        // A box that is still collapsed keeps its own sub-tree hidden.
        p = (p->flags & NF_COLLAPSED) ? subtreeEnd(p)->next : p->next;
    }
}

void WObNTree::expandAll()
{
    WholeListAccess whole(*this);
    // There is no early stop on m_collapsedCount, because collapse with hideSelf also hides nodes
    // that have no collapsed superior.
    for (WTreeNode* p = m_head; p; p = p->next)
        setFlags(p, static_cast<std::uint16_t>(p->flags & ~(NF_COLLAPSED | NF_HIDDEN)));
}

void WObNTree::expandSelected()
{
    for (WTreeNode* p = firstSelected(); p; p = nextSelected(p))
        expand(p);
}

// Selection.

void WObNTree::setSelected(WTreeNode* node, bool selected)
{
    // Only selecting requires visibility; deselecting works on a node in whatever state.
    if (!node || (selected && !isVisible(node)))
        return;
    setFlags(node, selected ? static_cast<std::uint16_t>(node->flags | NF_SELECTED)
                            : static_cast<std::uint16_t>(node->flags & ~NF_SELECTED));
}

void WObNTree::clearSelection()
{
    // Boxes outside the focus may be selected too, and m_selectedCount covers the whole chart.
    WholeListAccess whole(*this);
    for (WTreeNode* p = m_head; p && m_selectedCount > 0; p = p->next)
        setFlags(p, static_cast<std::uint16_t>(p->flags & ~NF_SELECTED));
}

// Focus.

void WObNTree::focusOn(WTreeNode* node)
{
    if (node && !isLive(node))
        return;
    // The old cut must be undone before subtreeEnd runs, or the new range could stop at the old
    // one's end. A deleted node was refused above, with the old focus kept.
    unfocus();
    if (!node)
        return;
    m_focusFirst = node;
    m_focusLast = subtreeEnd(node);
    // Inside a WholeListAccess bracket the links stay whole, and the bracket's destructor makes
    // the cut.
    if (m_relinkDepth == 0)
        cut();
}

void WObNTree::unfocus()
{
    if (!isFocused())
        return;
    if (m_relinkDepth == 0)
        relink();
    m_focusFirst = m_focusLast = m_focusOuterPrev = m_focusOuterNext = nullptr;
}

void WObNTree::refocusOnParent()
{
    WTreeNode* root = m_focusFirst;
    // The root has no predecessor while it is cut, so its parent can be found only after
    // relinking. A null parent leaves the tree unfocused.
    unfocus();
    focusOn(parent(root));
}

// Walks.

WTreeNode* WObNTree::firstVisible() const
{
    WTreeNode* first = viewFirst();
    return !first || isVisible(first) ? first : nextVisible(first);
}

WTreeNode* WObNTree::lastVisible() const
{
    WTreeNode* last = viewLast();
    return !last || isVisible(last) ? last : prevVisible(last);
}

WTreeNode* WObNTree::prevVisible(const WTreeNode* node)
{
    return stepUntil(node, WalkDirection::Backward, isVisible);
}

WTreeNode* WObNTree::nextLive(const WTreeNode* node)
{
    return stepUntil(node, WalkDirection::Forward, isLive);
}

WTreeNode* WObNTree::firstSelected() const
{
    // The counter spans the whole chart, so a non-zero value means the view has a first node, but
    // with a focus the walk may still end in null.
    if (m_selectedCount == 0)
        return nullptr;
    WTreeNode* first = viewFirst();
    return isSelected(first) ? first : nextSelected(first);
}

WTreeNode* WObNTree::lastSelected() const
{
    if (m_selectedCount == 0)
        return nullptr;
    WTreeNode* last = viewLast();
    return isSelected(last) ? last : prevSelected(last);
}

WTreeNode* WObNTree::nextSelected(const WTreeNode* node)
{
    return stepUntil(node, WalkDirection::Forward, isSelected);
}

WTreeNode* WObNTree::prevSelected(const WTreeNode* node)
{
    return stepUntil(node, WalkDirection::Backward, isSelected);
}

WTreeNode* WObNTree::parent(const WTreeNode* node)
{
    if (!node)
        return nullptr;
    WTreeNode* p = prevVisible(node);
    // Superiors precede their subordinates, so the first shallower node going back is the parent:
    // from the last of 1, 2, 3, 3 the walk skips a 3 and stops at the 2.
    while (p && p->level >= node->level)
        p = prevVisible(p);
    return p;
}

WTreeNode* WObNTree::firstChild(const WTreeNode* node)
{
    WTreeNode* child = nextVisible(node);
    // A first child can only be the very next visible node; a next node of the same or a lower
    // level means there are no visible children.
    return child && child->level == node->level + 1 ? child : nullptr;
}

WTreeNode* WObNTree::lastChild(const WTreeNode* node)
{
    WTreeNode* last = nullptr;
    for (WTreeNode* p = nextVisible(node); p && p->level > node->level; p = nextVisible(p)) {
        if (p->level == node->level + 1)
            last = p;
    }
    return last;
}

WTreeNode* WObNTree::nextSibling(const WTreeNode* node)
{
    return sibling(node, WalkDirection::Forward);
}

WTreeNode* WObNTree::prevSibling(const WTreeNode* node)
{
    return sibling(node, WalkDirection::Backward);
}

WTreeNode* WObNTree::findByBox(const WDiagElement* box, WTreeNode* from, WalkDirection direction) const
{
    // A visible from is itself tested, so a search for the next match must start from the node
    // behind the last one found.
    WTreeNode* p = from ? from : (direction == WalkDirection::Forward ? viewFirst() : viewLast());
    if (p && !isVisible(p))
        p = stepUntil(p, direction, isVisible);
    while (p && p->object != box)
        p = stepUntil(p, direction, isVisible);
    return p;
}

std::uint16_t WObNTree::maxLevel() const
{
    std::uint16_t level = 0;
    for (const WTreeNode* p = m_head; p; p = wholeNext(p)) {
        // Deleted nodes keep their former level and are left out; hidden ones count. An empty
        // chart gives 0.
        if (isLive(p))
            level = std::max(level, p->level);
    }
    return level;
}

WTreeNode* WObNTree::subtreeEnd(WTreeNode* node)
{
    if (!node)
        return nullptr;
    WTreeNode* end = node;
    // Only levels decide, so hidden and deleted nodes belong to the run as well. A node without
    // deeper followers is its own end.
    while (end->next && end->next->level > node->level)
        end = end->next;
    return end;
}

bool WObNTree::swapSubtrees(WTreeNode* a, WTreeNode* b)
{
    // With a focus linked back in, join would not carry the focus ends along, so the swap is
    // refused.
    if (!a || !b || a == b || (m_relinkDepth > 0 && isFocused()))
        return false;
    // Search both ways at once, so the cost follows the distance between the two.
    WTreeNode* first = nullptr;
    for (WTreeNode *ahead = a, *behind = a; (ahead || behind) && !first;) {
        ahead = ahead ? ahead->next : nullptr;
        behind = behind ? behind->prev : nullptr;
        if (ahead == b)
            first = a;
        else if (behind == b)
            first = b;
    }
    if (!first)
        return false;
    WTreeNode* second = first == a ? b : a;
    WTreeNode* firstEnd = subtreeEnd(first);
    for (WTreeNode* p = first; p != firstEnd;) {
        p = p->next;
        if (p == second)
            return false; // second lies inside first's sub-tree
    }
    WTreeNode* secondEnd = subtreeEnd(second);
    WTreeNode* before = first->prev;
    WTreeNode* after = secondEnd->next;
    // Turns before, first, middle, second, after into before, second, middle, first, after.
    // Neighbouring sub-trees have no middle to link. All the links needed were read beforehand,
    // and no level changes.
    if (firstEnd->next == second) {
        join(before, second);
        join(secondEnd, first);
    } else {
        WTreeNode* middleFirst = firstEnd->next;
        WTreeNode* middleLast = second->prev;
        join(before, second);
        join(secondEnd, middleFirst);
        join(middleLast, first);
    }
    join(firstEnd, after);
    return true;
}

bool WObNTree::checkInvariants(std::string* why) const
{
    const auto fail = [why](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!m_head != !m_tail)
        return fail("exactly one list end is null");
    if (isFocused()) {
        if (!m_focusLast)
            return fail("focus root without a last node");
        if (isCut()) {
            if (m_focusFirst->prev || m_focusLast->next)
                return fail("focused range is not cut");
            if (m_focusOuterPrev ? m_focusOuterPrev->next != m_focusFirst : m_head != m_focusFirst)
                return fail("outer predecessor does not lead to the focus root");
            if (m_focusOuterNext ? m_focusOuterNext->prev != m_focusLast : m_tail != m_focusLast)
                return fail("outer successor does not lead back to the focused range");
        }
    } else if (m_focusLast || m_focusOuterPrev || m_focusOuterNext) {
        return fail("focus fields set without a focus root");
    }

    const std::size_t capacity = m_poolNodes;
    std::size_t nodes = 0;
    std::uint32_t live = 0, selected = 0, collapsed = 0, added = 0, deleted = 0;
    const WTreeNode* previous = nullptr;
    const WTreeNode* previousLive = nullptr;
    bool inFocus = false, focusEnded = false;
    for (const WTreeNode* p = m_head; p; p = wholeNext(p)) {
        // The list cannot hold more nodes than the pool has handed out, so a ring ends here
        // instead of looping forever.
        if (++nodes > capacity)
            return fail("the list runs in a circle");
        // The cut focus root is the one node whose prev is null although a node precedes it in the
        // walk.
        const bool cutHere = isCut() && p == m_focusFirst;
        if (p->prev != (cutHere ? nullptr : previous))
            return fail("prev does not point at the preceding node");
        if (cutHere && previous != m_focusOuterPrev)
            return fail("the focus root does not follow its outer predecessor");
        if (p == m_focusFirst)
            inFocus = true;
        if (p == m_focusLast) {
            if (!inFocus)
                return fail("focus range ends before it starts");
            focusEnded = true;
        }
        if (p->level == 0)
            return fail("a node has level 0");
        if (isLive(p)) {
            // Levels may rise by one at most but fall by any amount: 1, 2, 3, 1 passes and 1, 3
            // fails. Deleted nodes are skipped because they keep their level while their
            // subordinates are lifted.
            if (previousLive ? p->level > previousLive->level + 1 : p->level != 1)
                return fail("a level is more than one deeper than the one before");
            previousLive = p;
            ++live;
        }
        if ((p->flags & NF_HIDDEN) && (p->flags & NF_SELECTED))
            return fail("a hidden node is selected");
        selected += (p->flags & NF_SELECTED) ? 1 : 0;
        collapsed += (p->flags & NF_COLLAPSED) ? 1 : 0;
        added += (p->flags & NF_NEW) ? 1 : 0;
        deleted += (p->flags & NF_DELETED) ? 1 : 0;
        previous = p;
    }
    if (previous != m_tail)
        return fail("the walk from the head does not end at the tail");
    if (isFocused() && !focusEnded)
        return fail("focus range not found in the list");
    // The walk recounted the flags from scratch, so a change that bypassed the counters shows up
    // here.
    if (live != m_count || selected != m_selectedCount || collapsed != m_collapsedCount ||
        added != m_newCount || deleted != m_deletedCount)
        return fail("a count differs from its flags");
    return true;
}
