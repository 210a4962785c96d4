// Staff lists on any bytes: read the table, guess its key columns (or take the first two), build the
// tree and add the people to a new chart. Every row must be placed exactly once, each level at most
// one deeper than the one before, and the chart must keep its invariants.
#include "persist/archive_bytes.h"
#include "persist/staff_import.h"
#include "persist/staff_table.h"
#include "persist/staff_tree.h"
#include "persist/text_stream.h"

#include "model/corvanelledoc.h"
#include "model/wobntree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemorySource source(std::span<const std::uint8_t>(data, size));
    TextReader reader(source, TextEncoding::Windows1252);
    const StaffTable table = ReadStaffTable(reader);
    const StaffColumns keys = GuessStaffColumns(table.columns);
    const StaffTree tree = BuildStaffTree(table, keys.id.value_or(0), keys.manager.value_or(1));
    if (tree.places.size() != table.rows.size())
        std::abort();
    std::vector<bool> seen(table.rows.size(), false);
    std::uint32_t previous = 0;
    for (const StaffPlace& place : tree.places) {
        if (place.row >= seen.size() || seen[place.row] || place.level == 0 || place.level > previous + 1)
            std::abort();
        seen[place.row] = true;
        previous = place.level;
    }
    COrvanelleDoc doc;
    doc.newDocument();
    const std::vector<std::size_t> fields =
        GuessStaffFields(table.columns, doc.m_template->m_fieldNames, keys);
    if (ImportStaffList(doc, table, tree, fields) != table.rows.size() || !doc.m_tree->checkInvariants())
        std::abort();
    return 0;
}
