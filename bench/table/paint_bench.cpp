// Painting the table control: a full 800 × 600 table with at least 40 visible rows, and a
// 30,000-row virtual table paged down with every page painted. Offscreen, into an image.
#include "table/kstable.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// s_columns repeats this layout as offsets and sizes: name at 0, value at 24, number at 28, check
// at 32, note at 34. Moving or resizing a field means changing both.
struct Row {
    char name[24];
    std::int32_t value;
    std::uint32_t number;
    std::int16_t check;
    char note[16];
};

const TABLECOLUMN s_columns[6] = {
    {TCT_TEXT, 0, TCK_DISPLAY, 14, 1, 0, 24, "Name"},    {TCT_LONG, 2, TCK_DISPLAY, 8, 1, 24, 4, "Value"},
    {TCT_ULONG, 2, TCK_DISPLAY, 10, 1, 28, 4, "Number"}, {TCT_CHECK, 1, TCK_DISPLAY, 4, 1, 32, 2, "On"},
    {TCT_TEXT, 1, TCK_DISPLAY, 12, 1, 34, 16, "Note"},   {TCT_TEXT, 0, TCK_DISPLAY, 12, 1, 0, 24, "Again"},
};

void Fill(Row* r, std::int32_t i)
{
    std::memset(r, 0, sizeof *r);
    std::snprintf(r->name, sizeof r->name, "Employee %d", int(i % 100000));
    r->value = i * 7;
    // Unsigned arithmetic wraps modulo 2^32, so large rows are well defined: row 2 gives
    // 1013904226.
    r->number = std::uint32_t(i) * 2654435761u;
    r->check = std::int16_t(i % 2);
    std::snprintf(r->note, sizeof r->note, "note %d", int(i % 1000));
}

// Supplies the rows of the virtual table: for TN_FETCHREC, a is the row number and c the address
// of the record to fill. Other codes get 0.
std::uint32_t Host(HWND, std::uint16_t code, std::uintptr_t a, std::uintptr_t, std::uintptr_t c)
{
    if (code == TN_FETCHREC)
        Fill(reinterpret_cast<Row*>(c), std::int32_t(a));
    return 0;
}

// A font small enough for 40 rows of an 800 × 600 table (row height = font height + 4).
const QFont& BenchFont()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "ov_table_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        // Qt reads the platform name while the application is constructed, so this has to come
        // first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
    // Built only after the application exists, and static because the table configuration takes
    // its address.
    static QFont font = [] {
        QFont f;
        f.setPixelSize(9);
        return f;
    }();
    return font;
}

// Builds a table in one of two ways: a virtual one starts with all its rows and gets their
// contents from Host, any other starts empty and is filled by TM_ADDREC. Returns null if the
// configuration is refused, which callers must check.
std::unique_ptr<TableWindow> MakeTable(std::uint16_t flags, std::int32_t rows)
{
    TABLECONFIG config{};
    config.flags = flags;
    config.flags2 = TCF2_ROWHEADING | TCF2_ROWSELECT;
    config.font = &BenchFont();
    // For a virtual table this is 400 records of 52 bytes, 20,800 in all.
    config.dataSize = (flags & TCF_VIRTUAL) != 0 ? 400 * std::int32_t(sizeof(Row)) : 1000;
    config.callback = &Host;
    config.maxRows = rows;
    config.initialRows = (flags & TCF_VIRTUAL) != 0 ? rows : 0;
    config.recordSize = sizeof(Row);
    config.columnCount = 6;
    config.columns = s_columns;
    std::unique_ptr<TableWindow> table(
        qobject_cast<TableWindow*>(TableCreateWindow("Kestrine-Table", nullptr, 1001)));
    table->resize(800, 600);
    if (table->send(TM_CONFIGURE, 0, LPARAM(&config)) != TR_DONE)
        return nullptr;
    if ((flags & TCF_VIRTUAL) == 0) {
        Row r{};
        // p points at r, so refilling r is enough to send the next record with the same parameter.
        TABLEPARAM p{0, -1, 0, &r};
        for (std::int32_t i = 0; i < rows; ++i) {
            Fill(&r, i);
            table->send(TM_ADDREC, 0, LPARAM(&p));
        }
    }
    TABLECOLORS colours{1, 1, 0x00E0FFFF, 0x00800000};
    TABLEPARAM column{1, 0, 0, &colours};
    table->send(TM_SETCOLCOLORS, 0, LPARAM(&column));
    return table;
}

void PaintFull800x600Table(benchmark::State& state)
{
    auto table = MakeTable(0, 200);
    if (table == nullptr) {
        state.SkipWithError("configuration refused");
        return;
    }
    const std::int32_t selected[] = {3, 4, 10};
    table->send(TM_SETROWSELLIST, 3, LPARAM(selected));
    QImage image(table->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        table->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Computed from the font, not asked of the table: a font height of 10 gives 584 / 14 = 41,
    // less 1 is 40 rows, while 11 gives only 37.
    state.counters["visibleRows"] = (600 - 16) / (QFontMetrics(BenchFont()).height() + 4) - 1;
}
BENCHMARK(PaintFull800x600Table)->Unit(benchmark::kMillisecond);

void PagePaintedVirtual30000Rows(benchmark::State& state)
{
    auto table = MakeTable(TCF_VIRTUAL, 30000);
    if (table == nullptr) {
        state.SkipWithError("configuration refused");
        return;
    }
    QImage image(table->size(), QImage::Format_RGB32);
    std::int32_t top = 0;
    for (auto _ : state) {
        // top still holds the position read in the previous iteration. From row 29,900 on the
        // table jumps back to the start, so that however many iterations run, they keep scrolling
        // instead of repainting the last page.
        table->send(WM_VSCROLL, top >= 30000 - 100 ? SB_TOP : SB_PAGEDOWN, 0);
        table->send(TM_GETVSCROLLPOS, 0, LPARAM(&top));
        table->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(PagePaintedVirtual30000Rows)->Unit(benchmark::kMillisecond);

} // namespace
