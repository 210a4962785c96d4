#pragma once
#include "render/pagination.h"

#include <cstdint>
#include <functional>
#include <string>

// The decisions of printing and print preview, apart from the widgets that show them.

// The pages a print dialog's choice prints, in printing order.
struct PageSpan {
    std::int64_t from = 1;
    std::int64_t to = 1;
    friend bool operator==(const PageSpan&, const PageSpan&) = default;
};
// fromPage, toPage: the dialog's range (0 for both: all pages); lastPageFirst: the dialog's reverse
// order, which runs the span backwards. Pages beyond pageCount are clamped to it.
PageSpan PagesToPrint(std::int64_t fromPage, std::int64_t toPage, bool lastPageFirst, std::int64_t pageCount);

// The preview's page description for the pages first..last of pageCount shown (last == first for
// one page), in the words of the print style.
std::string PreviewDescription(PrintStyle style, std::int64_t first, std::int64_t last,
                               std::int64_t pageCount);

// The texts of the "Printing" status dialog.
struct PrintStatusTexts {
    std::string title;   // the chart title
    std::string printer; // the printer's name; for a file without printer, the file's kind
    std::string port;    // where the pages go: the output file, else empty

    static PrintStatusTexts of(const std::string& title, const std::string& printerName,
                               const std::string& outputFile);
    static std::string page(std::int64_t page); // "Page %u"
};

// The cancel check a print job asks after every box. It lets the event loop run so the Cancel
// button can be pressed, but at most once per interval, since a chart has thousands of boxes; once
// cancelled it answers at once without pumping.
class AbortCheck {
public:
    using Clock = std::function<std::int64_t()>; // milliseconds, monotonic
    AbortCheck(std::function<void()> pump, std::function<bool()> cancelled, Clock clock, int intervalMs = 10);

    bool operator()();
    int pumps() const { return m_pumps; }

private:
    std::function<void()> m_pump;
    std::function<bool()> m_cancelled;
    Clock m_clock;
    int m_interval;
    std::optional<std::int64_t> m_lastPump;
    int m_pumps = 0;
};

// Which pages the preview shows, how far it is zoomed and what its buttons may do. One page at a
// time, or two side by side laid out like an opened book: page 1 alone, then 2 and 3, 4 and 5. A
// chart fitted to the page always shows one page. Zoom step 0 fits the pages into the window; each
// step in enlarges by ZOOM_FACTOR.
class PreviewState {
public:
    static constexpr int MAX_ZOOM = 3;
    static constexpr double ZOOM_FACTOR = 2.0;

    PreviewState(std::int64_t pageCount, bool onePageOnly);

    std::int64_t pageCount() const { return m_count; }
    bool twoPages() const { return m_two; }
    std::int64_t first() const;
    std::int64_t last() const;

    // A page the preview scrolled to; clamped to the pages there are.
    void setCurrent(std::int64_t page);
    std::int64_t current() const { return m_current; }
    bool canNext() const { return last() < m_count; }
    bool canPrevious() const { return first() > 1; }
    bool canToggleTwoPages() const { return !m_onePageOnly && m_count > 1; }
    void next();
    void previous();
    void toggleTwoPages();

    int zoom() const { return m_zoom; }
    bool canZoomIn() const { return m_zoom < MAX_ZOOM; }
    bool canZoomOut() const { return m_zoom > 0; }
    void zoomIn();
    void zoomOut();

private:
    std::int64_t m_count;
    bool m_onePageOnly;
    bool m_two = false;
    std::int64_t m_current = 1;
    int m_zoom = 0;
};
