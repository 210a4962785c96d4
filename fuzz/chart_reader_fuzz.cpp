// Chart and template files from anywhere: reading never crashes, hangs or grows without bound, and
// a chart it accepts is written and read back to the same bytes.
#include "persist/archive_bytes.h"
#include "persist/chart_reader.h"
#include "persist/chart_writer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemorySource source(std::span(data, size));
    ChartReadResult read = readChart(source, ChartReadOptions{size % 2 == 1});
    if (read.failure)
        return 0;
    ChartContents& chart = read.contents;
    MemorySink first;
    if (writeChart(first, *chart.settings, *chart.tree, chart.remembered))
        return 0; // accepted but too large to write (repairs can add objects)
    MemorySource again(first.bytes());
    ChartReadResult reread = readChart(again, {});
    if (reread.failure)
        std::abort();
    MemorySink second;
    if (writeChart(second, *reread.contents.settings, *reread.contents.tree, reread.contents.remembered) ||
        second.bytes() != first.bytes())
        std::abort();
    return 0;
}
