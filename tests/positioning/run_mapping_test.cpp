// The mapping of a placement run's boxes to those of the run before an edit: which boxes stood there
// and which sub-trees are the earlier ones box for box, for the edits that change a view.
#include "positioning/placement_run.h"
#include "positioning/run_mapping.h"
#include "positioning/subtree_profiles.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "surface/fixed_metrics_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Box {
    const char* name;
    std::uint16_t level;
};

// A with B (over C and D) and E (over F), and a second top-level box G.
const Box CHART[] = {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 3}, {"E", 2}, {"F", 3}, {"G", 1}};

WTreeNode* named(WObNTree& tree, const std::string& name)
{
    for (WTreeNode* n = tree.head(); n; n = WObNTree::nextLive(n))
        if (n->object->text(0) == name)
            return n;
    return nullptr;
}

// Each box of `now` by name: "=" its sub-tree is the earlier one, "-" it stood there but its
// sub-tree changed, "+" it is not mapped.
std::string describe(const PlacementRun& now, const RunMapping& m)
{
    std::string out;
    for (std::size_t i = 0; i < now.boxes().size(); ++i) {
        if (!out.empty())
            out += ' ';
        out += now.boxes()[i].box->text(0);
        const bool changed = std::binary_search(m.changed.begin(), m.changed.end(), static_cast<int>(i));
        out += m.before(static_cast<int>(i)) < 0 ? "+" : changed ? "-" : "=";
    }
    return out;
}

} // namespace

TEST(RunMapping, EditsKeepTheSubTreesTheyLeaveAsTheyWere)
{
    struct Case {
        const char* edit;
        std::function<void(WObNTree&)> apply;
        const char* expected;
    };
    const auto box = [](const char* name) {
        auto* b = new WDiagElement;
        b->setText(0, name);
        return b;
    };
    const Case cases[] = {
        {"nothing", [](WObNTree&) {}, "A= B= C= D= E= F= G="},
        {"a leaf takes a subordinate",
         [&](WObNTree& t) {
             t.addLastChild(named(t, "D"), box("N"));
             t.commitNew();
         },
         "A- B- C= D- N+ E= F= G="},
        {"a new box not yet committed", [&](WObNTree& t) { t.addLastChild(named(t, "D"), box("N")); },
         "A- B- C= D- N+ E= F= G="},
        {"a sub-tree deleted",
         [](WObNTree& t) {
             t.deleteNode(named(t, "F"));
             t.deleteNode(named(t, "E"));
         },
         "A- B= C= D= G="},
        {"a box deleted, its subordinates lifted", [](WObNTree& t) { t.deleteNode(named(t, "B")); },
         "A- C= D= E= F= G="},
        {"a new superior",
         [&](WObNTree& t) {
             t.insertAbove(named(t, "B"), box("N"));
             t.commitNew();
         },
         "A- N+ B= C= D= E= F= G="},
        {"a collapse", [](WObNTree& t) { t.collapse(named(t, "B")); }, "A- B- E= F= G="},
        {"a new top-level box first",
         [&](WObNTree& t) {
             t.prepend(box("N"), 1);
             t.commitNew();
         },
         "N+ A= B= C= D= E= F= G="},
        // A short move looks like an insertion: its few boxes are placed again.
        {"sub-trees swapped", [](WObNTree& t) { t.swapSubtrees(named(t, "B"), named(t, "E")); },
         "A- E+ F+ B= C= D= G="},
        {"new boxes in place of gone ones",
         [&](WObNTree& t) {
             t.deleteNode(named(t, "F"));
             t.deleteNode(named(t, "E"));
             t.purge();
             t.addLastChild(t.addLastChild(named(t, "A"), box("E")), box("F"));
             t.commitNew();
         },
         "A- B= C= D= E+ F+ G="},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.edit);
        WObNTree tree(10);
        for (const Box& b : CHART)
            tree.append(box(b.name), b.level);
        tree.commitNew();
        FixedMetricsSurface surface(96);
        const SizingContext sizing = SizingContext::on(surface);
        SubtreeProfiles profiles;
        const PlacementRun before(tree, sizing, profiles);
        k.apply(tree);
        const PlacementRun now(tree, sizing, profiles);
        const RunMapping mapping = MapRun(before, now);
        EXPECT_EQ(describe(now, mapping), k.expected);
        // Every box mapped stands for the same box, and no earlier box is taken twice.
        std::vector<int> taken(before.boxes().size(), 0);
        for (std::size_t i = 0; i < now.boxes().size(); ++i) {
            const int b = mapping.before(static_cast<int>(i));
            if (b < 0)
                continue;
            EXPECT_EQ(before.boxes()[static_cast<std::size_t>(b)].box, now.boxes()[i].box);
            EXPECT_EQ(++taken[static_cast<std::size_t>(b)], 1);
        }
    }
}
