#pragma once
#include "render/chart_output.h"
#include "surface/surface.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Printing a chart: as a poster over as many pages as it needs, as a poster whose pages overlap by
// a quarter inch, or fitted to one page. Every page carries the border, which frames the printable
// area inside the page margins and, on posters, is stretched over the whole assembled poster.
// Plain functions over a Surface, so print preview, real printers and PDF output share them.

enum class PrintStyle : std::uint8_t { Poster = 0, FitToPage = 1, OverlappedPoster = 2 };
// Horizontal: Center, Left, Right; vertical: Center, Top, Bottom (the Page Setup codes 0, 1, 2).
enum class ChartAlign : std::uint8_t { Center = 0, Start = 1, End = 2 };

// The page settings byte of the chart settings: bits 0-1 style, 2-3 horizontal, 4-5 vertical
// alignment. Codes 3 read as Poster and Center.
struct PageSetup {
    PrintStyle style = PrintStyle::Poster;
    ChartAlign horizontal = ChartAlign::Center;
    ChartAlign vertical = ChartAlign::Center;

    static PageSetup fromFlags(std::uint8_t flags);
    std::uint8_t flags() const;
};

// Everything a print job or preview computes before its first page.
struct PrintJob {
    PageSetup setup;
    int pixelsX = 0, pixelsY = 0; // printable area in device pixels
    int pageW = 0, pageH = 0;     // the same in logical units
    WRect chartArea;              // room for the chart on the (first) page, grown over the poster
    int overlap = 0;              // LPI / 4 for the overlapped poster, else 0
    int across = 1, down = 1;     // poster grid; 1 × 1 to fit
    WPoint offset;                // the chart's position within the chart area (posters)
    DrawMode mode = DrawMode::Normal;
    bool previewText = false; // preview text output leaves the current position alone

    std::int64_t pageCount() const { return std::int64_t(across) * down; }
};

struct PrintPreferences {
    bool preview = false;           // computing for print preview, not for the printer
    bool printerBadClip = false;    // PrinterBadClip: draw mode 3 when printing
    bool printerBadPreview = false; // PrinterBadPreview
};

// Computes the job for a device: refreshes and fits the border to the page (measuring on
// `measurer`), places it inside the page margins and the printable area, and grows the poster grid
// until the chart fits. nullopt when the page or its margins leave no positive room: a page side,
// a page side less the overlap, or a side of the chart area is not above 0 (MSG_NO_PAGE_ROOM).
std::optional<PrintJob> beginPrinting(ChartOutput& output, const DeviceCaps& caps, Surface& measurer,
                                      const PrintPreferences& preferences);

// Draws page `page` (from 1) of the job on surface: the border in poster coordinates, then the
// part of the chart the page shows (posters) or the whole chart reduced to fit, never enlarged, and
// aligned in the chart area (fit to page). False when the user cancelled while it was drawn.
bool printPage(Surface& surface, ChartOutput& output, const PrintJob& job, std::int64_t page);

enum class PrintOutcome { Done, Cancelled, Failed };

// The page loop of a job: pages from `from` to `to`, each clamped to 1..pageCount, backwards when
// to < from; one band per page. The document is ended only when every page was drawn; a device
// failure or a cancellation aborts it. onPage, when given, learns each page number once its sheet
// is open and before it is drawn (the printing status shows it).
PrintOutcome printPages(Surface& surface, ChartOutput& output, const PrintJob& job, std::int64_t from,
                        std::int64_t to, std::string_view documentName,
                        const std::function<void(std::int64_t page)>& onPage = {});

// The name the print system shows: application title, " - ", chart title, cut to 31 characters.
std::string printDocumentName(std::string_view application, std::string_view title);
