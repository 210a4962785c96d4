// Renumbering the automatic fields of the 60,000-box company chart (bench/support/company_chart.h),
// every box in one layout that holds the four automatic fields: in full (the preference styles
// alternate between counting from 1 and from 0, so every text of every box is new), in a chart
// whose boxes were never numbered, with nothing changed, and after a box comes or goes under a
// leaf in the middle of the chart (the running numbers of the later half change). For exact
// counts run one benchmark under callgrind with --toggle-collect='*timedRenumber*'.
#include "bench/support/company_chart.h"

#include "model/numbering.h"
#include "model/wlayout.h"

#include <benchmark/benchmark.h>

namespace {

struct NumberedChart {
    WLayout layout;
    std::unique_ptr<WObNTree> tree = MakeCompanyChart();
    NumberedChart()
    {
        layout.addAutoFields(AutoFieldSet::Box);
        for (WTreeNode* n = tree->head(); n; n = n->next)
            n->object->setLayout(&layout);
        Renumber(*tree, {});
    }
    ~NumberedChart() { tree->clear(); }
};

// Kept apart so that callgrind can count the renumberings alone.
[[gnu::noinline]] void timedRenumber(WObNTree& tree, NumberingStyles styles)
{
    Renumber(tree, styles);
    benchmark::DoNotOptimize(tree.head()->object->m_autoTexts);
}

void BM_RenumberInFull(benchmark::State& state)
{
    NumberedChart chart;
    bool fromZero = false;
    for (auto _ : state) {
        fromZero = !fromZero;
        const int style = fromZero ? COUNTER_FROM_ZERO : COUNTER_DECIMAL;
        timedRenumber(*chart.tree, {style, style});
    }
    state.SetItemsProcessed(state.iterations() * chart.tree->count());
}
BENCHMARK(BM_RenumberInFull)->Unit(benchmark::kMillisecond);

// A chart just read or pasted: no box was numbered before.
void BM_RenumberNewBoxes(benchmark::State& state)
{
    NumberedChart chart;
    for (auto _ : state) {
        state.PauseTiming();
        for (WTreeNode* n = chart.tree->head(); n; n = n->next)
            n->object->m_numbered = {};
        state.ResumeTiming();
        timedRenumber(*chart.tree, {});
    }
    state.SetItemsProcessed(state.iterations() * chart.tree->count());
}
BENCHMARK(BM_RenumberNewBoxes)->Unit(benchmark::kMillisecond);

void BM_RenumberUnchanged(benchmark::State& state)
{
    NumberedChart chart;
    for (auto _ : state)
        timedRenumber(*chart.tree, {});
    state.SetItemsProcessed(state.iterations() * chart.tree->count());
}
BENCHMARK(BM_RenumberUnchanged)->Unit(benchmark::kMillisecond);

void BM_RenumberAfterLeafInsertion(benchmark::State& state)
{
    NumberedChart chart;
    WTreeNode* leaf = chart.tree->head();
    for (std::size_t i = 0; i < chart.tree->count() / 2 || leaf->next->level > leaf->level; ++i)
        leaf = leaf->next;
    WTreeNode* added = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        if (added) {
            chart.tree->deleteNode(added);
            chart.tree->purge();
            added = nullptr;
        } else {
            added = chart.tree->insertBelow(leaf, new WDiagElement);
            added->object->setLayout(&chart.layout);
        }
        state.ResumeTiming();
        timedRenumber(*chart.tree, {});
    }
    state.SetItemsProcessed(state.iterations() * chart.tree->count());
}
BENCHMARK(BM_RenumberAfterLeafInsertion)->Unit(benchmark::kMillisecond);

} // namespace
