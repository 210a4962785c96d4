// Incremental recalculation against full ones: random edit sequences on generated charts, compared
// after every edit (see edit_sequence.h), and the measuring each kind of edit saves.
#include "tests/editor/edit_sequence.h"

#include <gtest/gtest.h>

#include <random>

TEST(IncrementalRecalc, RandomEditSequencesMatchFullRecalculation)
{
    struct Case {
        ChartShape shape;
        int edits;
    };
    const Case cases[] = {
        {{120, 1, true, false, 1}, 300},        {{300, 2, true, false, 2}, 300},
        {{60, 3, true, true, 1}, 300},          {{200, 4, false, false, 3}, 200},
        {{150, 5, true, false, 1, 40, 1}, 200},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("seed " + std::to_string(k.shape.seed));
        EditSequence sequence(k.shape);
        ASSERT_EQ(sequence.difference(), "");
        std::mt19937 rng(k.shape.seed * 7919u);
        for (int i = 0; i < k.edits; ++i) {
            const auto edit = static_cast<Edit>(rng() % static_cast<unsigned>(Edit::Count));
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
