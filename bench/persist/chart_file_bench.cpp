// Reading and writing the 15,000-box sample chart in memory (target: 20 ms each), and writing it
// to a file the safe way (trial run, new file beside the target, flush, rename).
#include "persist/archive_bytes.h"
#include "persist/chart_file.h"
#include "persist/chart_reader.h"
#include "persist/chart_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

const std::string& largeSamplePath()
{
    static const std::string path = std::string(OV_SOURCE_DIR) + "/examples/large.ovc";
    return path;
}

const std::vector<std::uint8_t>& largeSampleBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::ifstream in(largeSamplePath(), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    }();
    return bytes;
}

void BM_ReadLargeChart(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = largeSampleBytes();
    for (auto _ : state) {
        MemorySource source(bytes);
        ChartReadResult read = readChart(source, {});
        if (read.failure) {
            state.SkipWithError("large.ovc did not read");
            return;
        }
        benchmark::DoNotOptimize(read.contents.tree.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadLargeChart)->Unit(benchmark::kMillisecond);

void BM_WriteLargeChart(benchmark::State& state)
{
    MemorySource source(largeSampleBytes());
    ChartReadResult read = readChart(source, {});
    if (read.failure) {
        state.SkipWithError("large.ovc did not read");
        return;
    }
    for (auto _ : state) {
        MemorySink sink;
        if (writeChart(sink, *read.contents.settings, *read.contents.tree, nullptr)) {
            state.SkipWithError("large.ovc did not write");
            return;
        }
        benchmark::DoNotOptimize(sink.bytes().data());
    }
}
BENCHMARK(BM_WriteLargeChart)->Unit(benchmark::kMillisecond);

void BM_SaveLargeChartFile(benchmark::State& state)
{
    ChartFileRead read = readChartFile(largeSamplePath(), {});
    if (read.error) {
        state.SkipWithError("large.ovc did not read");
        return;
    }
    const std::string target = (std::filesystem::temp_directory_path() / "ov-persist-bench.ovc").string();
    for (auto _ : state) {
        if (writeChartFile(target, *read.contents.settings, *read.contents.tree, nullptr)) {
            state.SkipWithError("could not save");
            return;
        }
    }
    std::remove(target.c_str());
}
BENCHMARK(BM_SaveLargeChartFile)->Unit(benchmark::kMillisecond);

} // namespace
