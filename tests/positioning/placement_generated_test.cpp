// Generated company-like charts: the engine's contours against the plain walk-and-compare forms,
// and the invariants every placement keeps.
#include "tests/positioning/literal_profiles.h"
#include "tests/positioning/placement_fixture.h"

#include "positioning/subtree_profiles.h"

#include <string>
#include <vector>

namespace {

// Builds seeded charts, places them and examines the rectangles left in the boxes. The
// ProfileSource handed to a placement decides who works out the contours, with null standing for
// the engine's own. One test places two equal charts with different sources and compares them box
// by box, while the others check geometric rules on a single placement. Results live in the boxes
// themselves, so a chart must outlive the Placed taken from it.
struct Placed {
    WRect extent;
    std::vector<WDiagElement*> boxes; // visible, in chart order
};

Placed PlaceGenerated(GeneratedChart& chart, ProfileSource* profiles, FixedMetricsSurface& surface)
{
    PlacementSettings settings;
    settings.profiles = profiles;
    ChartMetrics metrics;
    Placed out;
    out.extent = PlaceChart(chart.tree, chart.layouts, surface, settings, metrics);
    for (WTreeNode* n = chart.tree.firstVisible(); n; n = WObNTree::nextVisible(n))
        out.boxes.push_back(n->object);
    return out;
}

// The engine's own contours, checking that every arranged sub-tree stands at (0, 0) in its frame.
class FrameChecking : public ProfileSource {
public:
    void begin(const PlacementRun& run) override { m_inner.begin(run); }
    // The position has to be read at this moment, because sub-trees move afterwards: in a finished
    // chart the second root's extent starts to the right of the first one's, no longer at 0.
    void arranged(const PlacementRun& run, int index) override
    {
        if (run.box(index).m_treeRect.topLeft() != WPoint{0, 0})
            ++misplaced;
        m_inner.arranged(run, index);
    }
    void subtreeProfile(const PlacementRun& run, int sideCode, int offset, int owner, int index, Profile* far,
                        Profile* near) override
    {
        m_inner.subtreeProfile(run, sideCode, offset, owner, index, far, near);
    }
    // LiteralProfiles manages without this override, so leaving it out would still compile, but
    // the run would then use the base class's contour instead of the one from SubtreeProfiles.
    ContourView subtreeContour(const PlacementRun& run, int sideCode, int offset, int owner, int index,
                               Profile& room) override
    {
        return m_inner.subtreeContour(run, sideCode, offset, owner, index, room);
    }
    int requiredShift(const Profile& acc, int& owner, int clearance, const ContourView& fresh) override
    {
        return m_inner.requiredShift(acc, owner, clearance, fresh);
    }
    void mergeProfile(Profile& acc, int shift, const ContourView& fresh) override
    {
        m_inner.mergeProfile(acc, shift, fresh);
    }

    int misplaced = 0;

private:
    SubtreeProfiles m_inner;
};

// Shared edges count as inside. An empty rectangle passes wherever it lies, so a box without a
// visible shadow rectangle does not fail the extent check.
bool Contains(const WRect& outer, const WRect& r)
{
    return r.isEmpty() ||
           (outer.left <= r.left && outer.top <= r.top && r.right <= outer.right && r.bottom <= outer.bottom);
}

} // namespace

TEST(PlacementGenerated, EngineContoursMatchPlainWalk)
{
    std::vector<ChartShape> shapes;
    // Parity picks size and roots, and every third seed is rows only: seed 3 gives 400 boxes, rows
    // only, under 2 roots, while seed 4 gives 150 boxes of mixed layouts under 1 root.
    for (unsigned seed = 1; seed <= 16; ++seed)
        shapes.push_back({seed % 2 ? 400u : 150u, seed, true, seed % 3 == 0, 1 + static_cast<int>(seed % 2)});
    // Larger charts reach depth 12 with wide rows and long columns.
    shapes.push_back({2000, 31, true, false, 1});
    shapes.push_back({2000, 32, true, true, 2});
    shapes.push_back({2000, 33, true, false, 3});
    // Grown from the most recent branches: depth 300, sub-trees moved long after they were arranged.
    shapes.push_back({2000, 34, true, false, 1, 300, 1});
    for (const ChartShape& shape : shapes) {
        SCOPED_TRACE("seed " + std::to_string(shape.seed));
        // Placement writes into the boxes, so each source needs its own chart; the same shape and
        // seed make the two equal before placing.
        auto fast = GenerateChart(shape);
        auto slow = GenerateChart(shape);
        FixedMetricsSurface surface(PLACE_LPI);
        LiteralProfiles literal;
        const Placed a = PlaceGenerated(*fast, nullptr, surface);
        const Placed b = PlaceGenerated(*slow, &literal, surface);
        // Stops the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(a.boxes.size(), b.boxes.size());
        EXPECT_EQ(a.extent, b.extent);
        int differing = 0;
        for (std::size_t i = 0; i < a.boxes.size(); ++i) {
            const WDiagElement& x = *a.boxes[i];
            const WDiagElement& y = *b.boxes[i];
            if (x.m_bodyRect != y.m_bodyRect || x.m_boxRect != y.m_boxRect || x.m_treeRect != y.m_treeRect ||
                x.m_linkRect != y.m_linkRect || x.m_layer != y.m_layer || x.m_placeFlags != y.m_placeFlags) {
                // Only the first differing box is reported, to keep a broad failure readable. The
                // message shows body rectangles alone, so two equal ones mean that another of the
                // compared fields differs.
                if (++differing == 1)
                    ADD_FAILURE() << "box " << i << ": " << x.m_bodyRect << " vs " << y.m_bodyRect;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(PlacementGenerated, InvariantsHold)
{
    for (unsigned seed = 11; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeds 12, 14 and 16 allow compaction; 11, 13 and 15 prevent overlapping in every layout,
        // so the rules below are held to both ways of placing.
        const bool compaction = seed % 2 == 0;
        auto chart = GenerateChart({600, seed, compaction, false, 3});
        FixedMetricsSurface surface(PLACE_LPI);
        FrameChecking checking;
        const Placed placed = PlaceGenerated(*chart, &checking, surface);
        EXPECT_EQ(checking.misplaced, 0);
        for (const WDiagElement* b : placed.boxes) {
            EXPECT_TRUE(Contains(placed.extent, b->m_boxRect))
                << b->m_boxRect << " outside " << placed.extent;
            EXPECT_TRUE(Contains(placed.extent, b->m_shadowRect));
            EXPECT_TRUE(Contains(b->m_treeRect, b->m_boxRect));
        }
        std::vector<const WDiagElement*> roots;
        for (WTreeNode* n = chart->tree.firstVisible(); n; n = WObNTree::nextVisible(n))
            if (n->level == 1)
                roots.push_back(n->object);
        // The loop below starts from roots[0], so a wrong count has to end the test here.
        ASSERT_EQ(roots.size(), 3u);
        // Holds the furthest right edge so far, from which the next root must stand half an inch
        // away, 48 units at 96 per inch: if the first extent ends at 500, the second starts at
        // 548.
        int right = roots[0]->m_treeRect.right;
        for (std::size_t r = 1; r < roots.size(); ++r) {
            EXPECT_EQ(roots[r]->m_treeRect.top, 0);
            EXPECT_EQ(roots[r]->m_treeRect.left, right + PLACE_LPI / 2);
            right = std::max(right, roots[r]->m_treeRect.right);
        }
    }
}

// With overlapping prevented, the sub-tree extents of neighbouring subordinates in a row keep
// apart horizontally; with it allowed they may interlock, but the result still matches the walk.
TEST(PlacementGenerated, NoOverlapKeepsRowNeighboursApart)
{
    // Rows only also means no assistants or co-managers, so the subordinates met below are plain
    // neighbours in their row.
    auto chart = GenerateChart({800, 21, false, true, 1});
    FixedMetricsSurface surface(PLACE_LPI);
    PlaceGenerated(*chart, nullptr, surface);
    int pairs = 0;
    for (WTreeNode* n = chart->tree.firstVisible(); n; n = WObNTree::nextVisible(n)) {
        const WLayout* layout = n->object->layout();
        if (csGet(layout->m_connectStyle, CS_FAMILY) != FAMILY_ROW)
            continue;
        // Starts empty for each superior, so no pair spans two of them: 8 subordinates give 7
        // pairs.
        const WDiagElement* previous = nullptr;
        for (WTreeNode* c = WObNTree::firstChild(n); c; c = WObNTree::nextSibling(c)) {
            if (previous) {
                EXPECT_LE(previous->m_treeRect.right, c->object->m_treeRect.left);
                ++pairs;
            }
            previous = c->object;
        }
    }
    // Guards against passing without having compared anything, for instance if the family test
    // above skipped every box.
    EXPECT_GT(pairs, 100);
}

// A chain as deep as a chart can be: every box stands clear of the one before (inside it when that
// one encloses its subordinates) and inside its superior's sub-tree extent, and placing it neither recurses
// nor moves the chain once per level.
TEST(PlacementGenerated, ChainOfTheDeepestLevelNestsBoxByBox)
{
    ChartShape shape{WObNTree::MAX_LEVEL, 41, true, false, 1};
    // The chain is built without regard to maxDepth, so the default of 12 does not cut it short.
    shape.chain = true;
    auto chart = GenerateChart(shape);
    FixedMetricsSurface surface(PLACE_LPI);
    const Placed placed = PlaceGenerated(*chart, nullptr, surface);
    ASSERT_EQ(placed.boxes.size(), std::size_t{WObNTree::MAX_LEVEL});
    int misplaced = 0;
    for (std::size_t i = 1; i < placed.boxes.size(); ++i) {
        const WDiagElement& above = *placed.boxes[i - 1];
        const WDiagElement& b = *placed.boxes[i];
        // In a chain the box before is always the superior, so its PF_ENCLOSES flag decides which
        // rule applies: the subordinate lies within its box, or the two boxes do not intersect.
        const bool apart = (above.m_placeFlags & PF_ENCLOSES) ? Contains(above.m_boxRect, b.m_boxRect)
                                                              : !above.m_boxRect.intersects(b.m_boxRect);
        // Checking each extent against the one directly above is enough, since containment carries
        // up the chain to the root.
        if (!apart || !Contains(above.m_treeRect, b.m_treeRect) || !Contains(placed.extent, b.m_boxRect))
            ++misplaced;
    }
    EXPECT_EQ(misplaced, 0);
}
