// Renumbering after edits, which makes again only the texts whose inputs changed, must write
// exactly what numbering a fresh copy of the chart writes (every box new, so every text made), and
// report exactly the boxes one of whose shown texts changed. Random charts take random edits of
// every kind that adds, removes, moves, hides or restyles boxes.
#include "model/numbering.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "tree_builders.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

using Texts = std::array<std::string, 4>;

// The layouts boxes choose from, besides none: one without automatic fields, one with all four
// hidden, one showing the outline number and the number, and one showing all four in styles of
// their own. Edits restyle them and show or hide their fields.
class ChartLayouts {
public:
    ChartLayouts()
    {
        for (std::size_t i = 1; i < m_layouts.size(); ++i)
            m_layouts[i].addAutoFields(AutoFieldSet::Box);
        show(m_layouts[2], -1, true);
        show(m_layouts[2], -4, true);
        for (int code = -4; code <= -1; ++code)
            show(m_layouts[3], code, true);
        m_layouts[3].fieldLayout(-1)->m_formatCode = COUNTER_LOWER_ALPHA;
        m_layouts[3].fieldLayout(-3)->m_formatCode = COUNTER_FROM_ZERO;
    }

    WLayout* pick(std::uint32_t r) { return r % 5 == 4 ? nullptr : &m_layouts[r % 5]; }
    // One with automatic fields.
    WLayout& withFields(std::uint32_t r) { return m_layouts[1 + r % 3]; }

    static void show(WLayout& layout, int code, bool shown)
    {
        layout.remove(code, true);
        layout.place(code, ZONE_CENTER, AR_LAST_LINE, GROUP_CENTER, 0, true, !shown);
    }

private:
    std::array<WLayout, 4> m_layouts;
};

bool Shows(const WLayout* layout, std::size_t k)
{
    if (!layout)
        return false;
    const std::optional<FieldPlace> place = layout->locate(-static_cast<int>(k) - 1);
    return place && !place->hidden;
}

// Renumbers `tree` and numbers a fresh copy of it (the same levels and layouts, deleted boxes left
// out), expecting the same texts for every live box and the report to name exactly the boxes one
// of whose shown texts changed.
void ExpectNumberedAsAFreshCopy(WObNTree& tree, NumberingStyles styles)
{
    const std::vector<WTreeNode*> nodes = AllNodes(tree);
    std::vector<Texts> before;
    for (const WTreeNode* n : nodes)
        before.push_back(n->object->m_autoTexts);
    const std::vector<WDiagElement*> reported = Renumber(tree, styles);

    WObNTree fresh(10);
    std::vector<const WTreeNode*> copies;
    for (const WTreeNode* n : nodes) {
        if (!WObNTree::isLive(n))
            continue;
        auto* box = new WDiagElement;
        box->setLayout(n->object->layout());
        copies.push_back(fresh.append(box, n->level));
    }
    Renumber(fresh, styles);

    std::vector<WDiagElement*> changed;
    for (std::size_t i = 0, c = 0; i < nodes.size(); ++i) {
        if (!WObNTree::isLive(nodes[i]))
            continue;
        WDiagElement& box = *nodes[i]->object;
        const Texts& full = copies[c++]->object->m_autoTexts;
        if (box.m_autoTexts != full)
            ADD_FAILURE() << "box " << NameOf(nodes[i]) << ": " << testing::PrintToString(box.m_autoTexts)
                          << " where a fresh copy gets " << testing::PrintToString(full);
        for (std::size_t k = 0; k < before[i].size(); ++k) {
            if (Shows(box.layout(), k) && before[i][k] != box.m_autoTexts[k]) {
                changed.push_back(&box);
                break;
            }
        }
    }
    EXPECT_EQ(reported, changed);
    for (const WTreeNode* copy : copies)
        copy->object->setLayout(nullptr);
}

void ReleaseLayouts(WObNTree& tree)
{
    for (WTreeNode* n : AllNodes(tree))
        n->object->setLayout(nullptr);
}

enum class Edit {
    InsertAbove,
    InsertBelow,
    InsertLeft,
    InsertRight,
    Delete,
    Undo,
    Commit,
    Move,
    Paste,
    Collapse,
    Expand,
    Focus,
    BoxLayout,
    FieldStyle,
    FieldShown,
    Preference,
    Count
};

class RandomEdits {
public:
    explicit RandomEdits(unsigned seed) : m_rng(seed)
    {
        std::uint16_t level = 0;
        for (std::uint32_t i = 0, n = next() % 40; i < n; ++i) {
            level = static_cast<std::uint16_t>(1 + next() % (level + 1u));
            m_tree.append(newBox(), level);
        }
        m_tree.commitNew();
    }
    ~RandomEdits()
    {
        ReleaseLayouts(m_tree);
        m_tree.clear();
    }

    WObNTree& tree() { return m_tree; }
    NumberingStyles styles() const { return m_styles; }

    // Applies a random edit; returns its name for traces.
    const char* apply()
    {
        static const char* const names[] = {"insert above", "insert below", "insert left", "insert right",
                                            "delete",       "undo",         "commit",      "move",
                                            "paste",        "collapse",     "expand",      "focus",
                                            "box layout",   "field style",  "field shown", "preference"};
        const auto edit = static_cast<Edit>(next() % static_cast<unsigned>(Edit::Count));
        WTreeNode* node = pickNode();
        const std::uint32_t r = next();
        switch (edit) {
        case Edit::InsertAbove:
            add(node ? m_tree.insertAbove(node, newBox()) : nullptr);
            break;
        case Edit::InsertBelow:
            add(node ? m_tree.insertBelow(node, newBox()) : nullptr);
            break;
        case Edit::InsertLeft:
            add(m_tree.insertLeft(node, newBox()));
            break;
        case Edit::InsertRight:
            add(m_tree.insertRight(node, newBox()));
            break;
        case Edit::Delete:
            m_tree.deleteNode(node);
            break;
        case Edit::Undo:
            r % 2 ? m_tree.restoreAll() : m_tree.removeNew();
            break;
        case Edit::Commit:
            m_tree.commitNew();
            m_tree.purge();
            break;
        case Edit::Move:
            // With a sibling, as Swap does; the list stays a tree.
            m_tree.swapSubtrees(node, node ? WObNTree::nextSibling(node) : nullptr);
            break;
        case Edit::Paste:
            // A small outline: a box with two subordinates, as a sibling of the chosen one.
            if (WTreeNode* top = add(m_tree.insertRight(node, newBox()))) {
                WTreeNode* first = add(m_tree.addFirstChild(top, newBox()));
                add(m_tree.insertRight(first, newBox()));
            }
            break;
        case Edit::Collapse:
            m_tree.collapse(node, r % 4 == 0);
            break;
        case Edit::Expand:
            r % 4 == 0 ? m_tree.expandAll() : m_tree.expand(node);
            break;
        case Edit::Focus:
            r % 3 == 0 ? m_tree.unfocus() : m_tree.focusOn(node);
            break;
        case Edit::BoxLayout:
            if (node)
                node->object->setLayout(m_layouts.pick(r));
            break;
        case Edit::FieldStyle:
            m_layouts.withFields(r).fieldLayout(-1 - static_cast<int>(r / 4 % 4))->m_formatCode =
                static_cast<std::uint8_t>(r / 16 % 6);
            break;
        case Edit::FieldShown:
            ChartLayouts::show(m_layouts.withFields(r), -1 - static_cast<int>(r / 4 % 4), r / 16 % 2 == 0);
            break;
        case Edit::Preference:
            m_styles = {static_cast<int>(r % 6), static_cast<int>(r / 6 % 6)};
            break;
        case Edit::Count:
            break;
        }
        return names[static_cast<int>(edit)];
    }

private:
    std::uint32_t next() { return static_cast<std::uint32_t>(m_rng()); }

    WDiagElement* newBox()
    {
        WDiagElement* box = NewBox(BoxName(m_boxes++));
        box->setLayout(m_layouts.pick(next()));
        m_made = box;
        return box;
    }
    // The node an insertion gave, or null after releasing the box it refused.
    WTreeNode* add(WTreeNode* added)
    {
        if (!added && m_made) {
            m_made->setLayout(nullptr);
            delete m_made;
        }
        m_made = nullptr;
        return added;
    }
    // Any node of the view, hidden and deleted ones included; null only in an empty chart (a
    // top-level box put at the start or end of a focused sub-tree would break the tree).
    WTreeNode* pickNode()
    {
        std::vector<WTreeNode*> view;
        for (WTreeNode* n = m_tree.isFocused() ? m_tree.focusFirst() : m_tree.head(); n; n = n->next)
            view.push_back(n);
        return view.empty() ? nullptr : view[next() % view.size()];
    }

    std::mt19937 m_rng;
    ChartLayouts m_layouts;
    WObNTree m_tree{10};
    NumberingStyles m_styles;
    std::size_t m_boxes = 0;
    WDiagElement* m_made = nullptr; // the box the edit under way made, until the tree took it
};

} // namespace

TEST(Renumbering, AfterRandomEditsWritesWhatAFreshCopyGets)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomEdits edits(seed);
        ExpectNumberedAsAFreshCopy(edits.tree(), edits.styles());
        for (int step = 0; step < 60 && !testing::Test::HasFailure(); ++step) {
            const char* edit = edits.apply();
            SCOPED_TRACE(std::to_string(step) + ": " + edit);
            ASSERT_TRUE(edits.tree().checkInvariants());
            ExpectNumberedAsAFreshCopy(edits.tree(), edits.styles());
        }
    }
}

// Levels that jump by more than one (a list no edit makes, but one a numbering must still count
// through): the skipped levels keep their counters, which then stand in the outline numbers below.
TEST(Renumbering, ThroughSkippedLevelsWritesWhatAFreshCopyGets)
{
    struct Case {
        const char* name;
        std::vector<std::uint16_t> levels;
        std::vector<std::string> outlines;
    };
    const Case cases[] = {
        {"firstBoxDeep", {3, 1}, {"0.0.1", "1"}},
        {"skipUnderASecondTop", {1, 2, 3, 1, 3}, {"1", "1.1", "1.1.1", "2", "2.1.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = MakeTree(c.levels);
        Renumber(*tree, {});
        std::vector<std::string> outlines;
        for (const WTreeNode* n : AllNodes(*tree))
            outlines.push_back(n->object->m_autoTexts[0]);
        EXPECT_EQ(outlines, c.outlines);
    }
    // Raw level changes, renumbered after each, in every style.
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::uint16_t> levels(1 + rng() % 12);
        for (std::uint16_t& level : levels)
            level = static_cast<std::uint16_t>(1 + rng() % 6);
        auto tree = MakeTree(levels);
        const std::vector<WTreeNode*> nodes = AllNodes(*tree);
        for (int step = 0; step < 20; ++step) {
            nodes[rng() % nodes.size()]->level = static_cast<std::uint16_t>(1 + rng() % 6);
            const int style = static_cast<int>(rng() % 5);
            ExpectNumberedAsAFreshCopy(*tree, {style, style});
        }
    }
}
