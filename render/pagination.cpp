/*
 * Works out how a chart is spread over printed pages and draws those pages on a Surface.
 * beginPrinting fits the template's border to the paper and derives the chart area, page grid and
 * offset from it; printPages then runs the page loop over the resulting PrintJob and has printPage
 * draw each sheet. The border's rectangles are not part of the job: they stay in the document's
 * template, where printPage reads them, so another fit of the same border before the last page,
 * such as fitPicture's, changes the printed frame.
 */
#include "render/pagination.h"

#include "render/border.h"
#include "render/box_painter.h"
#include "render/chart_renderer.h"

#include "positioning/box_sizing.h"
#include "positioning/connect_style.h"
#include "positioning/shadow.h"

#include "model/corvanelledoc.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"

#include <algorithm>

namespace {

ChartAlign alignOf(unsigned code)
{
    return code == 1 ? ChartAlign::Start : code == 2 ? ChartAlign::End : ChartAlign::Center;
}

// The offset that places the chart's [lo, hi) within the area's [areaLo, areaHi), carried over
// exactly (truncating).
int alignOffset(ChartAlign align, int lo, int hi, int areaLo, int areaHi)
{
    switch (align) {
    case ChartAlign::Start:
        return lo - areaLo;
    case ChartAlign::End:
        return hi - areaHi;
    case ChartAlign::Center:
        break;
    }
    // Chart [0, 100) in area [20, 220): (20 + 100 - 220 - 0) / 2 + 0 - 20 = -70. As this is added
    // to the window origin, chart 0 lands at 70, with 50 units free on both sides.
    return (areaLo + hi - areaHi - lo) / 2 + lo - areaLo;
}

// Where a viewport of `extent` pixels starts within the area's device span.
int alignOrigin(ChartAlign align, int areaLo, int areaHi, int extent)
{
    switch (align) {
    case ChartAlign::Start:
        return areaLo;
    case ChartAlign::End:
        return areaHi - extent;
    case ChartAlign::Center:
        break;
    }
    return (areaHi - extent - areaLo) / 2 + areaLo;
}

// The pages a side needs: one, plus as many further pages of `step` as the chart's excess takes.
int pagesFor(int chart, int area, int step)
{
    if (chart <= area)
        return 1;
    // The first page gives area, each further one a whole step, because beginPrinting grows the
    // area by step per page. Chart 2500, area 900 and step 1000 give 1 + 2599 / 1000 = 3 pages
    // with room for 2900. step must be above 0.
    return 1 + int((std::int64_t(chart) - area + step - 1) / step);
}

WMapping pageMapping(const PrintJob& job, WPoint origin)
{
    WMapping m;
    m.mode = MapMode::Isotropic;
    m.windowOrigin = origin;
    m.windowExtent = {job.pageW, job.pageH};
    m.viewportExtent = {job.pixelsX, job.pixelsY};
    return m;
}

RenderContext jobContext(const ChartOutput& output, const PrintJob& job)
{
    RenderContext context = output.context;
    context.mode = job.mode;
    return context;
}

} // namespace

PageSetup PageSetup::fromFlags(std::uint8_t flags)
{
    // Bits 6 and 7 are dropped and a code 3 turns into 0, so flags() need not return the byte that
    // was read: 0x27 gives Poster, Start, End, which flags() packs as 0x24.
    const unsigned style = flags & 0x03;
    return {style == 1   ? PrintStyle::FitToPage
            : style == 2 ? PrintStyle::OverlappedPoster
                         : PrintStyle::Poster,
            alignOf((flags >> 2) & 0x03), alignOf((flags >> 4) & 0x03)};
}

std::uint8_t PageSetup::flags() const
{
    return std::uint8_t(unsigned(style) | (unsigned(horizontal) << 2) | (unsigned(vertical) << 4));
}

std::optional<PrintJob> beginPrinting(ChartOutput& output, const DeviceCaps& caps, Surface& measurer,
                                      const PrintPreferences& preferences)
{
    const int lpi = output.context.lpi;
    PrintJob job;
    job.setup = PageSetup::fromFlags(output.document.m_template->m_pageFlags);
    job.pixelsX = caps.width;
    job.pixelsY = caps.height;
    // 4800 pixels at 600 per inch and 96 units per inch make 768 units; the product is taken in 64
    // bits.
    job.pageW = int(std::int64_t(caps.width) * lpi / std::max(1, caps.pixelsPerInchX));
    job.pageH = int(std::int64_t(caps.height) * lpi / std::max(1, caps.pixelsPerInchY));
    const bool poster = job.setup.style != PrintStyle::FitToPage;
    job.overlap = job.setup.style == PrintStyle::OverlappedPoster ? lpi / 4 : 0;
    // Leaves before the border is touched, and guarantees pagesFor a positive step further down.
    if (job.pageW <= 0 || job.pageH <= 0 || job.pageW - job.overlap <= 0 || job.pageH - job.overlap <= 0)
        return std::nullopt;

    // The border fitted to nothing tells how far its outside texts and shadow reach beyond its body.
    WDiagElement& border = output.document.m_template->border();
    refreshBorderTexts(border, output.title, output.pathName, output.now);
    const SizingContext sizing{&measurer, lpi, output.context.prefs};
    const WRect extent = sizeAround(border, WRect{}, sizing);
    // sizeAround leaves the fitted body in the border and returns the whole extent; the four
    // differences are kept because the body is replaced below.
    const WRect outset{border.m_bodyRect.left - extent.left, border.m_bodyRect.top - extent.top,
                       extent.right - border.m_bodyRect.right, extent.bottom - border.m_bodyRect.bottom};

    const WMapping mapping = pageMapping(job, {}).effective(caps.pixelsPerInchX, caps.pixelsPerInchY);
    // The printable area starts at device (0, 0), so the sheet's own corner lies at minus the
    // offset and paper can have negative coordinates.
    const WRect paper = mapping.toLogical(WRect{
        -caps.offsetX, -caps.offsetY, caps.physicalWidth - caps.offsetX, caps.physicalHeight - caps.offsetY});
    border.m_linkRect = paper;
    WRect body = paper;
    if (const WLayout* layout = border.layout()) {
        body.left += layoutMeasure(*layout, M_PAGE_LEFT, lpi);
        body.right -= layoutMeasure(*layout, M_PAGE_RIGHT, lpi);
        body.top += layoutMeasure(*layout, M_PAGE_TOP, lpi);
        body.bottom -= layoutMeasure(*layout, M_PAGE_BOTTOM, lpi);
    }
    // A margin too small for the outside texts and shadow gives way here, so that the body plus
    // its outset stays on the printable area. With an outset of 10 and a margin ending at 4, the
    // body starts at 10.
    body.left = std::max(body.left, outset.left);
    body.top = std::max(body.top, outset.top);
    body.right = std::min(body.right, job.pageW - outset.right);
    body.bottom = std::min(body.bottom, job.pageH - outset.bottom);
    border.m_bodyRect = body;
    job.chartArea = textRect(border, lpi);
    if (job.chartArea.width() <= 0 || job.chartArea.height() <= 0)
        return std::nullopt;

    const WRect& chart = output.document.m_chartRect;
    if (poster) {
        job.down = pagesFor(chart.height(), job.chartArea.height(), job.pageH - job.overlap);
        job.across = pagesFor(chart.width(), job.chartArea.width(), job.pageW - job.overlap);
        // Pages after the first add their size less the overlap: 3 down, 1000 high with an overlap
        // of 24, grow by 2 * 976 = 1952. The three rectangles grow together, so alignment works on
        // the whole poster.
        const int growY = (job.down - 1) * (job.pageH - job.overlap);
        const int growX = (job.across - 1) * (job.pageW - job.overlap);
        for (WRect* r : {&job.chartArea, &border.m_bodyRect, &border.m_linkRect}) {
            r->bottom += growY;
            r->right += growX;
        }
    }
    // Has to follow the growth, since the union below takes in m_shadowRect, which must belong to
    // the final body.
    shadowRect(border, lpi);
    border.m_boxRect =
        unite(WRect{border.m_bodyRect.left - outset.left, border.m_bodyRect.top - outset.top,
                    border.m_bodyRect.right + outset.right, border.m_bodyRect.bottom + outset.bottom},
              border.m_shadowRect);
    job.offset = {
        alignOffset(job.setup.horizontal, chart.left, chart.right, job.chartArea.left, job.chartArea.right),
        alignOffset(job.setup.vertical, chart.top, chart.bottom, job.chartArea.top, job.chartArea.bottom)};

    // No plotter is ever reported, so modes 1 and 2 do not arise here.
    job.mode =
        !preferences.preview && preferences.printerBadClip ? DrawMode::PrinterBadClip : DrawMode::Normal;
    job.previewText = preferences.printerBadPreview;
    return job;
}

bool printPage(Surface& surface, ChartOutput& output, const PrintJob& job, std::int64_t page)
{
    BoxPainter painter(surface, jobContext(output, job));
    const WDiagElement& border = output.document.m_template->border();
    const WRect& chart = output.document.m_chartRect;
    const ChartDrawOptions options{true, true};
    if (job.setup.style != PrintStyle::FitToPage) {
        // Pages run along the rows: with 3 across, page 5 is column 1 of row 1, both counted from
        // 0.
        const std::int64_t column = (page - 1) % job.across, row = (page - 1) / job.across;
        surface.setMapping(pageMapping(
            job, {int(column * (job.pageW - job.overlap)), int(row * (job.pageH - job.overlap))}));
        drawBorder(painter, border);
        surface.offsetWindowOrigin(job.offset.x, job.offset.y);
        // The border was drawn in poster coordinates before the origin moved. Now the origin is
        // the sheet's corner in chart coordinates, and one page size from it bounds what the sheet
        // can show.
        const WPoint w = surface.requestedMapping().windowOrigin;
        return drawChart(painter, output.index, options, {w.x, w.y, w.x + job.pageW, w.y + job.pageH});
    }

    surface.setMapping(pageMapping(job, {}));
    drawBorder(painter, border);
    // Both conversions need the page mapping, which setMapping(m) below replaces.
    const WRect area = surface.logicalToDevice(job.chartArea);
    const WRect chartDevice = surface.logicalToDevice(chart);
    WMapping m;
    m.mode = MapMode::Isotropic;
    m.windowOrigin = chart.topLeft();
    m.windowExtent = {chart.width(), chart.height()};
    if (chart.width() > job.chartArea.width() || chart.height() > job.chartArea.height()) {
        // Isotropic: the chart shrinks uniformly until it fits.
        m.viewportExtent = {area.width(), area.height()};
        surface.setMapping(m);
        // Read back because the isotropic mapping may have shrunk one side. A 2000 x 1000 chart in
        // 1000 x 800 square pixels ends as 1000 x 500, and centring leaves 150 above and below;
        // with the full 800 it would stick to the top.
        m.viewportExtent = surface.mapping().viewportExtent;
    } else {
        m.viewportExtent = {chartDevice.width(), chartDevice.height()};
    }
    m.viewportOrigin = {alignOrigin(job.setup.horizontal, area.left, area.right, m.viewportExtent.cx),
                        alignOrigin(job.setup.vertical, area.top, area.bottom, m.viewportExtent.cy)};
    surface.setMapping(m);
    return drawChart(painter, output.index, options, chart);
}

PrintOutcome printPages(Surface& surface, ChartOutput& output, const PrintJob& job, std::int64_t from,
                        std::int64_t to, std::string_view documentName,
                        const std::function<void(std::int64_t page)>& onPage)
{
    const std::int64_t last = job.pageCount();
    from = std::clamp<std::int64_t>(from, 1, last);
    to = std::clamp<std::int64_t>(to, 1, last);
    const std::int64_t step = to < from ? -1 : 1;
    if (!surface.startDocument(documentName))
        return PrintOutcome::Failed;
    // The end is tested after a page is finished, which serves both directions and prints one page
    // when from equals to.
    for (std::int64_t page = from;; page += step) {
        if (!surface.startPage()) {
            surface.abortDocument();
            return PrintOutcome::Failed;
        }
        bool drawn = !surface.isCancelled();
        if (drawn) {
            if (onPage)
                onPage(page);
            drawn = printPage(surface, output, job, page);
        }
        if (!drawn) {
            surface.abortDocument();
            return PrintOutcome::Cancelled;
        }
        if (!surface.endPage()) {
            surface.abortDocument();
            return PrintOutcome::Failed;
        }
        if (page == to)
            break;
    }
    return surface.endDocument() ? PrintOutcome::Done : PrintOutcome::Failed;
}

std::string printDocumentName(std::string_view application, std::string_view title)
{
    std::string name(application);
    name += " - ";
    name += title;
    // The limit counts bytes: a 10-byte application title leaves 31 - 10 - 3 = 18 for the chart
    // title.
    return name.substr(0, 31);
}
