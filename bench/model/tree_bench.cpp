// Chart tree operations on a company-like chart of about 60,000 boxes: one head, 12 divisions,
// 10 departments each, 10 teams each and 49 staff per team (1 + 12 + 120 + 1,200 + 58,800 boxes).
#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <memory>

namespace {

constexpr std::array<int, 4> kFanOut = {12, 10, 10, 49};

// Adds the subordinates of node as an editor would: the first with add-first-child, each further
// one to the right of the previous sibling (which walks that sibling's sub-tree).
void AddSubordinates(WObNTree& tree, WTreeNode* node, std::size_t depth)
{
    if (depth == kFanOut.size())
        return;
    WTreeNode* previous = nullptr;
    for (int i = 0; i < kFanOut[depth]; ++i) {
        WTreeNode* child = previous ? tree.insertRight(previous, new WDiagElement)
                                    : tree.addFirstChild(node, new WDiagElement);
        AddSubordinates(tree, child, depth + 1);
        previous = child;
    }
}

std::unique_ptr<WObNTree> MakeCompanyChart()
{
    auto tree = std::make_unique<WObNTree>(10);
    AddSubordinates(*tree, tree->append(new WDiagElement, 1), 0);
    tree->commitNew();
    return tree;
}

WObNTree& SharedChart()
{
    static const std::unique_ptr<WObNTree> s_chart = MakeCompanyChart();
    return *s_chart;
}

void CollapseLevelTwo(WObNTree& tree)
{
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
