/*
 * Checks how a chart is divided into printed pages and what reaches the printer for them. begin()
 * puts a page style and a chart rectangle into the document and asks beginPrinting for a job,
 * which is empty when there is no room to print; printPages or printPage then draws that job on a
 * recording or plain printer surface. Expected sizes are worked out from area(), the room one page
 * leaves for the chart. Since begin() overwrites the page flags, the chart rectangle and the
 * output, a job is printed before the next one is begun.
 */
#include "tests/render/showcase_chart.h"

#include "render/pagination.h"

#include "positioning/box_sizing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Letter paper at 96 dots per inch with the whole sheet printable: 816 × 1056 pixels and units.
DeviceCaps letter()
{
    DeviceCaps caps;
    // 8.5 × 96 = 816 and 11 × 96 = 1056; printable and physical size are equal, so the device
    // takes no edge of its own.
    caps.width = caps.physicalWidth = 816;
    caps.height = caps.physicalHeight = 1056;
    return caps;
}

class PaginationTest : public ::testing::Test {
protected:
    std::optional<PrintJob> begin(PrintStyle style, const WRect& chartRect, std::uint8_t align = 0,
                                  const DeviceCaps& caps = letter())
    {
        // Style and alignment share one byte of flags, so the alignment bits are or-ed onto the
        // style.
        chart.doc.m_template->m_pageFlags = std::uint8_t(unsigned(style) | align);
        // A caller may pass m_chartRect itself; the assignment then changes nothing.
        chart.doc.m_chartRect = chartRect;
        // Kept in the fixture because printing needs it after begin() has returned; the next
        // begin() replaces it.
        output = std::make_unique<ChartOutput>(chart.output());
        return beginPrinting(*output, caps, chart.measurer, {});
    }
    // The chart area of a one-page job, to size charts against.
    WRect area()
    {
        // A 10 × 10 chart fits one page, so the area is not stretched over a poster. It leaves its
        // own style and chart rectangle in the document, so callers begin again with theirs. A
        // refused job gives an empty rectangle.
        const auto job = begin(PrintStyle::Poster, {0, 0, 10, 10});
        return job ? job->chartArea : WRect{};
    }

    ShowcaseChart chart;
    std::unique_ptr<ChartOutput> output;
};

TEST_F(PaginationTest, PosterGridGrowsByPageLessOverlap)
{
    const WRect a = area();
    ASSERT_GT(a.width(), 0);
    const int w = a.width(), h = a.height();
    struct Case {
        const char* name;
        PrintStyle style;
        WSize chart;
        // Pages are 1 plus the excess over the area divided by the step, rounded up. w + 817 needs
        // two steps of 816, so 3 pages. Overlapped, the step is 792: w + 1584 takes exactly two
        // more, and one unit beyond that takes a third, so 4.
        int across, down;
    };
    // Each further page adds the page width 816 (less 96 / 4 = 24 when overlapped).
    const Case cases[] = {
        {"smallerThanArea", PrintStyle::Poster, {w - 1, h - 1}, 1, 1},
        {"exactlyTheArea", PrintStyle::Poster, {w, h}, 1, 1},
        {"oneUnitWider", PrintStyle::Poster, {w + 1, 10}, 2, 1},
        {"twoMorePages", PrintStyle::Poster, {w + 816 + 1, h + 1056}, 3, 2},
        {"overlapNeedsOneMore", PrintStyle::OverlappedPoster, {w + 2 * 792, 10}, 3, 1},
        {"overlapOneUnitMore", PrintStyle::OverlappedPoster, {w + 2 * 792 + 1, 10}, 4, 1},
        {"fitIsOnePage", PrintStyle::FitToPage, {w * 5, h * 5}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto job = begin(c.style, {0, 0, c.chart.cx, c.chart.cy});
        ASSERT_TRUE(job);
        EXPECT_EQ(job->across, c.across);
        EXPECT_EQ(job->down, c.down);
        EXPECT_EQ(job->overlap, c.style == PrintStyle::OverlappedPoster ? 24 : 0);
        // The border and the chart area stretch over the whole poster.
        const WDiagElement& border = chart.doc.m_template->border();
        if (c.style != PrintStyle::FitToPage) {
            // For three overlapped pages this is w + 2 × 792. The border below grows by the same
            // step from the full sheet width 816, so the margins keep their size on a poster.
            EXPECT_EQ(job->chartArea.width(), w + (c.across - 1) * (816 - job->overlap));
            EXPECT_EQ(border.m_linkRect.width(), 816 + (c.across - 1) * (816 - job->overlap));
        }
    }
}

TEST_F(PaginationTest, AlignmentOffsetWithinTheChartArea)
{
    const WRect a = area();
    // Placed away from the origin, so that an offset which left out the chart's own left and top
    // would not match.
    const WRect chartRect{100, 200, 300, 260};
    struct Case {
        const char* name;
        std::uint8_t flags;
        // The offset is a point of the chart minus the matching point of the area: left from left,
        // right from right. For the centre it is half the difference of the widths plus the
        // difference of the left edges; here the chart is 200 wide and 60 high.
        WPoint offset;
    };
    const Case cases[] = {
        {"centre",
         0x00,
         {(a.left + chartRect.right - a.right - chartRect.left) / 2 + chartRect.left - a.left,
          (a.top + chartRect.bottom - a.bottom - chartRect.top) / 2 + chartRect.top - a.top}},
        {"leftTop", 0x04 | 0x10, {chartRect.left - a.left, chartRect.top - a.top}},
        {"rightBottom", 0x08 | 0x20, {chartRect.right - a.right, chartRect.bottom - a.bottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto job = begin(PrintStyle::Poster, chartRect, c.flags);
        ASSERT_TRUE(job);
        EXPECT_EQ(job->offset, c.offset);
    }
}

// Margins or a page that leave nothing to print on stop the job instead of growing it forever.
TEST_F(PaginationTest, NoRoomIsRefused)
{
    WLayout* border = chart.doc.m_template->borderLayout();
    // 2540 units make an inch. The 16-bit value holds up to 25 inches (63500); 26 would wrap.
    const auto inches = [](int n) { return WMeasurement(std::uint16_t(n * 2540)); };
    struct Case {
        const char* name;
        int margin; // inches, all four
        int pixels; // page side
        // Margins of 5 + 5 inches exceed the 8.5 inches of an 816 pixel side. A 20 pixel page less
        // the overlap of 24 gives a step of -4, so further pages would never cover the chart.
        PrintStyle style;
    };
    const Case cases[] = {
        {"marginsCoverThePage", 5, 816, PrintStyle::Poster},
        {"pageSmallerThanOverlap", 0, 20, PrintStyle::OverlappedPoster},
        {"emptyPage", 0, 0, PrintStyle::FitToPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four margins are set again in each case, so the 5 inches of the first do not reach
        // the others.
        for (std::size_t m = M_PAGE_LEFT; m <= M_PAGE_BOTTOM; ++m)
            border->m_measures[m] = inches(c.margin);
        DeviceCaps caps = letter();
        caps.width = caps.physicalWidth = c.pixels;
        caps.height = caps.physicalHeight = c.pixels;
        EXPECT_FALSE(begin(c.style, {0, 0, 5000, 5000}, 0, caps));
    }
}

// Pages are printed in the order asked, backwards too, each mapped at its place on the poster.
TEST_F(PaginationTest, PageRangeAndPosterMapping)
{
    const WRect a = area();
    // The area plus two steps of 792 is exactly three pages wide.
    const auto job = begin(PrintStyle::OverlappedPoster, {0, 0, a.width() + 2 * 792, 10});
    ASSERT_TRUE(job);
    ASSERT_EQ(job->pageCount(), 3);
    FixedMetricsSurface printer(96, SurfaceKind::Printer);
    printer.setDeviceCaps(letter());
    printer.setRecording(true);
    EXPECT_EQ(printPages(printer, *output, *job, 3, 1, "Orvanelle - chart.ovc"), PrintOutcome::Done);
    // The prefix "mapping isotropic window " is 25 characters long, so the origin "x,y" runs from
    // there to the next space. Only windows of the size of a whole sheet are collected.
    std::vector<std::string> pageOrigins;
    for (const std::string& line : printer.log())
        if (line.rfind("mapping isotropic window ", 0) == 0 && line.find(" 816x1056 ") != std::string::npos)
            pageOrigins.push_back(line.substr(25, line.find(' ', 25) - 25));
    EXPECT_EQ(std::count(printer.log().begin(), printer.log().end(), "startPage"), 3);
    EXPECT_EQ(printer.log().back(), "endDocument");
    // At least three, not exactly: the test allows a page to set its window more than once.
    ASSERT_GE(pageOrigins.size(), 3u);
    EXPECT_EQ(pageOrigins.front(), "1584,0"); // page 3: 2 × (816 - 24)
    EXPECT_NE(std::find(pageOrigins.begin(), pageOrigins.end(), "792,0"), pageOrigins.end());
}

// A poster of a wide row: each page draws the lines that reach it, not every line of the chart, so
// the lines over all pages stay near those of the whole chart instead of growing with the pages.
TEST_F(PaginationTest, PosterPagesDrawOnlyTheLinesThatReachThem)
{
    for (int i = 0; i < 80; ++i)
        chart.add(2, "Wide", "Row", chart.doc.m_template->layouts().find("Normal"));
    chart.doc.m_tree->commitNew();
    chart.recalculate();
    const auto lineCount = [](const FixedMetricsSurface& surface) {
        return std::count_if(surface.log().begin(), surface.log().end(),
                             [](const std::string& line) { return line.rfind("lineTo ", 0) == 0; });
    };
    const auto job = begin(PrintStyle::Poster, chart.doc.m_chartRect);
    ASSERT_TRUE(job);
    // With eight pages or more, drawing all lines on each page would give about eight times the
    // count of the whole chart, far above the factor of 2 allowed at the end.
    ASSERT_GE(job->across, 8);
    FixedMetricsSurface whole(96, SurfaceKind::Printer);
    whole.setDeviceCaps(letter());
    whole.setRecording(true);
    const auto fit = begin(PrintStyle::FitToPage, chart.doc.m_chartRect);
    ASSERT_TRUE(fit);
    ASSERT_EQ(printPages(whole, *output, *fit, 1, 1, "x"), PrintOutcome::Done);

    FixedMetricsSurface pages(96, SurfaceKind::Printer);
    pages.setDeviceCaps(letter());
    pages.setRecording(true);
    // Begun again because the fit-to-page job has since changed the page flags and the output.
    const auto poster = begin(PrintStyle::Poster, chart.doc.m_chartRect);
    ASSERT_EQ(printPages(pages, *output, *poster, 1, poster->pageCount(), "x"), PrintOutcome::Done);
    // Lines crossing a page edge are drawn on both pages; the border frame on every page.
    EXPECT_LT(lineCount(pages), 2 * lineCount(whole));
}

TEST_F(PaginationTest, CancelAbortsTheDocument)
{
    const auto job = begin(PrintStyle::Poster, chart.doc.m_chartRect);
    ASSERT_TRUE(job);
    FixedMetricsSurface printer(96, SurfaceKind::Printer);
    printer.setDeviceCaps(letter());
    printer.setRecording(true);
    printer.setCancelled(true);
    EXPECT_EQ(printPages(printer, *output, *job, 1, 1, "x"), PrintOutcome::Cancelled);
    // The abort is the last thing logged, so no endDocument follows it.
    EXPECT_EQ(printer.log().back(), "abortDocument");
}

// Fit to page: a chart larger than the area shrinks uniformly into it; a smaller one keeps scale 1.
TEST_F(PaginationTest, FitToPageNeverEnlarges)
{
    const WRect a = area();
    struct Case {
        const char* name;
        WRect chart;
        // One factor serves both sides: a chart of 2w × h needs 1/2 for its width, so its height
        // becomes h / 2 although it would have fitted. Rounding may shift a side by one.
        WSize viewport;
    };
    const Case cases[] = {
        {"smaller", {0, 0, a.width() / 2, a.height() / 4}, {a.width() / 2, a.height() / 4}},
        {"twiceTheArea", {0, 0, a.width() * 2, a.height()}, {a.width(), a.height() / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto job = begin(PrintStyle::FitToPage, c.chart);
        ASSERT_TRUE(job);
        FixedMetricsSurface printer(96, SurfaceKind::Printer);
        printer.setDeviceCaps(letter());
        printPage(printer, *output, *job, 1);
        // The mapping still set on the surface after the page; no log is needed for this.
        const WMapping m = printer.mapping();
        EXPECT_NEAR(m.viewportExtent.cx, c.viewport.cx, 1);
        EXPECT_NEAR(m.viewportExtent.cy, c.viewport.cy, 1);
        EXPECT_GE(m.viewportOrigin.x, a.left);
        EXPECT_LE(m.viewportOrigin.x + m.viewportExtent.cx, a.right);
    }
}

TEST(PrintDocumentName, CutTo31Characters)
{
    // 9 + 3 + 9 = 21 characters stay whole; the second name would have 12 + 34 = 46 and is cut.
    EXPECT_EQ(printDocumentName("Orvanelle", "chart.ovc"), "Orvanelle - chart.ovc");
    EXPECT_EQ(printDocumentName("Orvanelle", "a very long chart title indeed.ovc").size(), 31u);
}

} // namespace
