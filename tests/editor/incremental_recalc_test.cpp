// Incremental recalculation against full ones: random edit sequences on generated charts, compared
// after every edit (see edit_sequence.h), the measuring and arranging each kind of edit saves, and
// the corners of keeping placements.
#include "tests/editor/edit_sequence.h"

#include "positioning/connect_style.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(IncrementalRecalc, RandomEditSequencesMatchFullRecalculation)
{
    // Edits that keep the view (the placement of every sub-tree they do not reach is kept), and edits
    // that change it, each mixed with text changes; empty: every kind alike. Size matching makes
    // every run a full one while it is on, so the mixes leave it out.
    static const std::vector<Edit> local = {Edit::Text,      Edit::Text,       Edit::BoxLayout, Edit::Marks,
                                            Edit::UseLayout, Edit::UseDefault, Edit::TextStyle, Edit::Expand};
    static const std::vector<Edit> structure = {
        Edit::InsertAbove, Edit::InsertBelow, Edit::InsertLeft, Edit::InsertRight, Edit::Delete,
        Edit::Swap,        Edit::Undo,        Edit::Paste,      Edit::Collapse,    Edit::Expand,
        Edit::Focus,       Edit::Reveal,      Edit::Text,       Edit::BoxLayout,   Edit::Marks};
    static const std::vector<Edit> all;
    struct Case {
        ChartShape shape;
        int edits;
        const std::vector<Edit>& mix;
    };
    const Case cases[] = {
        {{120, 1, true, false, 1}, 300, all},
        {{300, 2, true, false, 2}, 300, all},
        {{60, 3, true, true, 1}, 300, all},
        {{200, 4, false, false, 3}, 200, all},
        {{150, 5, true, false, 1, 40, 1}, 200, all},
        {{250, 6, true, false, 1}, 300, local},
        {{180, 7, true, false, 2, 30, 1}, 300, local},
        {{90, 8, false, true, 1}, 200, local},
        {{250, 10, true, false, 1}, 300, structure},
        {{160, 11, true, false, 3, 40, 1}, 300, structure},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("seed " + std::to_string(k.shape.seed));
        EditSequence sequence(k.shape);
        ASSERT_EQ(sequence.difference(), "");
        std::mt19937 rng(k.shape.seed * 7919u);
        for (int i = 0; i < k.edits; ++i) {
            const unsigned pick = rng();
            const Edit edit = k.mix.empty() ? static_cast<Edit>(pick % static_cast<unsigned>(Edit::Count))
                                            : k.mix[pick % k.mix.size()];
            const std::uint32_t a = rng();
            const std::uint32_t b = rng();
            const std::string name = sequence.apply(edit, a, b);
            ASSERT_EQ(sequence.difference(), "") << "after edit " << i << ": " << name;
        }
    }
}

// A text change measures the one box, an insertion the new one (measured again while it is new,
// until the next commit); a match rule measures nothing more; a shared layout's change measures its
// boxes.
TEST(IncrementalRecalc, EditsMeasureOnlyWhatTheyReach)
{
    EditSequence sequence({400, 9, true, false, 1});
    sequence.apply(Edit::Text, 17, 4);
    EXPECT_EQ(sequence.measured(), 1u);
    sequence.apply(Edit::InsertBelow, 30, 0);
    EXPECT_EQ(sequence.measured(), 1u);
    sequence.apply(Edit::MatchRule, 0, 1);
    EXPECT_EQ(sequence.measured(), 1u);
    sequence.apply(Edit::Text, 40, 2);
    EXPECT_EQ(sequence.measured(), 2u);
    const std::uint32_t shown = sequence.visible();
    sequence.apply(Edit::SharedLayout, 5, 3);
    EXPECT_GT(sequence.measured(), 0u);
    EXPECT_LT(sequence.measured(), shown);
    // Marks and Use reach the boxes worked on (the current box and one more selected), besides the
    // box still new since the insertion.
    sequence.apply(Edit::Marks, 23, 9);
    EXPECT_LE(sequence.measured(), 3u);
    sequence.apply(Edit::UseLayout, 61, 1);
    EXPECT_LE(sequence.measured(), 3u);
    EXPECT_EQ(sequence.difference(), "");
}

// An edit arranges again only the sub-trees it reached: the boxes above the edited ones (at most one
// a level of each) and those it shows, never the whole chart, also where boxes come and go; a change
// the run cannot bound arranges every parent.
TEST(IncrementalRecalc, EditsArrangeOnlyTheBoxesAboveThem)
{
    EditSequence sequence({400, 9, true, false, 1});
    const std::size_t everyParent = sequence.arranged();
    ASSERT_GT(everyParent, 20u);
    struct Case {
        Edit edit;
        std::uint32_t a;
        std::uint32_t b;
    };
    const Case cases[] = {{Edit::Text, 17, 4},   {Edit::Text, 250, 3},       {Edit::BoxLayout, 120, 5},
                          {Edit::Marks, 77, 1},  {Edit::InsertBelow, 30, 0}, {Edit::InsertAbove, 200, 1},
                          {Edit::Delete, 90, 1}, {Edit::Undo, 0, 0},         {Edit::Collapse, 1, 0},
                          {Edit::Expand, 1, 1},  {Edit::Paste, 140, 2}};
    for (const Case& k : cases) {
        // Boxes shown again were not placed by the last run: each is arranged.
        const std::uint32_t shown = sequence.visible();
        const std::string name = sequence.apply(k.edit, k.a, k.b);
        const std::size_t appeared = sequence.visible() > shown ? sequence.visible() - shown : 0;
        EXPECT_LE(sequence.arranged(), 12u + appeared) << name << " at " << k.a;
        EXPECT_EQ(sequence.difference(), "") << name;
    }
    sequence.apply(Edit::Fields, 0, 1);
    EXPECT_GE(sequence.arranged(), everyParent) << "a new field reaches every layout";
}

namespace {

// The position among the visible boxes of the first one `pick` accepts (given the box and its node),
// or -1.
template <typename Pick>
int firstVisible(const EditSequence& sequence, Pick pick)
{
    int i = 0;
    for (const WTreeNode* n = sequence.chart().m_tree->firstVisible(); n; n = WObNTree::nextVisible(n), ++i)
        if (pick(*n))
            return i;
    return -1;
}

int childCount(const WTreeNode& n)
{
    int count = 0;
    for (const WTreeNode* p = WObNTree::nextVisible(&n); p && p->level > n.level;
         p = WObNTree::nextVisible(p))
        count += p->level == n.level + 1;
    return count;
}

unsigned arrangeOf(const WTreeNode& n)
{
    const WLayout* layout = n.object->layout();
    return layout ? csGet(layout->m_connectStyle, CS_ARRANGE) : 0;
}

unsigned familyOf(const WTreeNode& n)
{
    const WLayout* layout = n.object->layout();
    return layout ? csGet(layout->m_connectStyle, CS_FAMILY) : 0;
}

bool isLeaf(const WTreeNode& n)
{
    return childCount(n) == 0;
}

} // namespace

// The corners of keeping placements, each tried on purpose (then a text change beside it): a box
// whose only subordinate goes (it becomes a leaf), a text inside a container, a box that becomes a
// container or an assistant or a co-manager, a leaf of a leaf-column run that takes a subordinate,
// a last unit of a compacted row that gets a neighbour (its contour needs grow), and a focused top
// box that takes a superior.
TEST(IncrementalRecalc, CornersOfKeptPlacementsMatchFullRecalculation)
{
    EditSequence sequence({400, 12, true, false, 1});
    ASSERT_EQ(sequence.difference(), "");
    const auto enclosing = [](const WTreeNode& n) { return arrangeOf(n) == ARRANGE_ENCLOSE && !isLeaf(n); };
    const auto onlyChildIsLeaf = [](const WTreeNode& n) {
        const WTreeNode* next = WObNTree::nextVisible(&n);
        return childCount(n) == 1 && next && isLeaf(*next);
    };
    const auto leafInLeafColumns = [](const WTreeNode& n) {
        const WTreeNode* parent = WObNTree::parent(&n);
        return isLeaf(n) && parent && familyOf(*parent) == FAMILY_LEAF_COLUMNS;
    };
    const auto lastOfRow = [](const WTreeNode& n) {
        const WTreeNode* parent = WObNTree::parent(&n);
        return parent && childCount(*parent) >= 2 && familyOf(*parent) == FAMILY_ROW &&
               !WObNTree::nextSibling(&n);
    };
    // A container layout for BoxLayout: the first layout that encloses.
    int container = -1;
    const WLayoutList& layouts = sequence.chart().m_template->layouts();
    for (std::size_t i = 0; i < layouts.size() && container < 0; ++i)
        if (csGet(layouts.at(i)->m_connectStyle, CS_ARRANGE) == ARRANGE_ENCLOSE)
            container = static_cast<int>(i);
    ASSERT_GE(container, 0);
    struct Step {
        const char* what;
        Edit edit;
        int at;
        std::uint32_t b;
    };
    const int leafParent = firstVisible(sequence, onlyChildIsLeaf);
    const int inside =
        firstVisible(sequence, [&](const WTreeNode& n) { return enclosing(n) && n.level >= 2; });
    const int parent =
        firstVisible(sequence, [](const WTreeNode& n) { return childCount(n) >= 2 && n.level >= 3; });
    const Step steps[] = {
        {"only subordinate deleted", Edit::Delete, leafParent + 1, 1},
        {"text beside it", Edit::Text, leafParent, 2},
        {"text in a container", Edit::Text, inside + 1, 4},
        {"becomes a container", Edit::BoxLayout, parent, static_cast<std::uint32_t>(container)},
        {"text below the new container", Edit::Text, parent + 1, 2},
        {"becomes an assistant", Edit::Marks, parent + 1, 2 * MK_ASSISTANT},
        {"text beside the assistant", Edit::Text, parent + 2, 4},
        {"becomes a co-manager", Edit::Marks, parent + 2, 2 * MK_COMANAGE_LEFT},
        {"text beside the co-manager", Edit::Text, parent + 1, 2},
        {"becomes invisible", Edit::Marks, parent, 2 * MK_INVISIBLE},
        {"text below the invisible box", Edit::Text, parent + 1, 4},
        {"leaf of a leaf-column run takes a subordinate", Edit::InsertBelow,
         firstVisible(sequence, leafInLeafColumns), 0},
        {"last unit of a row gets a neighbour", Edit::InsertRight, firstVisible(sequence, lastOfRow), 0},
        {"focus on a box", Edit::Focus, parent + 1, 0},
        {"the focused top takes a superior", Edit::InsertAbove, 0, 0},
        {"and a neighbour", Edit::InsertLeft, 1, 0},
        {"focus ends", Edit::Focus, 0, 0},
        {"text after the focus", Edit::Text, parent, 2},
    };
    for (const Step& step : steps) {
        ASSERT_GE(step.at, 0) << step.what << ": no such box in the chart";
        sequence.apply(step.edit, static_cast<std::uint32_t>(step.at), step.b);
        ASSERT_EQ(sequence.difference(), "") << step.what;
    }
}
