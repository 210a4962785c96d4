/*
 * Turns a key press into an action and a cursor move into a target box, only reading the tree.
 * DecideKey needs no tree or view: it maps the key, Ctrl and Scroll Lock to a KeyAction, whose
 * `move` is what NavigateFrom takes. NavigateFrom walks the shown boxes linearly and compares
 * levels, relying on chart order placing a box before its subordinates. When a search finds
 * nothing it wraps to a fallback box, so a key gives null only if the view is empty.
 */
#include "editor/key_navigation.h"

#include "model/wobntree.h"

#include <cstdint>

namespace {

WTreeNode* Step(const WTreeNode* node, WalkDirection direction)
{
    return direction == WalkDirection::Forward ? WObNTree::nextVisible(node) : WObNTree::prevVisible(node);
}

// The nearest shown box from `from` (excluded) in the direction whose level passes the test.
template <typename Test>
WTreeNode* Seek(const WTreeNode* from, WalkDirection direction, Test test)
{
    for (WTreeNode* p = Step(from, direction); p; p = Step(p, direction)) {
        if (test(p->level))
            return p;
    }
    return nullptr;
}

// From the top (Forward) or the bottom (Backward) of the view, the first shown box whose level
// passes the test.
template <typename Test>
WTreeNode* SeekFromEnd(const WObNTree& tree, WalkDirection direction, Test test)
{
    WTreeNode* end = direction == WalkDirection::Forward ? tree.firstVisible() : tree.lastVisible();
    // Seek never tests its starting box, so the end box is tested here; an empty view also leaves
    // here with null.
    if (!end || test(end->level))
        return end;
    return Seek(end, direction, test);
}

// The last shown box among those of the greatest shown level: where Up from the top wraps to.
WTreeNode* LastOfDeepestLevel(const WObNTree& tree)
{
    WTreeNode* deepest = nullptr;
    for (WTreeNode* p = tree.firstVisible(); p; p = WObNTree::nextVisible(p)) {
        // `>=` lets a later box win a tie: with levels 1, 2, 2, 1 the third box is returned, with
        // `>` it would be the second.
        if (!deepest || p->level >= deepest->level)
            deepest = p;
    }
    return deepest;
}

} // namespace

WTreeNode* NavigateFrom(const WObNTree& tree, const WTreeNode* current, NavMove move)
{
    if (current && !WObNTree::isVisible(current))
        current = nullptr;
    if (!current || move == NavMove::First || move == NavMove::Last) {
        const bool toFirst = move == NavMove::First || move == NavMove::Down || move == NavMove::Right;
        return toFirst ? tree.firstVisible() : tree.lastVisible();
    }
    const std::uint16_t level = current->level;
    auto same = [level](std::uint16_t l) { return l == level; };
    // The sum is an int, so it cannot wrap to 0 at the highest level.
    auto deeper = [level](std::uint16_t l) { return l == level + 1; };
    WTreeNode* found = nullptr;
    switch (move) {
    case NavMove::Up:
        // Also the way out of a focus root, whose superior lies outside the view.
        found = Seek(current, WalkDirection::Backward, [level](std::uint16_t l) { return l < level; });
        return found ? found : LastOfDeepestLevel(tree);
    case NavMove::Down:
        // A box without shown subordinates still moves down: with levels 1, 2, 2, 3, the second
        // box leads to the fourth, which belongs to the third.
        found = Seek(current, WalkDirection::Forward, deeper);
        return found ? found : tree.firstVisible();
    case NavMove::Left:
        // With levels 1, 2, 3, 2, 3, Left from the third box finds no earlier 3 and takes the last
        // 2, the fourth box.
        if ((found = Seek(current, WalkDirection::Backward, same)))
            return found;
        if ((found = SeekFromEnd(tree, WalkDirection::Backward,
                                 [level](std::uint16_t l) { return l + 1 == level; })))
            return found;
        return LastOfDeepestLevel(tree);
    case NavMove::Right:
        if ((found = Seek(current, WalkDirection::Forward, same)))
            return found;
        // The mirror of Left: in the same chart, Right from the fourth box finds no later 2 and
        // takes the first 3, the third box.
        found = SeekFromEnd(tree, WalkDirection::Forward, deeper);
        return found ? found : tree.firstVisible();
    case NavMove::First:
    case NavMove::Last:
        break;
    }
    return nullptr;
}

KeyAction DecideKey(ViewKey key, bool ctrl, bool scrollLock)
{
    using Kind = KeyAction::Kind;
    auto moveOrScroll = [scrollLock](NavMove move, int dx, int dy) {
        return scrollLock ? KeyAction{Kind::ScrollLines, NavMove::First, dx, dy}
                          : KeyAction{Kind::MoveCurrent, move};
    };
    switch (key) {
    case ViewKey::Left:
        return moveOrScroll(NavMove::Left, -1, 0);
    case ViewKey::Right:
        return moveOrScroll(NavMove::Right, 1, 0);
    case ViewKey::Up:
        return moveOrScroll(NavMove::Up, 0, -1);
    case ViewKey::Down:
        return moveOrScroll(NavMove::Down, 0, 1);
    case ViewKey::Home:
        // Ctrl matters only under Scroll Lock: (-1, 0) goes to the left edge, (-1, -1) to the top
        // left corner.
        if (scrollLock)
            return KeyAction{Kind::ScrollToEdge, NavMove::First, -1, ctrl ? -1 : 0};
        return KeyAction{Kind::MoveCurrent, NavMove::First};
    case ViewKey::End:
        if (scrollLock)
            return KeyAction{Kind::ScrollToEdge, NavMove::Last, 1, ctrl ? 1 : 0};
        return KeyAction{Kind::MoveCurrent, NavMove::Last};
    case ViewKey::PageUp:
        return ctrl ? KeyAction{Kind::ScrollPages, NavMove::First, -1, 0}
                    : KeyAction{Kind::ScrollPages, NavMove::First, 0, -1};
    case ViewKey::PageDown:
        return ctrl ? KeyAction{Kind::ScrollPages, NavMove::First, 1, 0}
                    : KeyAction{Kind::ScrollPages, NavMove::First, 0, 1};
    case ViewKey::Space:
        return KeyAction{Kind::ToggleSelection};
    }
    return KeyAction{Kind::ToggleSelection};
}
