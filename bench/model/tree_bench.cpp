// Chart tree operations on the company-like chart of about 60,000 boxes (bench/support/company_chart.h).
#include "bench/support/company_chart.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

namespace {

// Times the building, walking, selecting, collapsing, expanding and deleting of boxes in a chart
// tree. The walk, select, collapse and expand benchmarks share one tree made on first use, so what
// they change is put back before the next iteration begins. Building and deleting make a tree of
// their own in each iteration and ask the shared one only for its box count. The item rate
// therefore counts the boxes of the chart, not the boxes an operation touched.
WObNTree& SharedChart()
{
    static const std::unique_ptr<WObNTree> s_chart = MakeCompanyChart();
    return *s_chart;
}

void CollapseLevelTwo(WObNTree& tree)
{
    // The step to the next box is taken after the collapse, so it starts from the tree as the
    // collapse left it.
    for (WTreeNode* p = tree.firstVisible(); p; p = WObNTree::nextVisible(p)) {
        if (p->level == 2)
            tree.collapse(p);
    }
}

void BM_BuildByAddOperations(benchmark::State& state)
{
    for (auto _ : state) {
        auto tree = MakeCompanyChart();
        benchmark::DoNotOptimize(tree->count());
        // The tree is freed here with the clock stopped; left to the end of the loop body, its
        // destruction would be timed.
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * SharedChart().count());
}
BENCHMARK(BM_BuildByAddOperations)->Unit(benchmark::kMillisecond);

void BM_WalkNextVisible(benchmark::State& state)
{
    WObNTree& tree = SharedChart();
    for (auto _ : state) {
        std::size_t boxes = 0;
        for (WTreeNode* p = tree.firstVisible(); p; p = WObNTree::nextVisible(p))
            ++boxes;
        benchmark::DoNotOptimize(boxes);
    }
    state.SetItemsProcessed(state.iterations() * tree.count());
}
BENCHMARK(BM_WalkNextVisible)->Unit(benchmark::kMicrosecond);

void BM_SelectAll(benchmark::State& state)
{
    WObNTree& tree = SharedChart();
    for (auto _ : state) {
        for (WTreeNode* p = tree.firstVisible(); p; p = WObNTree::nextVisible(p))
            tree.setSelected(p, true);
        benchmark::DoNotOptimize(tree.selectedCount());
        state.PauseTiming();
        // Without this, later iterations would select boxes that are already selected.
        tree.clearSelection();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * tree.count());
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMicrosecond);

void BM_CollapseEveryLevelTwoBox(benchmark::State& state)
{
    WObNTree& tree = SharedChart();
    for (auto _ : state) {
        CollapseLevelTwo(tree);
        benchmark::DoNotOptimize(tree.collapsedCount());
        state.PauseTiming();
        tree.expandAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * tree.count());
}
BENCHMARK(BM_CollapseEveryLevelTwoBox)->Unit(benchmark::kMicrosecond);

void BM_ExpandAll(benchmark::State& state)
{
    WObNTree& tree = SharedChart();
    for (auto _ : state) {
        state.PauseTiming();
        // Prepares, untimed, the collapsed boxes that the timed expandAll() opens again.
        CollapseLevelTwo(tree);
        state.ResumeTiming();
        tree.expandAll();
        benchmark::DoNotOptimize(tree.collapsedCount());
    }
    state.SetItemsProcessed(state.iterations() * tree.count());
}
BENCHMARK(BM_ExpandAll)->Unit(benchmark::kMicrosecond);

// Deletes every third box (lifting its subordinates) and purges them: about 20,000 deletions.
void BM_DeleteAThirdAndPurge(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = MakeCompanyChart();
        state.ResumeTiming();
        std::size_t i = 0;
        for (WTreeNode* p = tree->firstVisible(); p; p = WObNTree::nextVisible(p)) {
            // Takes the boxes at 0, 3, 6 and so on. The loop steps on from p after deleting it, so
            // the node must keep its links until the walk is over; purge() therefore waits until
            // after the loop.
            if (i++ % 3 == 0)
                tree->deleteNode(p);
        }
        tree->purge();
        benchmark::DoNotOptimize(tree->count());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * SharedChart().count());
}
BENCHMARK(BM_DeleteAThirdAndPurge)->Unit(benchmark::kMillisecond);

} // namespace
