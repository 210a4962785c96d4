// A staff list of 65,000 people in the sample's shape (examples/generator: six levels, random ids,
// UTF-8), from the bytes in memory to the boxes in a new chart: reading the table, building the tree
// and adding the people with their fields. Each phase alone as well, to show where the time goes.
#include "examples/generator/staff_list_sample.h"

#include "persist/archive_bytes.h"
#include "persist/staff_import.h"
#include "persist/staff_table.h"
#include "persist/staff_tree.h"
#include "persist/text_stream.h"

#include "model/corvanelledoc.h"
#include "model/wobntree.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>

namespace {

constexpr std::size_t PEOPLE = 65000;

const std::string& List()
{
    static const std::string list = MakeStaffList(PEOPLE, 65);
    return list;
}

StaffTable ReadList()
{
    const std::string& list = List();
    MemorySource source(std::span(reinterpret_cast<const std::uint8_t*>(list.data()), list.size()));
    TextReader reader(source, TextEncoding::Utf8);
    return ReadStaffTable(reader);
}

void BM_StaffListRead(benchmark::State& state)
{
    std::size_t people = 0;
    for (auto _ : state) {
        people = ReadList().rows.size();
        benchmark::DoNotOptimize(people);
    }
    state.counters["people"] = static_cast<double>(people);
}
BENCHMARK(BM_StaffListRead)->Unit(benchmark::kMillisecond);

void BM_StaffListBuildTree(benchmark::State& state)
{
    const StaffTable table = ReadList();
    const StaffColumns keys = GuessStaffColumns(table.columns);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildStaffTree(table, *keys.id, *keys.manager).roots);
    state.counters["people"] = PEOPLE;
}
BENCHMARK(BM_StaffListBuildTree)->Unit(benchmark::kMillisecond);

// The whole import as the command does it, into a new chart; the chart's destruction is not timed.
void BM_StaffListImportWhole(benchmark::State& state)
{
    for (auto _ : state) {
        auto doc = std::make_unique<COrvanelleDoc>();
        doc->newDocument();
        const StaffTable table = ReadList();
        const StaffColumns keys = GuessStaffColumns(table.columns);
        const StaffTree tree = BuildStaffTree(table, *keys.id, *keys.manager);
        benchmark::DoNotOptimize(ImportStaffList(
            *doc, table, tree, GuessStaffFields(table.columns, doc->m_template->m_fieldNames, keys)));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["people"] = PEOPLE;
}
BENCHMARK(BM_StaffListImportWhole)->Unit(benchmark::kMillisecond);

} // namespace
