// A full placement of company-like charts (branching 0-8, depth up to 12, two text fields, rows,
// leaf columns, columns, containers, assistants and co-managers, compaction on): sizing, matching,
// arrangement, compaction, roots, co-managers and shadows, as one recalculation does them. Time per
// box should stay flat from 1,000 to 60,000 boxes.
#include "tests/positioning/generated_chart.h"

#include "positioning/tree_placement.h"

#include "platform/qt_surface.h"
#include "render/fixed_metrics_surface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int LPI = 96;

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "ov_placement_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

void placeOn(benchmark::State& state, Surface& surface)
{
    auto chart = GenerateChart({static_cast<std::size_t>(state.range(0)), 7, true, false, 1});
    PlacementSettings settings;
    ChartMetrics metrics;
    for (auto _ : state) {
        WRect extent = PlaceChart(chart->tree, chart->layouts, surface, settings, metrics);
        benchmark::DoNotOptimize(extent);
    }
    state.counters["boxes"] = static_cast<double>(metrics.visibleBoxes);
    state.counters["per_box"] =
        benchmark::Counter(static_cast<double>(metrics.visibleBoxes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlaceFixedMetrics(benchmark::State& state)
{
    FixedMetricsSurface surface(LPI);
    placeOn(state, surface);
}
BENCHMARK(BM_PlaceFixedMetrics)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_PlaceQtMetrics(benchmark::State& state)
{
    ensureApplication();
    QtSurface surface(LPI);
    placeOn(state, surface);
}
BENCHMARK(BM_PlaceQtMetrics)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

} // namespace
