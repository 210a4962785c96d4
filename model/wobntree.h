#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WDiagElement;

// Node flags: the state of one node in the list.
inline constexpr std::uint16_t NF_NEW = 0x01;     // inserted, not yet committed: Undo removes it
inline constexpr std::uint16_t NF_DELETED = 0x02; // kept in the list only so Undo can restore it
inline constexpr std::uint16_t NF_COLLAPSED = 0x04;
inline constexpr std::uint16_t NF_HIDDEN = 0x08; // inside the sub-tree of a collapsed box
inline constexpr std::uint16_t NF_SELECTED = 0x10;

// One box in the chart list. Plain record owned by the tree's node pool; everyone else borrows.
struct WTreeNode {
    WTreeNode* next = nullptr;      // following node in pre-order; null at the end of the focused range
    WTreeNode* prev = nullptr;      // null at the start of the list or of the focused range
    WDiagElement* object = nullptr; // the box, owned by the tree
    std::uint16_t level = 0;        // depth; top-level boxes have level 1
    std::uint16_t flags = 0;        // NF_ bits
    // Set on deletion: how many following nodes were raised one level. 32-bit so that a deleted box
    // with more than 65535 subordinates restores them all.
    std::uint32_t liftCount = 0;
};

enum class WalkDirection { Forward, Backward };

// The chart's boxes as one doubly linked list in pre-order: a node's sub-tree is the run of
// following nodes with a greater level. Each count equals the number of nodes carrying its flag;
// NF_HIDDEN never goes with NF_SELECTED. Owns its nodes and their boxes; everyone else only borrows.
//
// Focus: while a sub-tree is focused the list is cut around it, so every ordinary walk (and a raw
// walk over `next` / `prev`) sees only that sub-tree: the focus root has no predecessor and the last
// node of the range no successor, while the outer neighbours keep their links into the range. head()
// and tail() are always the ends of the whole list. Code that must see the whole chart holds a
// WholeListAccess for the length of the operation.
//
// "The view" below means the focused range while the list is cut, otherwise the whole list.
// Sub-tree runs follow raw links (hidden and deleted nodes included) and end at the end of the view;
// an operation on a node outside the view sees only what that node's raw links reach.
//
// Nodes come from a pool: a vector of owned node arrays (never moved or freed before the tree dies)
// and a free list threaded through `next`, so a box costs no heap allocation of its own and purged
// nodes are reused. The first block holds blockSize nodes and each further one twice the one before,
// up to MAX_BLOCK_NODES, so that the nodes of a large chart lie close together for fast walks.
//
// Nodes passed in must belong to this tree. Counts are 32-bit, so huge charts never wrap them; levels
// stay 16-bit like the file fields, and an edit that would push a level past MAX_LEVEL is refused.
class WObNTree {
public:
    static constexpr std::uint16_t MAX_LEVEL = 0xFFFF;
    static constexpr std::size_t MAX_BLOCK_NODES = 1024;

    // blockSize is the size of the first pool block; values below 1 count as 1. The chart uses 10.
    explicit WObNTree(int blockSize);
    WObNTree(const WObNTree&) = delete;
    WObNTree& operator=(const WObNTree&) = delete;
    // Discards the chart as clear() does: boxes are destroyed without releasing their layouts.
    ~WObNTree();

    // Destroys every box (dropping its layout pointer first without touching use counts: the whole
    // chart, layouts included, is being discarded), returns all nodes to the pool, ends the focus and
    // zeroes the counts. The pool keeps its blocks.
    void clear();

    // Brackets an operation that must see the whole chart while a sub-tree is focused: relinks the
    // cut without clearing the focus, and cuts again, around the focus range as it is then, when the
    // last guard goes. Inside the bracket the view is the whole list; focusOn() and unfocus() may be
    // called and take effect at the re-cut. Guards nest. Harmless when nothing is focused.
    class WholeListAccess {
    public:
        explicit WholeListAccess(WObNTree& tree);
        ~WholeListAccess();
        WholeListAccess(const WholeListAccess&) = delete;
        WholeListAccess& operator=(const WholeListAccess&) = delete;

    private:
        WObNTree& m_tree;
    };

    // Adding nodes. Each takes ownership of box and returns the new node, flagged exactly NF_NEW.
    // A refused add returns null and leaves box with the caller: a level of 0 or beyond MAX_LEVEL
    // (given or implied), or an anchor node N that is deleted.
    //
    // After the last node of the view / before its first (the new node then ends the focused range,
    // and the whole list when the range reached that end).
    WTreeNode* append(WDiagElement* box, std::uint16_t level);
    WTreeNode* prepend(WDiagElement* box, std::uint16_t level);
    // Immediately before / after N; prepend / append when N is null or has no neighbour in the view.
    WTreeNode* insertBefore(WTreeNode* node, WDiagElement* box, std::uint16_t level);
    WTreeNode* insertAfter(WTreeNode* node, WDiagElement* box, std::uint16_t level);
    // A child of N at N.level + 1, immediately after N / after N's sub-tree; a collapsed N is expanded
    // first. N null: a new top-level box at the end of the view.
    WTreeNode* addFirstChild(WTreeNode* node, WDiagElement* box);
    WTreeNode* addLastChild(WTreeNode* node, WDiagElement* box);
    // A sibling at N.level, immediately before N / after N's sub-tree. When N is the focus root the
    // focus moves to N's parent first (or ends), so the sibling is in view. N null: a new top-level
    // box at the start / the end of the view.
    WTreeNode* insertLeft(WTreeNode* node, WDiagElement* box);
    WTreeNode* insertRight(WTreeNode* node, WDiagElement* box);
    // A new superior of N at N.level, immediately before N; N and its sub-tree move one level down.
    // N null: a new top-level box at the start of the view.
    WTreeNode* insertAbove(WTreeNode* node, WDiagElement* box);
    // A new only child of N that adopts N's former sub-tree (moved one level down); a collapse mark
    // moves from N to the new node. N null: a new top-level box at the end of the view.
    WTreeNode* insertBelow(WTreeNode* node, WDiagElement* box);

    // Deleting and restoring (one undo step).
    //
    // Marks N deleted (flags become exactly NF_DELETED) after expanding it and dropping its new and
    // selected marks; its sub-tree is raised one level (its subordinates become its parent's) and
    // the number raised kept in liftCount. A focused N hands the focus to its parent, or ends it.
    // Ignored for null or an already deleted N.
    void deleteNode(WTreeNode* node);
    // deleteNode on every selected node of the view, first to last.
    void deleteSelected();
    // Undoes deleteNode: clears NF_DELETED and lowers the next liftCount nodes one level again.
    // Ignored for null or a live N. Exact as long as nothing was inserted or purged in between.
    void restoreNode(WTreeNode* node);
    // restoreNode on every deleted node of the whole list, first to last.
    void restoreAll();
    // Removes every deleted node of the whole list for good and destroys its box (releasing its
    // layout); a focus range end that goes moves inward, and the focus ends with its last node.
    void purge();
    // Clears NF_NEW everywhere.
    void commitNew();
    // Undoes insertions: deleteNode on every node of the whole list that has NF_NEW.
    void removeNew();

    // Collapse and expand. All ignore null and deleted nodes.
    //
    // Hides N's sub-tree (dropping selections in it) and marks N collapsed, unless it already is.
    // With hideSelf N itself is hidden too (even when already collapsed), the focus moving to its
    // parent when N is the focus root.
    void collapse(WTreeNode* node, bool hideSelf = false);
    // Clears N's collapse mark and shows its sub-tree, except inside sub-trees still collapsed.
    // Ignored when N is not collapsed. Does not show N itself.
    void expand(WTreeNode* node);
    // Clears NF_COLLAPSED and NF_HIDDEN on every node of the whole list.
    void expandAll();
    // expand() on every selected node of the view.
    void expandSelected();

    // Selection. Selecting a hidden, deleted or null node is ignored; so is setting the state a node
    // already has.
    void setSelected(WTreeNode* node, bool selected);
    // Clears NF_SELECTED on every node of the whole list.
    void clearSelection();

    // Focus. Focuses N's sub-tree, ending any earlier focus; null ends the focus, a deleted N is
    // ignored.
    void focusOn(WTreeNode* node);
    void unfocus();
    bool isFocused() const { return m_focusFirst != nullptr; }
    WTreeNode* focusFirst() const { return m_focusFirst; } // the focus root, null when none
    WTreeNode* focusLast() const { return m_focusLast; }   // the last node of the focused range

    // Ends of the whole list (also while focused); null when empty.
    WTreeNode* head() const { return m_head; }
    WTreeNode* tail() const { return m_tail; }

    // Walks over the view. Each returns null when there is no such node; a null start gives null.
    //
    // First / last node of the view, or the next / previous visible node from there.
    WTreeNode* firstVisible() const;
    WTreeNode* lastVisible() const;
    // From N (excluded) the nearest node that is neither deleted nor hidden. The step forward is
    // inline, as every walk over the view (placement's among them) takes it once a box.
    static WTreeNode* nextVisible(const WTreeNode* node)
    {
        WTreeNode* p = node ? node->next : nullptr;
        while (p && !isVisible(p))
            p = p->next;
        return p;
    }
    static WTreeNode* prevVisible(const WTreeNode* node);
    // From N (excluded) the nearest node that is not deleted: the file writer's walk.
    static WTreeNode* nextLive(const WTreeNode* node);
    // Null at once (O(1)) when nothing is selected; else the first / last selected node of the view.
    WTreeNode* firstSelected() const;
    WTreeNode* lastSelected() const;
    // From N (excluded) the nearest selected node.
    static WTreeNode* nextSelected(const WTreeNode* node);
    static WTreeNode* prevSelected(const WTreeNode* node);
    // Tree relations over visible nodes: the parent is the nearest previous visible node of a smaller
    // level; children are one level deeper; siblings share N's level and parent.
    static WTreeNode* parent(const WTreeNode* node);
    static WTreeNode* firstChild(const WTreeNode* node);
    static WTreeNode* lastChild(const WTreeNode* node);
    static WTreeNode* nextSibling(const WTreeNode* node);
    static WTreeNode* prevSibling(const WTreeNode* node);
    // The visible node holding box, searched from `from` (included, when visible) in the given
    // direction; a null `from` starts at the first (last) visible node of the view.
    WTreeNode* findByBox(const WDiagElement* box, WTreeNode* from = nullptr,
                         WalkDirection direction = WalkDirection::Forward) const;
    // Greatest level among the live nodes of the whole list; 0 when there are none.
    std::uint16_t maxLevel() const;
    // Last node of N's sub-tree over raw links (N itself when it has none); null for null.
    static WTreeNode* subtreeEnd(WTreeNode* node);

    // Exchanges the positions of the sub-trees rooted at a and b; levels are unchanged. Refused
    // (false, nothing changed) when either is null, they are equal or overlap, b is not in a's view,
    // or inside a WholeListAccess while focused.
    bool swapSubtrees(WTreeNode* a, WTreeNode* b);

    static bool isVisible(const WTreeNode* node) { return !(node->flags & (NF_DELETED | NF_HIDDEN)); }
    static bool isLive(const WTreeNode* node) { return !(node->flags & NF_DELETED); }

    // Counts, kept incrementally (O(1)).
    std::uint32_t count() const { return m_count; } // live nodes: without NF_DELETED
    std::uint32_t selectedCount() const { return m_selectedCount; }
    std::uint32_t collapsedCount() const { return m_collapsedCount; }
    std::uint32_t newCount() const { return m_newCount; }
    std::uint32_t deletedCount() const { return m_deletedCount; }

    // Walks the whole list and checks the structure: links both ways, list ends and focus cut; the
    // first live node at level 1 and each live level at most one deeper than the live one before it;
    // every count equal to its flags; no hidden node selected. On failure says why in *why (if given).
    // For tests and debug checks: O(n).
    bool checkInvariants(std::string* why = nullptr) const;

private:
    bool isCut() const { return m_focusFirst && m_relinkDepth == 0; }
    WTreeNode* viewFirst() const { return isCut() ? m_focusFirst : m_head; }
    WTreeNode* viewLast() const { return isCut() ? m_focusLast : m_tail; }
    // The next node of the whole list, crossing the cut at the end of the focused range.
    WTreeNode* wholeNext(const WTreeNode* node) const;

    WTreeNode* allocNode(WDiagElement* box, std::uint16_t level);
    void releaseNode(WTreeNode* node);
    // Makes a the predecessor of b within the view; a null end makes the other the view's new end.
    void join(WTreeNode* a, WTreeNode* b);
    // Links a new node between a and b (neighbours in the view, either may be null).
    WTreeNode* linkNew(WTreeNode* a, WTreeNode* b, WDiagElement* box, std::uint16_t level);
    // Replaces a node's flags, keeping every count right.
    void setFlags(WTreeNode* node, std::uint16_t flags);
    void hideNode(WTreeNode* node);
    // Moves the focus from the focus root to its parent, or ends it.
    void refocusOnParent();
    void cut();
    void relink();

    WTreeNode* m_head = nullptr;
    WTreeNode* m_tail = nullptr;
    WTreeNode* m_focusFirst = nullptr;
    WTreeNode* m_focusLast = nullptr;
    WTreeNode* m_focusOuterPrev = nullptr; // whole-list predecessor of m_focusFirst while cut
    WTreeNode* m_focusOuterNext = nullptr; // whole-list successor of m_focusLast while cut
    int m_relinkDepth = 0;                 // live WholeListAccess guards

    std::uint32_t m_count = 0;
    std::uint32_t m_selectedCount = 0;
    std::uint32_t m_collapsedCount = 0;
    std::uint32_t m_newCount = 0;
    std::uint32_t m_deletedCount = 0;

    std::size_t m_blockSize;
    std::size_t m_lastBlockNodes = 0;
    std::size_t m_poolNodes = 0; // nodes in all blocks, free or in use
    std::vector<std::unique_ptr<WTreeNode[]>> m_blocks;
    WTreeNode* m_free = nullptr; // free list through `next`
};
