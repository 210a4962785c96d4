// The chart view on examples/large.ovc (15,000 boxes), 1000 × 700 pixels, real fonts on the
// offscreen platform. Every figure includes the paint that shows the result.
#include "editor/cdiagramview.h"
#include "editor/chart_document.h"

#include "model/preferences.h"
#include "model/wobntree.h"
#include "persist/chart_file.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {
constexpr const char* LARGE = OV_SOURCE_DIR "/examples/large.ovc";

void Load(ChartDocument& document)
{
    ChartFileRead file = readChartFile(LARGE, ChartReadOptions{});
    if (file.error)
        throw std::runtime_error("cannot read the large sample");
    COrvanelleDoc& doc = document.doc();
    doc.m_tree = std::move(file.contents.tree);
    doc.m_template = std::move(file.contents.settings);
    doc.m_current = doc.m_tree->firstVisible();
}

// A full paint of the window (the offscreen platform does not expose windows, so repaint() would
// paint nothing): composes the cached picture, marks and frame as a paint event does.
void Paint(CDiagramView& view)
{
    benchmark::DoNotOptimize(view.viewport()->grab());
}

// Read, recalculate, index, attach a view and paint it once.
void BM_OpenUntilFirstPaint(benchmark::State& state)
{
    const Preferences preferences;
    for (auto _ : state) {
        ChartDocument document(preferences, 96);
        Load(document);
        document.recalculate();
        CDiagramView view(document, nullptr, 96, 96);
        view.resize(1000, 700);
        view.show();
        view.onInitialUpdate();
        Paint(view);
        benchmark::DoNotOptimize(view.picture().renderedTiles());
    }
    state.counters["boxes"] = 15000;
}
BENCHMARK(BM_OpenUntilFirstPaint)->Unit(benchmark::kMillisecond);

struct OpenView {
    Preferences preferences;
    ChartDocument document{preferences, 96};
    CDiagramView view{document, nullptr, 96, 96};
    OpenView()
    {
        Load(document);
        view.resize(1000, 700);
        view.show();
        document.recalculate();
        Paint(view);
    }
};

// One page right (or, at the end of the range, back to the start), painted. The sample is one wide
// row of boxes, so its pages run horizontally; each new page is rendered as it comes into view.
void BM_ScrollOnePage(benchmark::State& state)
{
    OpenView open;
    CDiagramView& view = open.view;
    const long long before = view.picture().renderedTiles();
    for (auto _ : state) {
        const ViewGeometry& g = view.viewGeometry();
        const int x = g.origin().x;
        view.scrollBy(x >= g.scrollMax(Axis::X) ? g.scrollMin(Axis::X) - x : g.pageStep(Axis::X), 0, false);
        Paint(view);
    }
    state.counters["tilesPerPage"] = benchmark::Counter(double(view.picture().renderedTiles() - before),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond);

// One zoom step (alternately out to 50 % and back to 100 %), painted.
void BM_Zoom(benchmark::State& state)
{
    OpenView open;
    CDiagramView& view = open.view;
    for (auto _ : state) {
        view.setZoom(view.viewGeometry().zoomIndex() == 2 ? 3 : 2);
        Paint(view);
    }
}
BENCHMARK(BM_Zoom)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
