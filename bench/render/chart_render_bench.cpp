// Drawing the 15,000-box sample chart into a QImage through QtSurface, as the chart view paints:
// the whole chart at 10 % zoom, and one screen-sized area (1920 × 1080 pixels) at 100 % and 10 %.
// The chart is read, recalculated with real fonts and indexed once; each iteration draws.
#include "bench/support/placed_chart.h"

#include "platform/qt_surface.h"

#include "render/box_painter.h"
#include "render/chart_index.h"
#include "render/chart_renderer.h"

#include "model/corvanelledoc.h"
#include "model/wobntree.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int LPI = PlacedChart::LPI;

PlacedChart& chart()
{
    static PlacedChart s_chart(OV_SOURCE_DIR "/examples/large.ovc", "ov_render_bench");
    return s_chart;
}

// Draws `area` of the chart at `zoom` percent onto an image of the area's size at that zoom.
void drawArea(benchmark::State& state, const WRect& area, int zoom)
{
    PlacedChart& c = chart();
    if (!c.index) {
        state.SkipWithError("examples/large.ovc could not be read");
        return;
    }
    const QSize size(int((long long)area.width() * zoom / 100), int((long long)area.height() * zoom / 100));
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        state.SkipWithError("image too large");
        return;
    }
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        QtSurface surface(painter, SurfaceKind::Window, LPI);
        surface.setMapping(
            {MapMode::Isotropic, area.topLeft(), {4096, 4096}, {}, {4096 * zoom / 100, 4096 * zoom / 100}});
        BoxPainter boxes(surface, {LPI, DrawMode::Normal, {}});
        // The view shows shadows from 50 % up only.
        drawChart(boxes, *c.index, {true, zoom >= 50}, area);
    }
    std::vector<int> meeting;
    c.index->meeting(area, meeting);
    state.counters["meeting"] = double(meeting.size());
    state.counters["pixels"] = double(size.width()) * size.height();
}

// A screen-sized area in the middle of the chart's bottom, where the boxes are densest.
WRect screenArea(int zoom)
{
    const WRect& r = chart().doc.m_chartRect;
    const int w = 1920 * 100 / zoom, h = 1080 * 100 / zoom;
    const int left = r.left + r.width() / 2 - w / 2;
    return {left, r.bottom - h, left + w, r.bottom};
}

void BM_WholeChart10(benchmark::State& state)
{
    drawArea(state, chart().doc.m_chartRect, 10);
}

void BM_ScreenArea100(benchmark::State& state)
{
    drawArea(state, screenArea(100), 100);
}

void BM_ScreenArea10(benchmark::State& state)
{
    drawArea(state, screenArea(10), 10);
}

void BM_BuildIndex(benchmark::State& state)
{
    PlacedChart& c = chart();
    for (auto _ : state)
        benchmark::DoNotOptimize(ChartIndex(*c.doc.m_tree).size());
}

} // namespace

BENCHMARK(BM_WholeChart10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenArea100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenArea10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);
