// Edit sequences chosen by the input on a generated chart: after every edit the recalculation that
// reuses kept sizes and the kept placement must give exactly what a full one gives on the twin copy
// (see edit_sequence.h).
// Bytes 0-3 shape the chart; then every 9 bytes are one edit (kind, two 32-bit choices).
#include "tests/editor/edit_sequence.h"

#include <cstdlib>
#include <cstring>

namespace {

std::uint32_t Word(const std::uint8_t* p)
{
    std::uint32_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    ChartShape shape;
    shape.boxes = 1 + data[0] % 160;
    shape.seed = data[1];
    shape.compaction = (data[2] & 1) == 0;
    shape.rowsOnly = (data[2] & 2) != 0;
    shape.roots = 1 + (data[2] >> 2) % 3;
    shape.maxDepth = 2 + data[3] % 40;
    shape.recentOdds = 1 + (data[3] >> 6);
    EditSequence sequence(shape);
    if (!sequence.difference().empty())
        std::abort();
    // At most 64 edits: each recalculates both copies.
    for (std::size_t at = 4, n = 0; at + 9 <= size && n < 64; at += 9, ++n) {
        const auto edit = static_cast<Edit>(data[at] % static_cast<unsigned>(Edit::Count));
        sequence.apply(edit, Word(data + at + 1), Word(data + at + 5));
        if (!sequence.difference().empty())
            std::abort();
    }
    return 0;
}
