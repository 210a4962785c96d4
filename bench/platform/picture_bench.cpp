// Pictures of the 100,000-box chart (support/chart_100k.h) with real fonts: PNG at 10 % (target
// 2 s), streamed in bands, and the SVG and PDF at full size. The chart is read, recalculated and
// indexed once; each iteration writes the file. Peak memory is the process's: run one benchmark
// under /usr/bin/time -v (--benchmark_filter=BM_Png100kAt10Percent).
#include "platform/picture_writers.h"
#include "platform/qt_surface.h"

#include "render/chart_index.h"
#include "render/chart_output.h"

#include "positioning/recalculate.h"

#include "persist/chart_file.h"

#include "model/corvanelledoc.h"

#include "bench/support/chart_100k.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

constexpr int LPI = 96;

struct Chart100k {
    Chart100k()
    {
        static int argc = 1;
        static char name[] = "ov_platform_bench";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        measurer = std::make_unique<QtSurface>(LPI);
        ChartFileRead read = readChartFile(Chart100kPath(), ChartReadOptions{});
        if (read.error)
            return;
        doc.m_template = std::move(read.contents.settings);
        doc.m_tree = std::move(read.contents.tree);
        RecalcOptions options;
        options.lpi = LPI;
        Recalculate(doc, *measurer, options);
        index = std::make_unique<ChartIndex>(*doc.m_tree);
    }
    ~Chart100k() { doc.deleteContents(); }

    ChartOutput output()
    {
        RenderContext context;
        context.lpi = LPI;
        return ChartOutput{doc, *index, context, "chart.ovc", {}, 0};
    }

    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<QtSurface> measurer;
    COrvanelleDoc doc;
    std::unique_ptr<ChartIndex> index;
};

Chart100k& chart()
{
    static Chart100k s_chart;
    return s_chart;
}

std::string target(const char* extension)
{
    return (std::filesystem::temp_directory_path() / (std::string("ov-picture-bench.") + extension)).string();
}

void BM_Png100kAt10Percent(benchmark::State& state)
{
    Chart100k& c = chart();
    if (!c.index) {
        state.SkipWithError("the 100,000-box chart did not read");
        return;
    }
    ChartOutput output = c.output();
    const std::string path = target("png");
    const PixelSize size = pngPixelSize(output, PngScale::percent(10), *c.measurer);
    for (auto _ : state) {
        if (!writePicturePng(output, path, PngScale::percent(10), *c.measurer)) {
            state.SkipWithError("the PNG was not written");
            return;
        }
    }
    state.counters["width"] = double(size.width);
    state.counters["height"] = double(size.height);
    std::remove(path.c_str());
}
BENCHMARK(BM_Png100kAt10Percent)->Unit(benchmark::kMillisecond);

template <PictureWrite (*Write)(ChartOutput&, const std::string&, Surface&, int)>
void writeEach(benchmark::State& state, const char* extension)
{
    Chart100k& c = chart();
    if (!c.index) {
        state.SkipWithError("the 100,000-box chart did not read");
        return;
    }
    ChartOutput output = c.output();
    const std::string path = target(extension);
    for (auto _ : state) {
        if (!Write(output, path, *c.measurer, 100)) {
            state.SkipWithError("the picture was not written");
            return;
        }
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::remove(path.c_str());
}

void BM_Svg100k(benchmark::State& state)
{
    writeEach<writePictureSvg>(state, "svg");
}
BENCHMARK(BM_Svg100k)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Pdf100k(benchmark::State& state)
{
    writeEach<writePicturePdf>(state, "pdf");
}
BENCHMARK(BM_Pdf100k)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
