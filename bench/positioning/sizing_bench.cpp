// Sizing a chart's boxes: zone measurement of its layouts, then the body size and rectangles of
// every box, as each recalculation does, on the font-free measuring surface.
#include "positioning/box_sizing.h"
#include "positioning/size_matching.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "surface/fixed_metrics_surface.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int BOXES = 10000;

// Four layouts in the shape of a real chart: "Name" centred and "Position" below it in the Center
// zone, one of them with a Below caption; boxes at levels 1..4 with a name and a position.
struct Chart {
    std::vector<std::unique_ptr<WLayout>> layouts;
    WObNTree tree{10};

    Chart()
    {
        for (int i = 0; i < 4; ++i) {
            auto layout = std::make_unique<WLayout>();
            layout->m_fieldLayouts.emplace(2);
            layout->m_autoLayouts.emplace(AUTO_FIELD_COUNT);
            if (i == 3)
                layout->m_arrangement = {
                    AR_ZONE_END, AR_ZONE_END, AR_NEXT_GROUP, 0,  AR_LINE_END, AR_NEXT_GROUP, 1,
                    AR_LINE_END, AR_ZONE_END, AR_ZONE_END,   -1, AR_LINE_END, AR_ZONE_END};
            else
                layout->m_arrangement = {AR_ZONE_END,   AR_ZONE_END, AR_NEXT_GROUP, 0,           AR_LINE_END,
                                         AR_NEXT_GROUP, 1,           AR_LINE_END,   AR_ZONE_END, AR_ZONE_END,
                                         AR_ZONE_END};
            (*layout->m_fieldLayouts)[1].format().setPointSize(8);
            layouts.push_back(std::move(layout));
        }
        for (int i = 0; i < BOXES; ++i) {
            auto* box = new WDiagElement;
            box->setText(0, "Employee number " + std::to_string(i));
            box->setText(1, i % 3 ? "Engineer" : "Head of a rather large department");
            box->m_autoTexts[0] = std::to_string(i);
            box->setLayout(layouts[static_cast<std::size_t>(i % 4)].get());
            tree.append(box, static_cast<std::uint16_t>(i == 0 ? 1 : 1 + i % 4));
        }
        tree.commitNew();
    }
};

void BM_SizeBoxes(benchmark::State& state)
{
    Chart chart;
    FixedMetricsSurface surface(96);
    const SizingContext ctx = SizingContext::on(surface);
    for (auto _ : state) {
        for (const auto& layout : chart.layouts)
            measureZones(*layout, surface);
        for (WTreeNode* p = chart.tree.firstVisible(); p; p = WObNTree::nextVisible(p))
            applyBoxSize(*p->object, computeBoxSize(*p->object, {}, ctx), ctx.lpi);
    }
    state.SetItemsProcessed(state.iterations() * BOXES);
}
BENCHMARK(BM_SizeBoxes)->Unit(benchmark::kMillisecond);

// The same pass with heights matched per level and widths per layout.
void BM_SizeAndMatchBoxes(benchmark::State& state)
{
    Chart chart;
    FixedMetricsSurface surface(96);
    const SizingContext ctx = SizingContext::on(surface);
    for (auto _ : state) {
        for (const auto& layout : chart.layouts)
            measureZones(*layout, surface);
        SizeMatcher matcher({MATCH_LEVELS, MATCH_LAYOUTS, MATCH_SCOPE_VIEW}, chart.tree.maxLevel(), ctx.lpi);
        for (WTreeNode* p = chart.tree.firstVisible(); p; p = WObNTree::nextVisible(p))
            matcher.scan(*p, computeBoxSize(*p->object, {}, ctx));
        matcher.apply(chart.tree);
    }
    state.SetItemsProcessed(state.iterations() * BOXES);
}
BENCHMARK(BM_SizeAndMatchBoxes)->Unit(benchmark::kMillisecond);

} // namespace
