#pragma once
#include "render/pagination.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ChartDocument;
class Surface;

// One print job or print preview of a chart view, from before the print dialog to its last page.
struct PrintInfo {
    bool preview = false;
    std::string title;    // the document title (an untitled chart's file name text)
    std::string pathName; // empty while untitled
    std::time_t now = 0;  // the moment the border's date stamp shows
    // The pages the print dialog offers. maxPage 0: not known before the printer's page is
    // (posters need as many pages as that page size takes).
    std::int64_t minPage = 1;
    std::int64_t maxPage = 0;
    std::optional<PrintJob> job; // from beginPrinting until endPrinting
};

// Before the print dialog: a chart fitted to the page prints one page, so the dialog offers 1..1.
void preparePrinting(const ChartDocument& document, PrintInfo& info);

// Computes the job for the device: the border's automatic texts refreshed with the names and the
// moment in `info`, the border fitted to the page, the poster grid grown until the chart fits.
// Sets maxPage to the page count. False, with no job, when the page margins leave no room
// (MSG_NO_PAGE_ROOM) or the document has no chart.
bool beginPrinting(ChartDocument& document, Surface& device, PrintInfo& info);

// The page loop of the begun job: pages from..to (backwards when to < from), each drawn in one
// band, the document named `documentName`; onPage learns each page before it is drawn.
PrintOutcome printPages(ChartDocument& document, Surface& device, const PrintInfo& info, std::int64_t from,
                        std::int64_t to, std::string_view documentName,
                        const std::function<void(std::int64_t page)>& onPage = {});

// After the last page (or a cancelled job): the job is forgotten.
void endPrinting(PrintInfo& info);
