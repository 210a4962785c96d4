// The document's recalculation of the 60,000-box company-like chart after one edit, with the sizes
// and the placement kept from the run before (as the edit commands note their changes) and in full:
// a text change of one box, an insertion under a leaf and a deletion of one (renumbering, as the
// commands do), another layout for one box, and a change to a layout half the boxes share. The
// counters: measured, the boxes the run sized again; arranged, the boxes whose subordinates it
// arranged again; kept_MB, the heap the kept placement holds after the run. For exact counts run one
// benchmark under callgrind with
// --toggle-collect='*timedRecalculate*'.
#include "bench/support/live_heap.h"
#include "tests/positioning/generated_chart.h"

#include "positioning/kept_placement.h"
#include "positioning/kept_sizes.h"
#include "positioning/recalculate.h"

#include "model/box_insertion.h"
#include "model/corvanelledoc.h"
#include "model/wtemplate.h"
#include "surface/fixed_metrics_surface.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int LPI = 96;
constexpr std::size_t BOXES = 60000;

struct Chart {
    COrvanelleDoc doc;
    KeptSizes kept;
    KeptPlacement placement;
    FixedMetricsSurface surface{LPI};
    long long keptHeap = 0; // bytes the kept placement holds after the first run
    // halfShared: every second box in chart order takes the first generated layout.
    explicit Chart(bool halfShared)
    {
        doc.newDocument();
        const std::size_t builtIn = doc.m_template->layouts().size();
        GenerateChartInto(*doc.m_tree, doc.m_template->layouts(), {BOXES, 7, true, false, 1});
        WLayout* shared = doc.m_template->layouts().at(builtIn);
        bool odd = false;
        for (WTreeNode* n = doc.m_tree->firstVisible(); halfShared && n;
             n = WObNTree::nextVisible(n), odd = !odd)
            if (odd)
                n->object->setLayout(shared);
        doc.m_current = doc.m_tree->firstVisible();
        // Numbered, as a chart read or made is. The first run keeps the placement: what it holds
        // beyond a run without one is the kept state.
        Recalculate(doc, surface, RecalcOptions{LPI, nullptr, nullptr, true, &kept});
        const long long before = LiveHeapBytes();
        recalculate(false);
        keptHeap = LiveHeapBytes() - before;
    }
    ~Chart() { doc.deleteContents(); }
    void recalculate(bool renumber)
    {
        Recalculate(doc, surface, RecalcOptions{LPI, nullptr, nullptr, renumber, &kept, &placement});
    }
};

// Kept apart so that callgrind can count the timed recalculations alone.
[[gnu::noinline]] void timedRecalculate(Chart& chart, bool renumber)
{
    chart.recalculate(renumber);
    benchmark::DoNotOptimize(chart.doc.m_chartRect);
}

void report(benchmark::State& state, const Chart& chart)
{
    state.counters["boxes"] = static_cast<double>(chart.doc.m_metrics.visibleBoxes);
    state.counters["measured"] = static_cast<double>(chart.kept.measured());
    state.counters["arranged"] = static_cast<double>(chart.placement.arranged());
    state.counters["kept_MB"] = static_cast<double>(chart.keptHeap) / (1 << 20);
}

// Nothing noted: every box is sized again.
void BM_RecalculateFull(benchmark::State& state)
{
    Chart chart(false);
    for (auto _ : state)
        timedRecalculate(chart, false);
    report(state, chart);
}
BENCHMARK(BM_RecalculateFull)->Unit(benchmark::kMillisecond);

// One field of a box in the middle of the chart, alternating between two texts.
void BM_RecalculateAfterTextChange(benchmark::State& state)
{
    Chart chart(false);
    WTreeNode* box = chart.doc.m_tree->firstVisible();
    for (std::size_t i = 0; i < BOXES / 2; ++i)
        box = WObNTree::nextVisible(box);
    bool longer = false;
    for (auto _ : state) {
        box->object->setText(0, (longer = !longer) ? "Bartholomew Quincy-Adams" : "Bo");
        WDiagElement* edited[] = {box->object};
        chart.kept.note(ChangeKind::Texts, edited);
        timedRecalculate(chart, false);
    }
    report(state, chart);
}
BENCHMARK(BM_RecalculateAfterTextChange)->Unit(benchmark::kMillisecond);

// A new subordinate of a different leaf each time, renumbered as the insert commands do.
void BM_RecalculateAfterLeafInsertion(benchmark::State& state)
{
    Chart chart(false);
    WTreeNode* leaf = chart.doc.m_tree->firstVisible();
    for (auto _ : state) {
        state.PauseTiming();
        do
            leaf = WObNTree::nextVisible(leaf);
        while (leaf && (leaf->object->m_placeFlags & PF_LEAF) == 0);
        if (!leaf)
            leaf = chart.doc.m_tree->firstVisible();
        chart.doc.m_current = leaf;
        WTreeNode* added = InsertNewBox(chart.doc, InsertDirection::Below, NewBoxLayout::SameAsCurrent);
        WDiagElement* boxes[] = {added->object};
        chart.kept.note(ChangeKind::Structure, boxes);
        leaf = added;
        state.ResumeTiming();
        timedRecalculate(chart, true);
    }
    report(state, chart);
}
BENCHMARK(BM_RecalculateAfterLeafInsertion)->Unit(benchmark::kMillisecond);

// A leaf deleted, a different one each time, renumbered as the delete command does.
void BM_RecalculateAfterLeafDeletion(benchmark::State& state)
{
    Chart chart(false);
    WTreeNode* leaf = chart.doc.m_tree->firstVisible();
    for (auto _ : state) {
        state.PauseTiming();
        WTreeNode* next = leaf;
        do
            next = next ? WObNTree::nextVisible(next) : chart.doc.m_tree->firstVisible();
        while (next && (next->object->m_placeFlags & PF_LEAF) == 0);
        leaf = next;
        chart.doc.m_tree->deleteNode(leaf);
        chart.kept.note(ChangeKind::Structure);
        state.ResumeTiming();
        timedRecalculate(chart, true);
    }
    report(state, chart);
}
BENCHMARK(BM_RecalculateAfterLeafDeletion)->Unit(benchmark::kMillisecond);

// One box in the middle of the chart takes another layout and back.
void BM_RecalculateAfterBoxLayoutChange(benchmark::State& state)
{
    Chart chart(false);
    WTreeNode* box = chart.doc.m_tree->firstVisible();
    for (std::size_t i = 0; i < BOXES / 2; ++i)
        box = WObNTree::nextVisible(box);
    WLayout* own = box->object->layout();
    WLayout* other = chart.doc.m_template->layouts().at(chart.doc.m_template->layouts().size() - 1);
    bool swapped = false;
    for (auto _ : state) {
        box->object->setLayout((swapped = !swapped) ? other : own);
        WDiagElement* edited[] = {box->object};
        chart.kept.note(ChangeKind::BoxLayout, edited);
        timedRecalculate(chart, false);
    }
    report(state, chart);
}
BENCHMARK(BM_RecalculateAfterBoxLayoutChange)->Unit(benchmark::kMillisecond);

// The left margin of the layout every second box uses.
void BM_RecalculateAfterSharedLayoutChange(benchmark::State& state)
{
    Chart chart(true);
    WLayout& shared = *chart.doc.m_tree->firstVisible()->next->object->layout();
    bool wide = false;
    for (auto _ : state) {
        shared.m_measures[M_LEFT] = WMeasurement((wide = !wide) ? 1270 : 508);
        chart.kept.note(ChangeKind::Layout, {}, &shared);
        timedRecalculate(chart, false);
    }
    report(state, chart);
}
BENCHMARK(BM_RecalculateAfterSharedLayoutChange)->Unit(benchmark::kMillisecond);

} // namespace
