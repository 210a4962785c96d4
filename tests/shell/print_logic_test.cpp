// The decisions behind printing and the preview: the pages a dialog choice prints, the page
// descriptions, the status texts, when the cancel check lets events run, and which pages the
// preview shows and what its buttons may do.
#include "shell/print_logic.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PrintLogic, PagesToPrintFollowTheDialogsRangeAndOrder)
{
    struct Case {
        const char* name;
        std::int64_t from, to;
        bool lastFirst;
        std::int64_t count;
        PageSpan span;
    };
    // Pages count from 1, and 0 to 0 stands for all of them. Both ends are limited to the page
    // count: of 6 pages, 4 to 99 gives 4 to 6, and 8 to 9 gives page 6 alone. Printing last first
    // swaps the ends of the span, so 1 to 3 becomes {3, 1}.
    const Case cases[] = {
        {"all pages", 0, 0, false, 6, {1, 6}},
        {"all pages, last first", 0, 0, true, 6, {6, 1}},
        {"a range", 2, 4, false, 6, {2, 4}},
        {"1 to 3 reversed prints 3, 2, 1", 1, 3, true, 6, {3, 1}},
        {"a range past the last page", 4, 99, false, 6, {4, 6}},
        {"a range that starts past the end", 8, 9, false, 6, {6, 6}},
        {"one page fitted", 0, 0, false, 1, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PagesToPrint(c.from, c.to, c.lastFirst, c.count), c.span);
    }
}

TEST(PrintLogic, PreviewDescriptionsNameTheStyleAndPages)
{
    struct Case {
        PrintStyle style;
        std::int64_t first, last, count;
        const char* text;
    };
    // Equal first and last pages give the singular "Page", different ones "Pages" with a range.
    // The fitted style names no numbers.
    const Case cases[] = {
        {PrintStyle::Poster, 1, 1, 6, "Poster Page 1 of 6"},
        {PrintStyle::Poster, 2, 3, 6, "Poster Pages 2-3 of 6"},
        {PrintStyle::OverlappedPoster, 4, 4, 9, "Overlapped Poster Page 4 of 9"},
        {PrintStyle::OverlappedPoster, 4, 5, 9, "Overlapped Poster Pages 4-5 of 9"},
        {PrintStyle::FitToPage, 1, 1, 1, "Fitted To Page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PreviewDescription(c.style, c.first, c.last, c.count), c.text);
    }
}

TEST(PrintLogic, StatusTextsShowThePrinterOrTheFile)
{
    const PrintStatusTexts printer = PrintStatusTexts::of("company.ovc", "Office", "");
    EXPECT_EQ(printer.title, "company.ovc");
    EXPECT_EQ(printer.printer, "Office");
    EXPECT_EQ(printer.port, "");
    // With a file path given, the texts name a PDF file as the printer and show the path in place
    // of the port.
    const PrintStatusTexts file = PrintStatusTexts::of("Chart1", "", "/tmp/chart.pdf");
    EXPECT_EQ(file.printer, "PDF File");
    EXPECT_EQ(file.port, "/tmp/chart.pdf");
    EXPECT_EQ(PrintStatusTexts::page(12), "Page 12");
}

TEST(PrintLogic, AbortCheckPumpsAtMostOncePerIntervalAndStopsOnceCancelled)
{
    std::int64_t now = 0;
    bool cancelled = false;
    std::vector<std::int64_t> pumpedAt;
    // Takes the event pump, the cancel test, the clock and the interval in that order. The clock
    // reads `now`, so the test sets the time and needs no waiting.
    AbortCheck check([&] { pumpedAt.push_back(now); }, [&] { return cancelled; }, [&] { return now; }, 10);
    // The interval of 10 counts from the last pump: 3 and 9 come too soon after 0, 10 is due, 15
    // is just 5 later, and 31 is due again.
    for (const std::int64_t t : {0, 3, 9, 10, 15, 31}) {
        now = t;
        EXPECT_FALSE(check());
    }
    EXPECT_EQ(pumpedAt, (std::vector<std::int64_t>{0, 10, 31})) << "the first check always pumps";

    // A press of Cancel arrives while events run: that very check answers true.
    now = 50;
    AbortCheck pressing([&] { cancelled = true; }, [&] { return cancelled; }, [&] { return now; }, 10);
    EXPECT_TRUE(pressing());
    // 50 after the first pump another one would be due, so it is the cancelled state and not the
    // interval that holds it back.
    now = 100;
    EXPECT_TRUE(pressing());
    EXPECT_EQ(pressing.pumps(), 1) << "nothing more runs once the job is cancelled";
}

TEST(PrintLogic, PreviewStateStepsThroughOneOrTwoPages)
{
    // Starts on page 1 with a single page shown; the two steps below lead to page 3.
    PreviewState state(5, false);
    EXPECT_FALSE(state.canPrevious());
    EXPECT_TRUE(state.canNext());
    state.next();
    state.next();
    EXPECT_EQ(state.first(), 3);

    // Two pages lie like an opened book: 1 alone, then 2-3 and 4-5.
    state.toggleTwoPages();
    ASSERT_TRUE(state.twoPages());
    struct Shown {
        std::int64_t first, last;
    };
    // Begins with the pair on show after the switch: page 3 was current, so the view moves to the
    // pair that holds it, 2-3.
    std::vector<Shown> walk{{state.first(), state.last()}};
    // Ends by itself at 4-5, because the last page shown is then the last of the 5.
    while (state.canNext()) {
        state.next();
        walk.push_back({state.first(), state.last()});
    }
    ASSERT_EQ(walk.size(), 2u);
    EXPECT_EQ(walk[0].first, 2);
    EXPECT_EQ(walk[0].last, 3);
    EXPECT_EQ(walk[1].first, 4);
    EXPECT_EQ(walk[1].last, 5);
    // Steps back from 4-5 to 2-3 and then to page 1, which stands alone, so first and last are
    // equal.
    state.previous();
    state.previous();
    EXPECT_EQ(state.first(), 1);
    EXPECT_EQ(state.last(), 1);
    EXPECT_FALSE(state.canPrevious());

    state.setCurrent(99);
    EXPECT_EQ(state.current(), 5) << "a scrolled-to page is clamped";
}

TEST(PrintLogic, PreviewStateLimitsTwoPagesAndZoom)
{
    struct Case {
        std::int64_t count;
        bool onePageOnly;
        bool canTwo;
    };
    // Two pages need more than one page to show. In the first two cases the toggle must do
    // nothing, even though it is called without asking canToggleTwoPages() first.
    for (const Case c : {Case{1, true, false}, Case{1, false, false}, Case{4, false, true}}) {
        SCOPED_TRACE(c.count);
        PreviewState state(c.count, c.onePageOnly);
        EXPECT_EQ(state.canToggleTwoPages(), c.canTwo);
        state.toggleTwoPages();
        EXPECT_EQ(state.twoPages(), c.canTwo);
    }
    PreviewState state(1, true);
    EXPECT_FALSE(state.canZoomOut());
    // Two calls more than the limit, to show that zoomIn() stops at MAX_ZOOM and does not count
    // on.
    for (int i = 0; i < PreviewState::MAX_ZOOM + 2; ++i)
        state.zoomIn();
    EXPECT_EQ(state.zoom(), PreviewState::MAX_ZOOM);
    EXPECT_FALSE(state.canZoomIn());
    // One step down from the limit is enough to allow zooming in again.
    state.zoomOut();
    EXPECT_TRUE(state.canZoomIn());
}
