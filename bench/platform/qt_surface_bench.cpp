// Text measuring through QtSurface, the cost that dominates sizing a chart: 10,000 boxes with two
// fields each measure about 20,000 short texts per recalculation.
#include "platform/headless_application.h"
#include "platform/qt_surface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void ensureApplication()
{
    static const std::unique_ptr<QGuiApplication> app = MakeHeadlessApplication("ov_platform_bench");
}

std::vector<std::string> shortTexts(int count)
{
    std::vector<std::string> texts;
    texts.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        texts.push_back(i % 2 ? "Position " + std::to_string(i * 7919 % 100000)
                              : "Name " + std::to_string(i));
    return texts;
}

WLogFont font(int height, int weight)
{
    WLogFont f;
    f.height = static_cast<std::int16_t>(height);
    f.weight = static_cast<std::int16_t>(weight);
    return f;
}

long measureAll(QtSurface& surface, const std::vector<std::string>& texts)
{
    // Names in bold, positions in regular, selected before every text as box sizing does.
    const WLogFont name = font(-13, 700);
    const WLogFont position = font(-13, 400);
    long total = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        surface.selectFont(i % 2 ? position : name);
        total += surface.textExtent(texts[i]).cx;
    }
    return total;
}

// The first recalculation of a freshly opened chart: a new surface, no advance read yet.
void BM_TextExtents20000Cold(benchmark::State& state)
{
    ensureApplication();
    const std::vector<std::string> texts = shortTexts(20000);
    for (auto _ : state) {
        QtSurface surface(96);
        benchmark::DoNotOptimize(measureAll(surface, texts));
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(texts.size()));
}
BENCHMARK(BM_TextExtents20000Cold)->Unit(benchmark::kMillisecond);

// Every later recalculation on the run's measuring surface: the fonts' advances are known.
void BM_TextExtents20000Warm(benchmark::State& state)
{
    ensureApplication();
    const std::vector<std::string> texts = shortTexts(20000);
    QtSurface surface(96);
    measureAll(surface, texts);
    for (auto _ : state)
        benchmark::DoNotOptimize(measureAll(surface, texts));
    state.SetItemsProcessed(state.iterations() * std::int64_t(texts.size()));
}
BENCHMARK(BM_TextExtents20000Warm)->Unit(benchmark::kMillisecond);

// Metrics of the selected font, read once per field per layout by zone measurement.
void BM_SelectFontAndMetrics(benchmark::State& state)
{
    ensureApplication();
    QtSurface surface(96);
    const WLogFont fonts[] = {font(-13, 700), font(-13, 400), font(-16, 400), font(-11, 400)};
    std::size_t i = 0;
    for (auto _ : state) {
        surface.selectFont(fonts[i++ % 4]);
        benchmark::DoNotOptimize(surface.textMetrics());
    }
}
BENCHMARK(BM_SelectFontAndMetrics);

} // namespace
