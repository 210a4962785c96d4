// Where the cursor keys move the current box, and what each key of the view does.
#include "editor/key_navigation.h"

#include "model/tree_builders.h"

#include <gtest/gtest.h>

namespace {
// a1 (b2 (c3 d3) e2 f2 (g3)) h1 (i2): e has no subordinates but a level-3 box follows it, level 3
// has no box after g, level 2 ends with i.
std::unique_ptr<WObNTree> Sample()
{
    // MakeTree names the boxes by their place in the list, a to i, so a change to one level shifts
    // the expected letters below.
    return MakeTree({1, 2, 3, 3, 2, 2, 3, 1, 2});
}

std::string Target(WObNTree& tree, const char* from, NavMove move)
{
    // A null name stands for a chart without a current box, and a null result becomes "(none)", so
    // NameOf gets a real box.
    WTreeNode* node = NavigateFrom(tree, from ? Find(tree, from) : nullptr, move);
    return node ? NameOf(node) : "(none)";
}
} // namespace

// Expected boxes read off the sample's outline by the rules of each key.
TEST(KeyNavigation, MovesAlongLevelsAndWrapsAtTheEnds)
{
    struct Case {
        const char* from;
        NavMove move;
        const char* to;
    };
    // Left and Right walk along one level and go on to the neighbouring one at its end: Left from
    // c, the first of level 3, gives i, the last of level 2, and Right from i gives c. Past either
    // end of the chart they wrap, a to g and g to a. Down takes the next box one level deeper,
    // even under another superior, else a. Without a current box, Up, Left and Last give i and the
    // others a.
    const Case cases[] = {
        {"c", NavMove::Up, "b"},        {"b", NavMove::Up, "a"},
        {"a", NavMove::Up, "g"}, // deepest level's last
        {"h", NavMove::Up, "g"},        {"a", NavMove::Down, "b"},
        {"e", NavMove::Down, "g"}, // further on
        {"c", NavMove::Down, "a"},      {"i", NavMove::Down, "a"},
        {"d", NavMove::Left, "c"},      {"c", NavMove::Left, "i"},
        {"b", NavMove::Left, "h"},      {"a", NavMove::Left, "g"},
        {"c", NavMove::Right, "d"},     {"g", NavMove::Right, "a"},
        {"i", NavMove::Right, "c"},     {"h", NavMove::Right, "b"},
        {"a", NavMove::Right, "h"},     {"e", NavMove::First, "a"},
        {"e", NavMove::Last, "i"},      {nullptr, NavMove::Down, "a"},
        {nullptr, NavMove::Right, "a"}, {nullptr, NavMove::Up, "i"},
        {nullptr, NavMove::Left, "i"},  {nullptr, NavMove::First, "a"},
        {nullptr, NavMove::Last, "i"},
    };
    std::unique_ptr<WObNTree> tree = Sample();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from ? c.from : "none") + " move " +
                     std::to_string(static_cast<int>(c.move)));
        EXPECT_EQ(Target(*tree, c.from, c.move), c.to);
    }
}

TEST(KeyNavigation, SkipsHiddenBoxesAndStaysInsideTheFocus)
{
    struct Case {
        const char* from;
        NavMove move;
        const char* to;
    };
    std::unique_ptr<WObNTree> tree = Sample();
    // With c and d hidden, g is the only shown box of level 3. Down from b therefore reaches it
    // under f, and Left from g finds nothing earlier on its level and goes to i.
    tree->collapse(Find(*tree, "b"));
    const Case collapsed[] = {{"b", NavMove::Down, "g"},
                              {"i", NavMove::Right, "g"},
                              {"a", NavMove::Up, "g"},
                              {"g", NavMove::Left, "i"}};
    for (const Case& c : collapsed) {
        SCOPED_TRACE(std::string("collapsed: ") + c.from);
        EXPECT_EQ(Target(*tree, c.from, c.move), c.to);
    }
    // Expanding first keeps the collapse out of the focus cases. Only f and g are left, so f acts
    // as the top box: Up and Left from it wrap to g, and Right and Down from g wrap to f.
    tree->expandAll();
    tree->focusOn(Find(*tree, "f"));
    const Case focused[] = {
        {"f", NavMove::Up, "g"},    {"f", NavMove::Left, "g"}, {"g", NavMove::Right, "f"},
        {"f", NavMove::Right, "g"}, {"g", NavMove::Down, "f"}, {"g", NavMove::Up, "f"},
        {"f", NavMove::Last, "g"},
    };
    for (const Case& c : focused) {
        SCOPED_TRACE(std::string("focused: ") + c.from);
        EXPECT_EQ(Target(*tree, c.from, c.move), c.to);
    }
}

TEST(KeyNavigation, AnEmptyChartGivesNoBox)
{
    WObNTree tree(10);
    for (NavMove move :
         {NavMove::Up, NavMove::Down, NavMove::Left, NavMove::Right, NavMove::First, NavMove::Last})
        EXPECT_EQ(NavigateFrom(tree, nullptr, move), nullptr);
}

TEST(KeyNavigation, KeysMoveOrScrollByScrollLockAndCtrl)
{
    using Kind = KeyAction::Kind;
    struct Case {
        const char* name;
        ViewKey key;
        bool ctrl, scrollLock;
        KeyAction action;
    };
    // The last two numbers are the horizontal and the vertical step, negative towards left and
    // top. Scroll Lock turns the arrows, Home and End into scrolling, while the page keys scroll
    // with or without it. Ctrl turns a page step sideways, (0, -1) into (-1, 0), and sends a
    // locked End to the corner, (1, 0) into (1, 1).
    const Case cases[] = {
        {"left", ViewKey::Left, false, false, {Kind::MoveCurrent, NavMove::Left}},
        {"ctrlDown", ViewKey::Down, true, false, {Kind::MoveCurrent, NavMove::Down}},
        {"leftLocked", ViewKey::Left, false, true, {Kind::ScrollLines, NavMove::First, -1, 0}},
        {"downLocked", ViewKey::Down, false, true, {Kind::ScrollLines, NavMove::First, 0, 1}},
        {"home", ViewKey::Home, true, false, {Kind::MoveCurrent, NavMove::First}},
        {"endLocked", ViewKey::End, false, true, {Kind::ScrollToEdge, NavMove::Last, 1, 0}},
        {"ctrlHomeLocked", ViewKey::Home, true, true, {Kind::ScrollToEdge, NavMove::First, -1, -1}},
        {"ctrlEndLocked", ViewKey::End, true, true, {Kind::ScrollToEdge, NavMove::Last, 1, 1}},
        {"pageUp", ViewKey::PageUp, false, true, {Kind::ScrollPages, NavMove::First, 0, -1}},
        {"ctrlPageUp", ViewKey::PageUp, true, false, {Kind::ScrollPages, NavMove::First, -1, 0}},
        {"ctrlPageDown", ViewKey::PageDown, true, false, {Kind::ScrollPages, NavMove::First, 1, 0}},
        {"space", ViewKey::Space, false, true, {Kind::ToggleSelection}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecideKey(c.key, c.ctrl, c.scrollLock), c.action);
    }
}
