// Importing and exporting a 15,000-line outline text in memory (target: 20 ms each): the text is
// the outline export of the 15,000-box sample chart.
#include "persist/archive_bytes.h"
#include "persist/chart_reader.h"
#include "persist/text_export.h"
#include "persist/text_import.h"
#include "persist/text_stream.h"

#include "model/corvanelledoc.h"
#include "model/wobntree.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

// The sample chart as a document, or empty settings when it cannot be read.
COrvanelleDoc& largeChart()
{
    static const std::unique_ptr<COrvanelleDoc> doc = [] {
        auto d = std::make_unique<COrvanelleDoc>();
        std::ifstream in(std::string(OV_SOURCE_DIR) + "/examples/large.ovc", std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        MemorySource source(bytes);
        ChartReadResult read = readChart(source, {});
        if (!read.failure) {
            d->m_template = std::move(read.contents.settings);
            d->m_tree = std::move(read.contents.tree);
        }
        return d;
    }();
    return *doc;
}

std::vector<std::uint8_t> exportOutline(COrvanelleDoc& doc)
{
    MemorySink sink;
    TextWriter writer(sink);
    WriteText(writer, doc, TextExportOptionsFor(SaveKind::OutlineText), TextDisplay{});
    if (!writer.finish())
        return {};
    return sink.bytes();
}

void BM_ExportOutlineText(benchmark::State& state)
{
    COrvanelleDoc& doc = largeChart();
    if (!doc.m_tree) {
        state.SkipWithError("examples/large.ovc did not read");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> text = exportOutline(doc);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["lines"] = static_cast<double>(doc.m_tree->count() + 1);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
}

void BM_ImportOutlineText(benchmark::State& state)
{
    COrvanelleDoc& chart = largeChart();
    if (!chart.m_tree) {
        state.SkipWithError("examples/large.ovc did not read");
        return;
    }
    const std::vector<std::uint8_t> text = exportOutline(chart);
    std::size_t boxes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        COrvanelleDoc doc;
        doc.newDocument();
        state.ResumeTiming();
        MemorySource source(text);
        TextReader reader(source, TextEncoding::Windows1252);
        boxes = ImportText(reader, doc, InsertDirection::Left, TextImportOptions{}).boxes;
        state.PauseTiming();
        doc.deleteContents();
        state.ResumeTiming();
    }
    state.counters["boxes"] = static_cast<double>(boxes);
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
}

} // namespace

BENCHMARK(BM_ExportOutlineText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOutlineText)->Unit(benchmark::kMillisecond);
