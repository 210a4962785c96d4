/*
 * Adds shown boxes to the selection and reads or writes the marks of boxes. The adding commands
 * share one walk, SelectWhile, which takes a test for the boxes to select and a condition for
 * going on, and counts only newly selected boxes. The mark functions work on the selected boxes,
 * or on the current box when none is selected; a MarkMasks pair serves them as an edit, a summary
 * or a search pattern.
 */
#include "editor/selection.h"

#include "editor/command_ids.h"

#include "model/corvanelledoc.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"

namespace {
bool IsShown(const WTreeNode* node)
{
    return node && WObNTree::isVisible(node);
}

bool HasShownSubordinate(const WTreeNode* node)
{
    const WTreeNode* next = WObNTree::nextVisible(node);
    return next && next->level > node->level;
}

// Selects the shown boxes from `first` (included) on that pass the test, stopping at the first one
// for which `goOn` fails.
template <typename Take, typename GoOn>
std::uint32_t SelectWhile(WObNTree& tree, WTreeNode* first, Take take, GoOn goOn)
{
    std::uint32_t added = 0;
    // `goOn` is asked before `take`, so the box that ends the walk is never selected.
    for (WTreeNode* p = first; p && goOn(p); p = WObNTree::nextVisible(p)) {
        if (take(p) && !(p->flags & NF_SELECTED)) {
            tree.setSelected(p, true);
            ++added;
        }
    }
    return added;
}

std::uint32_t SelectAllThat(WObNTree& tree, auto take)
{
    return SelectWhile(tree, tree.firstVisible(), take, [](const WTreeNode*) { return true; });
}

bool IsLeaf(const WTreeNode* node)
{
    return node->object->m_placeFlags & PF_LEAF;
}
} // namespace

bool CanSelect(const WObNTree&, const WTreeNode* current, SelectScope scope)
{
    // Even the scopes that don't depend on the current box require a shown one.
    if (!IsShown(current))
        return false;
    switch (scope) {
    case SelectScope::All:
    case SelectScope::Level:
    case SelectScope::NonLeaves:
    case SelectScope::Leaves:
        return true;
    case SelectScope::Subordinates:
    case SelectScope::SubTree:
        return HasShownSubordinate(current);
    }
    return false;
}

std::uint32_t SelectScopeOf(WObNTree& tree, WTreeNode* current, SelectScope scope)
{
    if (!IsShown(current))
        return 0;
    const std::uint16_t level = current->level;
    // A sub-tree is the unbroken run of deeper boxes after its root. From the first box of levels
    // 1, 2, 3, 2, 1, Subordinates takes both 2s, passes over the 3 and stops at the last 1.
    auto inSubTree = [level](const WTreeNode* p) { return p->level > level; };
    switch (scope) {
    case SelectScope::All:
        return SelectAllThat(tree, [](const WTreeNode*) { return true; });
    case SelectScope::Level:
        return SelectAllThat(tree, [level](const WTreeNode* p) { return p->level == level; });
    case SelectScope::NonLeaves:
        return SelectAllThat(tree, [](const WTreeNode* p) { return !IsLeaf(p); });
    case SelectScope::Leaves:
        return SelectAllThat(tree, IsLeaf);
    case SelectScope::Subordinates:
        return SelectWhile(
            tree, WObNTree::nextVisible(current),
            [level](const WTreeNode* p) { return p->level == level + 1; }, inSubTree);
    case SelectScope::SubTree: {
        // Read before the box is selected, or it would always be 0. An unselected box with three
        // shown descendants, one already selected, gives 1 + 2 = 3.
        const std::uint32_t own = (current->flags & NF_SELECTED) ? 0 : 1;
        tree.setSelected(current, true);
        return own +
               SelectWhile(
                   tree, WObNTree::nextVisible(current), [](const WTreeNode*) { return true; }, inSubTree);
    }
    }
    return 0;
}

std::vector<WTreeNode*> CtrlClickSelection(WObNTree& tree, WTreeNode* current, WTreeNode* pressed)
{
    std::vector<WTreeNode*> changed;
    // If the current box is the pressed one it is left to the toggle below, which would otherwise
    // deselect it again. With `pressed` null the current box is still selected.
    if (tree.selectedCount() == 0 && IsShown(current) && current != pressed) {
        tree.setSelected(current, true);
        changed.push_back(current);
    }
    if (IsShown(pressed)) {
        tree.setSelected(pressed, !(pressed->flags & NF_SELECTED));
        changed.push_back(pressed);
    }
    return changed;
}

std::optional<MarkMasks> MarkKeyMasks(int id)
{
    // In id order: F9, Shift+F9, Ctrl+F9, Ctrl+Shift+F9, F10 .. Ctrl+Shift+F10, F11, Shift+F11, F12,
    // Shift+F12, Ctrl+F12.
    static constexpr MarkMasks KEYS[] = {
        {MK_INVISIBLE, 0},
        {0, MK_INVISIBLE},
        {MK_DISCONNECT, 0},
        {0, MK_DISCONNECT},
        {MK_COMANAGE_LEFT, 0},
        {0, MK_COMANAGE_LEFT},
        {MK_COMANAGE_RIGHT, 0},
        {0, MK_COMANAGE_RIGHT},
        {MK_INVISIBLE | MK_DISCONNECT | MK_COMANAGE_BOTH, 0},
        {0, MK_INVISIBLE | MK_DISCONNECT | MK_COMANAGE_BOTH},
        {MK_ASSISTANT, MK_PLACE_LEFT}, // F12: an assistant on the right
        {0, MK_ASSISTANT},
        {MK_ASSISTANT | MK_PLACE_LEFT, 0},
    };
    // The table is indexed by distance from the first id, so its order must follow the ids: 34818
    // is entry 2, which sets MK_DISCONNECT. The assertion catches a wrong length, not a wrong
    // order.
    static_assert(std::size(KEYS) == cmd::MARK_KEY_LAST - cmd::MARK_KEY_FIRST + 1);
    if (id < cmd::MARK_KEY_FIRST || id > cmd::MARK_KEY_LAST)
        return std::nullopt;
    return KEYS[id - cmd::MARK_KEY_FIRST];
}

MarkMasks CommonMarks(const COrvanelleDoc& doc)
{
    if (!doc.m_tree)
        return {};
    const WObNTree& tree = *doc.m_tree;
    if (!tree.firstSelected()) {
        if (!doc.m_current)
            return {};
        const std::uint16_t marks = doc.m_current->object->m_marks & MK_ALL;
        return {marks, static_cast<std::uint16_t>(~marks & MK_ALL)};
    }
    // Both masks start full and each box removes bits. If one box is invisible and another is an
    // invisible assistant, `set` keeps MK_INVISIBLE and MK_ASSISTANT ends in neither mask, meaning
    // mixed.
    MarkMasks common{MK_ALL, MK_ALL};
    for (const WTreeNode* p = tree.firstSelected(); p; p = WObNTree::nextSelected(p)) {
        const std::uint16_t marks = p->object->m_marks & MK_ALL;
        common.set &= marks;
        common.clear &= static_cast<std::uint16_t>(~marks);
    }
    return common;
}

bool SetMarks(COrvanelleDoc& doc, MarkMasks masks)
{
    // A current box is required even when the marks go to a selection.
    if (!doc.m_current || !doc.m_tree)
        return false;
    auto apply = [masks](WTreeNode* p) {
        // Clearing comes last, so a bit in both masks ends up cleared. F12 on an assistant placed
        // left keeps MK_ASSISTANT and drops MK_PLACE_LEFT.
        p->object->m_marks =
            static_cast<std::uint16_t>((p->object->m_marks | masks.set) & ~masks.clear & MK_ALL);
    };
    WObNTree& tree = *doc.m_tree;
    if (!tree.firstSelected()) {
        apply(doc.m_current);
        return true;
    }
    for (WTreeNode* p = tree.firstSelected(); p; p = WObNTree::nextSelected(p))
        apply(p);
    return true;
}

std::uint32_t SelectMarked(WObNTree& tree, MarkMasks masks)
{
    return SelectAllThat(tree, [masks](const WTreeNode* p) {
        const std::uint16_t marks = p->object->m_marks;
        // Comparing with `masks.set` demands all its bits, not just one. A bit in both masks
        // matches no box.
        return (marks & masks.set) == masks.set && !(marks & masks.clear);
    });
}
