// The table control as a host uses it: rows added one by one and deleted again, and a virtual
// table paged from top to bottom. Widgets need a QApplication: one is made on first use, offscreen.
#include "table/kstable.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// The column table below repeats this layout by hand: name takes bytes 0 to 19 and value bytes 20
// to 23. Changing a member here means changing the offsets and sizes there.
struct Record {
    char name[20];
    std::int32_t value;
};

const TABLECOLUMN s_columns[2] = {
    {TCT_TEXT, 0, TCK_DISPLAY, 20, 1, 0, 20, "Name"},
    {TCT_LONG, 2, TCK_DISPLAY, 10, 1, 20, 4, "Value"},
};

// Answers a fetch by writing a whole Record to the address in c. The record starts zeroed, so its
// name is empty, and its value is the number passed in a.
std::uint32_t Host(HWND, std::uint16_t code, std::uintptr_t a, std::uintptr_t, std::uintptr_t c)
{
    if (code == TN_FETCHREC) {
        Record r{};
        r.value = std::int32_t(a);
        std::memcpy(reinterpret_cast<void*>(c), &r, sizeof r);
    }
    return 0;
}

void EnsureApplication()
{
    // QApplication keeps references to argc and argv for its whole life, so they are static, not
    // locals.
    static int argc = 1;
    static char name[] = "ov_table_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        // The platform is chosen while QApplication is constructed, so the variable has to be set
        // first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
}

std::unique_ptr<TableWindow> MakeTable(const TABLECONFIG& config)
{
    EnsureApplication();
    auto* table = qobject_cast<TableWindow*>(TableCreateWindow("Kestrine-Table", nullptr, 1001));
    table->resize(600, 400);
    // The table has no parent widget to delete it. Owning it from here also frees it when the
    // configuration is refused.
    std::unique_ptr<TableWindow> owned(table);
    if (table->send(TM_CONFIGURE, 0, LPARAM(&config)) != TR_DONE)
        return nullptr;
    return owned;
}

TABLECONFIG BaseConfig()
{
    EnsureApplication(); // a font needs the application
    // The returned configuration holds only the font's address, so the font must outlive this
    // call.
    static const QFont font;
    TABLECONFIG config{};
    config.font = &font;
    config.dataSize = 1000;
    config.callback = &Host;
    config.recordSize = sizeof(Record);
    config.columnCount = 2;
    config.columns = s_columns;
    return config;
}

void AddAndDelete13000Rows(benchmark::State& state)
{
    TABLECONFIG config = BaseConfig();
    config.flags = TCF_EDITABLE;
    config.maxRows = 13000;
    auto table = MakeTable(config);
    if (table == nullptr) {
        state.SkipWithError("configuration refused");
        return;
    }
    Record r{};
    // p points at r, so changing r.value is enough to prepare the next add.
    TABLEPARAM p{0, 0, 0, &r};
    for (auto _ : state) {
        for (std::int32_t i = 0; i < 13000; ++i) {
            r.value = i;
            table->send(TM_ADDREC, 0, LPARAM(&p));
        }
        // Before each delete i + 1 rows remain, so row i / 2 exists: the first pass deletes row
        // 6499 of 13000, the last row 0 of 1. The table ends empty, ready for the next iteration.
        for (std::int32_t i = 13000 - 1; i >= 0; --i) {
            TABLEPARAM row{0, i / 2, 0, nullptr}; // from the middle, so that entries shift
            table->send(TM_DELETEREC, 0, LPARAM(&row));
        }
    }
    state.SetItemsProcessed(state.iterations() * 13000);
}
BENCHMARK(AddAndDelete13000Rows)->Unit(benchmark::kMillisecond);

void PageThroughVirtual30000Rows(benchmark::State& state)
{
    TABLECONFIG config = BaseConfig();
    config.flags = TCF_VIRTUAL;
    config.maxRows = 30000;
    config.initialRows = 30000;
    // Room for 300 of the 30000 records: 300 * 24 = 7200 bytes.
    config.dataSize = 300 * std::int32_t(sizeof(Record));
    auto table = MakeTable(config);
    if (table == nullptr) {
        state.SkipWithError("configuration refused");
        return;
    }
    std::int64_t pages = 0;
    for (auto _ : state) {
        // The previous iteration ended at the bottom, so each one first returns to the top.
        table->send(WM_VSCROLL, SB_TOP, 0);
        std::int32_t top = 0;
        // No scroll position equals -1, so the loop is entered. It ends once a page down leaves
        // the position unchanged, and that last page is counted too.
        std::int32_t previous = -1;
        while (top != previous) {
            previous = top;
            table->send(WM_VSCROLL, SB_PAGEDOWN, 0);
            table->send(TM_GETVSCROLLPOS, 0, LPARAM(&top));
            ++pages;
        }
    }
    state.counters["pages"] = benchmark::Counter(double(pages), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PageThroughVirtual30000Rows)->Unit(benchmark::kMillisecond);

} // namespace
