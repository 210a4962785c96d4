// Incremental recalculation against full ones: random edit sequences on generated charts, compared
// after every edit (see edit_sequence.h), and the measuring each kind of edit saves.
#include "tests/editor/edit_sequence.h"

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
