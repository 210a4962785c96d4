// A chart whose boxes positioning cut down to the coordinate limit is drawn whole, as one picture,
// fitted to a page and as a poster without overflowing (the sanitizer build reports any).
#include "tests/render/showcase_chart.h"

#include "render/box_painter.h"
#include "render/chart_renderer.h"
#include "render/pagination.h"
#include "render/picture.h"
#include "render/wmf_surface.h"

#include "positioning/coordinate_bound.h"

#include "model/wtextlayout.h"

#include <gtest/gtest.h>

namespace {

// Every style at the largest point size and every name 1 KiB long (2^24 units wide), repeated as 300
// top-level sub-trees: side by side they would pass the int range many times over.
void Enlarge(ShowcaseChart& chart)
{
    WLayoutList& layouts = chart.doc.m_template->layouts();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        for (auto* texts : {&layouts.at(i)->m_fieldLayouts, &layouts.at(i)->m_autoLayouts})
            if (texts->has_value())
                for (WTextLayout& t : **texts)
                    t.format().setPointSize(0xFFFF);
    const std::string longest(1024, 'W');
    std::vector<std::pair<WLayout*, std::uint16_t>> boxes;
    std::vector<std::uint16_t> levels;
    for (WTreeNode* n = chart.doc.m_tree->firstVisible(); n; n = WObNTree::nextVisible(n)) {
        n->object->setText(0, longest);
        boxes.emplace_back(n->object->layout(), n->object->m_marks);
        levels.push_back(n->level);
    }
    for (int copy = 1; copy < 300; ++copy)
        for (std::size_t k = 0; k < boxes.size(); ++k)
            chart.add(levels[k], longest.c_str(), "W", boxes[k].first, boxes[k].second);
    chart.doc.m_tree->commitNew();
    chart.recalculate();
}

DeviceCaps letter()
{
    DeviceCaps caps;
    caps.width = caps.physicalWidth = 816;
    caps.height = caps.physicalHeight = 1056;
    return caps;
}

} // namespace

TEST(LimitChart, DrawsWholeAsAPictureAndOnPages)
{
    ShowcaseChart chart;
    Enlarge(chart);
    const WRect extent = chart.doc.m_chartRect;
    ASSERT_FALSE(chart.doc.m_metrics.tooLarge);
    EXPECT_GT(extent.right, COORDINATE_LIMIT / 4);
    EXPECT_LE(extent.right, COORDINATE_LIMIT);

    FixedMetricsSurface screen(SHOWCASE_LPI);
    BoxPainter painter(screen, {SHOWCASE_LPI, DrawMode::Normal, {}});
    EXPECT_TRUE(drawChart(painter, *chart.index, {}, extent));

    ChartOutput output = chart.output();
    WmfSurface recording(SHOWCASE_LPI);
    const WRect picture = recordPicture(output, recording, chart.measurer);
    EXPECT_GE(picture.right, extent.right);
    const WSize himetric = himetricSize(picture, SHOWCASE_LPI);
    EXPECT_LE(std::max(himetric.cx, himetric.cy), 13333);

    for (const PrintStyle style : {PrintStyle::FitToPage, PrintStyle::Poster}) {
        chart.doc.m_template->m_pageFlags = std::uint8_t(style);
        const auto job = beginPrinting(output, letter(), chart.measurer, {});
        ASSERT_TRUE(job);
        FixedMetricsSurface printer(SHOWCASE_LPI, SurfaceKind::Printer);
        printer.setDeviceCaps(letter());
        // The first, a middle and the last page of the poster.
        for (const std::int64_t page : {std::int64_t(1), job->pageCount() / 2 + 1, job->pageCount()})
            EXPECT_EQ(printPages(printer, output, *job, page, page, "x"), PrintOutcome::Done);
    }
}
