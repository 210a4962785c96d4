// Reading and writing the 15,000-box sample chart in memory (target: 20 ms each), and writing it
// to a file the safe way (trial run, new file beside the target, flush, rename); the same for a
// chart of 100,000 boxes, whose file needs the archive's escapes (targets: load 150 ms, save
// 100 ms).
#include "persist/archive_bytes.h"
#include "persist/chart_file.h"
#include "persist/chart_reader.h"
#include "persist/chart_writer.h"

#include "bench/support/chart_100k.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Times the reading and writing of two charts, both as bytes in memory and through the functions
// that work on whole files. The in-memory reads fetch the file's bytes before the clock starts, so
// the disk does not count there. The writing benchmarks read their chart once and write that same
// chart in each iteration. A failed read or write is reported with SkipWithError and ends the
// benchmark, so no time is given for it.
const std::string& largeSamplePath()
{
    static const std::string path = std::string(OV_SOURCE_DIR) + "/examples/large.ovc";
    return path;
}

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    // Binary mode keeps line ends untranslated, so the vector holds the file byte for byte. A file
    // that cannot be opened gives an empty vector, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::vector<std::uint8_t>& largeSampleBytes()
{
    // Read once, on the first call, then shared by the in-memory read and write benchmarks of this
    // sample.
    static const std::vector<std::uint8_t> bytes = fileBytes(largeSamplePath());
    return bytes;
}

void BM_Read100kChart(benchmark::State& state)
{
    // Held in a local rather than a static, so the memory is given back when the function returns.
    // The library may call the function several times to settle the iteration count; each call
    // reads the file again, before timing starts.
    const std::vector<std::uint8_t> bytes = fileBytes(Chart100kPath());
    for (auto _ : state) {
        // Each iteration makes its own source, so each parse begins at the first byte. The result
        // is destroyed at the end of the loop body, so freeing the chart is part of the measured
        // time.
        MemorySource source(bytes);
        ChartReadResult read = readChart(source, {});
        if (read.failure) {
            state.SkipWithError("the 100,000-box chart did not read");
            return;
        }
        benchmark::DoNotOptimize(read.contents.tree.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Read100kChart)->Unit(benchmark::kMillisecond);

// Open: from the file on disk to the chart in memory.
void BM_Load100kChartFile(benchmark::State& state)
{
    for (auto _ : state) {
        ChartFileRead read = readChartFile(Chart100kPath(), {});
        if (read.error) {
            state.SkipWithError("the 100,000-box chart did not read");
            return;
        }
        benchmark::DoNotOptimize(read.contents.tree.get());
    }
}
BENCHMARK(BM_Load100kChartFile)->Unit(benchmark::kMillisecond);

// Save: the trial run, the file beside the target, flush and rename.
void BM_Save100kChartFile(benchmark::State& state)
{
    // Read before the loop, so that only the saving is timed.
    ChartFileRead read = readChartFile(Chart100kPath(), {});
    if (read.error) {
        state.SkipWithError("the 100,000-box chart did not read");
        return;
    }
    const std::string target =
        (std::filesystem::temp_directory_path() / "ov-persist-bench-100k.ovc").string();
    for (auto _ : state) {
        // A true result means the save failed. The first iteration creates the target; later ones
        // replace the file the previous iteration left.
        if (writeChartFile(target, *read.contents.settings, *read.contents.tree, nullptr)) {
            state.SkipWithError("could not save");
            return;
        }
    }
    // Removed after the loop, outside the timing, so that the next run starts without the file.
    std::remove(target.c_str());
}
BENCHMARK(BM_Save100kChartFile)->Unit(benchmark::kMillisecond);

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
        // A new sink starts empty, so each iteration also pays for growing the output buffer.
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
    // The name differs from that of the 100,000-box save, so the two benchmarks do not overwrite
    // each other's file.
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
