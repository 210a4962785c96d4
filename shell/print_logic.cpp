/*
 * Turns a print dialog's range into an ordered page span, builds the texts shown for pages,
 * rations event pumping during a job and tracks the pages a preview shows. PreviewState stores one
 * current page; first() and last() derive the visible page or pair from it, and the navigation
 * methods move by those two values. Page counts below 1 are treated as 1 throughout.
 */
#include "shell/print_logic.h"

#include "model/strings.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

PageSpan PagesToPrint(std::int64_t fromPage, std::int64_t toPage, bool lastPageFirst, std::int64_t pageCount)
{
    const std::int64_t last = std::max<std::int64_t>(pageCount, 1);
    PageSpan span{1, last};
    // Either end may be missing: with 10 pages, 0 and 4 give 1..4, 7 and 0 give 7..10, and 12 to
    // 20 becomes 10..10.
    if (fromPage > 0 || toPage > 0) {
        span.from = std::clamp<std::int64_t>(fromPage > 0 ? fromPage : 1, 1, last);
        span.to = std::clamp<std::int64_t>(toPage > 0 ? toPage : last, 1, last);
    }
    if (lastPageFirst)
        std::swap(span.from, span.to);
    return span;
}

namespace {
// Line `index` of a string table text whose lines are separated by '\n'.
std::string LineOf(int id, int index)
{
    std::string_view text = LoadString(id);
    for (; index > 0; --index) {
        const std::size_t end = text.find('\n');
        // A text with too few lines yields its last line.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return std::string(text.substr(0, text.find('\n')));
}

// Formats one of the string table's own texts (never text from outside) with unsigned numbers.
template <typename... Args>
std::string Format(const std::string& format, Args... args)
{
    char buffer[256];
    // The casts match the %u placeholders, which a 64-bit argument would not; a result over 255
    // characters is cut.
    std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<unsigned>(args)...);
    return buffer;
}
} // namespace

std::string PreviewDescription(PrintStyle style, std::int64_t first, std::int64_t last,
                               std::int64_t pageCount)
{
    const int id = style == PrintStyle::FitToPage          ? str::PREVIEW_FIT
                   : style == PrintStyle::OverlappedPoster ? str::PREVIEW_OVERLAPPED
                                                           : str::PREVIEW_POSTER;
    // The text's second line takes three numbers and its first line two.
    if (last > first)
        return Format(LineOf(id, 1), first, last, pageCount);
    return Format(LineOf(id, 0), first, pageCount);
}

PrintStatusTexts PrintStatusTexts::of(const std::string& title, const std::string& printerName,
                                      const std::string& outputFile)
{
    PrintStatusTexts texts{title, printerName, outputFile};
    if (texts.printer.empty() && !outputFile.empty())
        texts.printer = LoadString(str::PRINT_TO_FILE);
    return texts;
}

std::string PrintStatusTexts::page(std::int64_t page)
{
    return Format(LoadString(str::PRINTING_PAGE), page);
}

AbortCheck::AbortCheck(std::function<void()> pump, std::function<bool()> cancelled, Clock clock,
                       int intervalMs)
    : m_pump(std::move(pump)), m_cancelled(std::move(cancelled)), m_clock(std::move(clock)),
      m_interval(intervalMs)
{
}

bool AbortCheck::operator()()
{
    if (m_cancelled())
        return true;
    const std::int64_t now = m_clock();
    // The first call pumps, as no time is stored yet. With interval 10 and a pump at 100, a call
    // at 105 skips it and one at 110 pumps.
    if (!m_lastPump || now - *m_lastPump >= m_interval) {
        // Stored before pumping, so a check made from inside the pump does not pump again within
        // the interval.
        m_lastPump = now;
        ++m_pumps;
        m_pump();
    }
    // Asked again because the pump may just have handled the Cancel button.
    return m_cancelled();
}

PreviewState::PreviewState(std::int64_t pageCount, bool onePageOnly)
    : m_count(std::max<std::int64_t>(pageCount, 1)), m_onePageOnly(onePageOnly)
{
}

std::int64_t PreviewState::first() const
{
    if (!m_two || m_current == 1)
        return m_current;
    // Pairs start on even pages: 5 gives 4.
    return m_current % 2 == 0 ? m_current : m_current - 1;
}

std::int64_t PreviewState::last() const
{
    if (!m_two || m_current == 1)
        return m_current;
    // With 4 pages, the pair starting at 4 has no page 5.
    return std::min(first() + 1, m_count);
}

void PreviewState::setCurrent(std::int64_t page)
{
    m_current = std::clamp<std::int64_t>(page, 1, m_count);
}

void PreviewState::next()
{
    if (canNext())
        m_current = last() + 1;
}

void PreviewState::previous()
{
    if (canPrevious())
        setCurrent(first() - 1);
    // From the pair 4 and 5 the step above lands on 3; this moves it to 2, the pair's left page.
    m_current = first();
}

void PreviewState::toggleTwoPages()
{
    if (canToggleTwoPages() || m_two)
        m_two = !m_two;
    // Switching to pairs moves 5 to 4; switching back keeps the current page.
    m_current = first();
}

void PreviewState::zoomIn()
{
    m_zoom = std::min(m_zoom + 1, MAX_ZOOM);
}

void PreviewState::zoomOut()
{
    m_zoom = std::max(m_zoom - 1, 0);
}
