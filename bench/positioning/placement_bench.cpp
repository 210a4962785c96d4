// A full placement of company-like charts (branching 0-8, depth up to 12, two text fields, rows,
// leaf columns, columns, containers, assistants and co-managers, compaction on): sizing, matching,
// arrangement, compaction, roots, co-managers and shadows, as one recalculation does them. Time per
// box should stay flat from 1,000 to 60,000 boxes. The counter transient_MB is the most heap one
// placement holds at once beyond what the chart held before it (counted by bench/support/live_heap
// over one extra, untimed placement).
#include "bench/support/live_heap.h"
#include "platform/headless_application.h"
#include "tests/positioning/generated_chart.h"

#include "positioning/tree_placement.h"

#include "platform/qt_surface.h"
#include "surface/fixed_metrics_surface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int LPI = 96;
constexpr int DEEP_LIMIT = 500;

void ensureApplication()
{
    static const std::unique_ptr<QGuiApplication> app = MakeHeadlessApplication("ov_placement_bench");
}

void placeOn(benchmark::State& state, Surface& surface, const ChartShape& shape)
{
    auto chart = GenerateChart(shape);
    PlacementSettings settings;
    ChartMetrics metrics;
    for (auto _ : state) {
        WRect extent = PlaceChart(chart->tree, chart->layouts, surface, settings, metrics);
        benchmark::DoNotOptimize(extent);
    }
    const long long before = LiveHeapBytes();
    ResetPeakHeap();
    PlaceChart(chart->tree, chart->layouts, surface, settings, metrics);
    state.counters["transient_MB"] = static_cast<double>(PeakHeapBytes() - before) / (1 << 20);
    state.counters["boxes"] = static_cast<double>(metrics.visibleBoxes);
    state.counters["depth"] = static_cast<double>(metrics.maxDepth);
    state.counters["per_box"] =
        benchmark::Counter(static_cast<double>(metrics.visibleBoxes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The company-like chart of state.range(0) boxes.
ChartShape company(const benchmark::State& state, bool compaction = true)
{
    return {static_cast<std::size_t>(state.range(0)), 7, compaction, false, 1};
}

void BM_PlaceFixedMetrics(benchmark::State& state)
{
    FixedMetricsSurface surface(LPI);
    placeOn(state, surface, company(state));
}
BENCHMARK(BM_PlaceFixedMetrics)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The same charts with every layout preventing overlaps: placement without any contour work.
void BM_PlaceWithoutCompaction(benchmark::State& state)
{
    FixedMetricsSurface surface(LPI);
    placeOn(state, surface, company(state, false));
}
BENCHMARK(BM_PlaceWithoutCompaction)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PlaceQtMetrics(benchmark::State& state)
{
    ensureApplication();
    QtSurface surface(LPI);
    placeOn(state, surface, company(state));
}
BENCHMARK(BM_PlaceQtMetrics)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The same boxes and layouts grown mostly from the most recent branches, so that the tree reaches
// a depth of several hundred: the cost per box must not grow with the depth.
ChartShape deep(const benchmark::State& state)
{
    ChartShape shape = company(state);
    shape.maxDepth = DEEP_LIMIT;
    shape.recentOdds = 1;
    return shape;
}

void BM_PlaceDeep(benchmark::State& state)
{
    FixedMetricsSurface surface(LPI);
    placeOn(state, surface, deep(state));
}
BENCHMARK(BM_PlaceDeep)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The deep charts measured with the platform's fonts.
void BM_PlaceDeepQtMetrics(benchmark::State& state)
{
    ensureApplication();
    QtSurface surface(LPI);
    placeOn(state, surface, deep(state));
}
BENCHMARK(BM_PlaceDeepQtMetrics)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

// Every box the only subordinate of the one before, state.range(0) levels.
void BM_PlaceChain(benchmark::State& state)
{
    FixedMetricsSurface surface(LPI);
    ChartShape shape = company(state);
    shape.chain = true;
    placeOn(state, surface, shape);
}
BENCHMARK(BM_PlaceChain)->Arg(32000)->Unit(benchmark::kMillisecond);

} // namespace
