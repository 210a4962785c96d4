// Importing and exporting a 15,000-line outline text in memory (target: 20 ms each): the text is
// the outline export of the 15,000-box sample chart. Importing one line of n tab-separated columns
// into a new chart, which creates a field per column (target: 32,767 columns within 1 s), with and
// without an outline header naming them.
#include "persist/archive_bytes.h"
#include "persist/chart_reader.h"
#include "persist/text_export.h"
#include "persist/text_import.h"
#include "persist/text_stream.h"

#include "model/corvanelledoc.h"
#include "model/wtemplate.h"
#include "model/wobntree.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The sample chart as a document, or empty settings when it cannot be read.
COrvanelleDoc& largeChart()
{
    // The lambda runs once, at the first call. Both callers fetch the document before their loops,
    // so the parse is never timed.
    static const std::unique_ptr<COrvanelleDoc> doc = [] {
        auto d = std::make_unique<COrvanelleDoc>();
        std::ifstream in(std::string(OV_SOURCE_DIR) + "/examples/large.ovc", std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as the
        // declaration of a function.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        MemorySource source(bytes);
        ChartReadResult read = readChart(source, {});
        // After a failed read the document keeps the tree pointer it was constructed with; the
        // callers test it for null before they use the chart.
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
    // The writer is finished before the sink's bytes are taken, and a failure there gives an empty
    // vector instead of a partial text.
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
    // One line more than there are boxes: 15,000 boxes give 15,001.
    state.counters["lines"] = static_cast<double>(doc.m_tree->count() + 1);
    // The size comes from the last iteration and stands for all of them, since each exports the
    // same unchanged chart.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
}

void BM_ImportOutlineText(benchmark::State& state)
{
    COrvanelleDoc& chart = largeChart();
    if (!chart.m_tree) {
        state.SkipWithError("examples/large.ovc did not read");
        return;
    }
    // Made once before the loop, so the import is measured on the export's own output and without
    // its cost.
    const std::vector<std::uint8_t> text = exportOutline(chart);
    std::size_t boxes = 0;
    for (auto _ : state) {
        // Each import needs a new chart, or the boxes would pile up from one iteration to the
        // next. Setting it up is not part of the import, so the clock stands still.
        state.PauseTiming();
        COrvanelleDoc doc;
        doc.newDocument();
        state.ResumeTiming();
        MemorySource source(text);
        TextReader reader(source, TextEncoding::Windows1252);
        boxes = ImportText(reader, doc, InsertDirection::Left, TextImportOptions{}).boxes;
        state.PauseTiming();
        // The document itself is destroyed after the clock runs again, at the end of the loop
        // body, so its contents are removed here first, untimed.
        doc.deleteContents();
        state.ResumeTiming();
    }
    state.counters["boxes"] = static_cast<double>(boxes);
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
}

void BM_ImportWideLine(benchmark::State& state)
{
    const auto columns = static_cast<std::size_t>(state.range(0));
    const bool header = state.range(1) != 0;
    std::string text;
    // With two columns the header line ends in the names c0 and c1, after the outline, layout and
    // marks columns.
    if (header) {
        text = std::string(OUTLINE_HEADER) + "\t" + LAYOUT_COLUMN + "\t" + MARKS_COLUMN;
        for (std::size_t c = 0; c < columns; ++c)
            text += "\tc" + std::to_string(c);
        // Fills the three leading columns of the data line, so the first x lands under c0.
        text += "\r\n1\tNormal\t0";
    }
    // Two columns give "x", tab, "x" without a header. With one, the first x needs a tab as well,
    // because the three leading cells already stand before it.
    for (std::size_t c = 0; c < columns; ++c)
        text += (c == 0 && !header) ? "x" : "\tx";
    text += "\r\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::size_t fields = 0;
    for (auto _ : state) {
        state.PauseTiming();
        COrvanelleDoc doc;
        doc.newDocument();
        state.ResumeTiming();
        MemorySource source(bytes);
        TextReader reader(source, TextEncoding::Windows1252);
        benchmark::DoNotOptimize(ImportText(reader, doc, InsertDirection::Left, TextImportOptions{}).boxes);
        // Read before deleteContents(), while the imported fields are still there to count.
        fields = doc.m_template->m_fieldNames.size();
        state.PauseTiming();
        doc.deleteContents();
        state.ResumeTiming();
    }
    state.counters["fields"] = static_cast<double>(fields);
}

} // namespace

BENCHMARK(BM_ExportOutlineText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOutlineText)->Unit(benchmark::kMillisecond);
// The product gives four runs: 10,000 and 32,767 columns, each without and with the header.
BENCHMARK(BM_ImportWideLine)
    ->ArgsProduct({{10000, 32767}, {0, 1}})
    ->ArgNames({"columns", "header"})
    ->Unit(benchmark::kMillisecond);
