// Pictures of the 100,000-box chart (support/chart_100k.h) with real fonts: PNG at 10 % (target
// 2 s), streamed in bands, and the SVG and PDF at full size. The chart is read, recalculated and
// indexed once; each iteration writes the file. Peak memory is the process's: run one benchmark
// under /usr/bin/time -v (--benchmark_filter=BM_Png100kAt10Percent).
#include "platform/picture_writers.h"

#include "bench/support/chart_100k.h"
#include "bench/support/placed_chart.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

PlacedChart& chart()
{
    static PlacedChart s_chart(Chart100kPath(), "ov_platform_bench");
    return s_chart;
}

std::string target(const char* extension)
{
    return (std::filesystem::temp_directory_path() / (std::string("ov-picture-bench.") + extension)).string();
}

void BM_Png100kAt10Percent(benchmark::State& state)
{
    PlacedChart& c = chart();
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
    PlacedChart& c = chart();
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
