/*
 * Carries one print job through PrintInfo: preparePrinting sets the page range for the dialog,
 * beginPrinting computes the job and the real page count, printPages draws from that job, and
 * endPrinting drops it. beginPrinting must succeed before printPages, which fails without a job.
 */
#include "editor/view_printing.h"

#include "editor/chart_document.h"

#include "model/preferences.h"
#include "model/wtemplate.h"
#include "platform/qt_surface.h"
#include "render/chart_output.h"

namespace {
// Dereferences the chart index, so callers must first know it exists: beginPrinting checks it, and
// printPages relies on the job which that check allowed.
ChartOutput outputOf(ChartDocument& document, const PrintInfo& info)
{
    return ChartOutput{document.doc(), *document.chartIndex(), document.screenContext(),
                       info.title,     info.pathName,          info.now};
}
} // namespace

void preparePrinting(const ChartDocument& document, PrintInfo& info)
{
    info.job.reset();
    info.minPage = 1;
    const WTemplate* settings = document.doc().m_template.get();
    const bool fit = settings && PageSetup::fromFlags(settings->m_pageFlags).style == PrintStyle::FitToPage;
    info.maxPage = fit ? 1 : 0;
}

bool beginPrinting(ChartDocument& document, Surface& device, PrintInfo& info)
{
    // Cleared before the checks, so an early failure cannot leave an earlier job behind.
    info.job.reset();
    if (!document.chartIndex() || !document.doc().m_template)
        return false;
    // The border texts are measured as a recalculation measures them, so they fit the page exactly
    // as the chart's own texts fit their boxes.
    QtSurface measuring(document.lpi());
    ChartOutput output = outputOf(document, info);
    const Preferences& prefs = document.preferences();
    // The argument types select the overload that computes the job, not this function again.
    info.job = ::beginPrinting(output, device.deviceCaps(), measuring,
                               PrintPreferences{info.preview, prefs.printerBadClip, prefs.printerBadPreview});
    if (!info.job)
        return false;
    info.maxPage = info.job->pageCount();
    return true;
}

PrintOutcome printPages(ChartDocument& document, Surface& device, const PrintInfo& info, std::int64_t from,
                        std::int64_t to, std::string_view documentName,
                        const std::function<void(std::int64_t page)>& onPage)
{
    if (!info.job)
        return PrintOutcome::Failed;
    ChartOutput output = outputOf(document, info);
    return ::printPages(device, output, *info.job, from, to, documentName, onPage);
}

void endPrinting(PrintInfo& info)
{
    info.job.reset();
}
