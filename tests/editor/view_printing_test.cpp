// The view's print operations on the company sample: the page range offered before the dialog, the
// job begun on a page-sized device with the border's automatic texts refreshed, and a page whose
// margins leave no room.
#include "editor/view_printing.h"

#include "editor/chart_document.h"

#include "model/preferences.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"
#include "persist/chart_file.h"
#include "platform/qt_surface.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
class ViewPrintingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // OV_SOURCE_DIR has to be a string literal, because it is joined to the path at compile
        // time. A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // document that was not loaded.
        ChartFileRead file = readChartFile(OV_SOURCE_DIR "/examples/company.ovc", ChartReadOptions{});
        ASSERT_FALSE(file.error);
        COrvanelleDoc& doc = m_document.doc();
        doc.m_tree = std::move(file.contents.tree);
        doc.m_template = std::move(file.contents.settings);
        // Must follow both moves, since the tree and the settings it works from have just been
        // replaced.
        m_document.recalculate();
    }

    WTemplate& settings() { return *m_document.doc().m_template; }
    WDiagElement& border() { return settings().border(); }

    // Begins a job on a Letter page at 96 pixels per inch, the page's whole sheet printable.
    bool begin(PrintInfo& info)
    {
        // 816 × 1056 pixels are 8.5 × 11 inches at 96 per inch. The image is declared before the
        // painter so that it outlives it. Image, painter and surface are gone once this returns,
        // so a test may read the job's page numbers afterwards but must not draw with it.
        QImage page(816, 1056, QImage::Format_RGB32);
        QPainter painter(&page);
        QtSurface surface(painter, SurfaceKind::Printer, 96);
        return beginPrinting(m_document, surface, info);
    }

    // Declared before m_document, which is constructed from it; members are initialised in order
    // of declaration.
    Preferences m_preferences;
    ChartDocument m_document{m_preferences, 96};
};
} // namespace

TEST_F(ViewPrintingTest, FitToPageOffersOnePageAndPostersAsManyAsThePrinterNeeds)
{
    struct Case {
        PrintStyle style;
        std::int64_t maxPage;
    };
    // A maximum of 0 means that the number of pages is not known yet: a poster's count depends on
    // the printer, which is chosen later. Fit to page is known to need 1.
    for (const Case c : {Case{PrintStyle::Poster, 0}, Case{PrintStyle::FitToPage, 1},
                         Case{PrintStyle::OverlappedPoster, 0}}) {
        SCOPED_TRACE(int(c.style));
        PageSetup setup;
        setup.style = c.style;
        settings().m_pageFlags = setup.flags();
        PrintInfo info;
        info.maxPage = 7; // left over from an earlier job
        preparePrinting(m_document, info);
        EXPECT_EQ(info.minPage, 1);
        EXPECT_EQ(info.maxPage, c.maxPage);
    }
}

TEST_F(ViewPrintingTest, BeginningRefreshesTheBorderTextsAndCountsThePages)
{
    struct Case {
        const char* title;
        const char* path;
        const char* fileText; // what the border's file name field shows
    };
    for (const Case c :
         {Case{"Chart1", "", "Chart1"}, Case{"company.ovc", "/charts/company.ovc", "/charts/company.ovc"}}) {
        SCOPED_TRACE(c.title);
        PrintInfo info;
        info.title = c.title;
        info.pathName = c.path;
        // A moment in mid-month stays in March 1994 in whatever time zone the test runs, which is
        // why only the first six digits, year and month, are compared below.
        info.now = 763'741'800; // 15 March 1994, 14:30 UTC
        preparePrinting(m_document, info);
        ASSERT_TRUE(begin(info));
        ASSERT_TRUE(info.job);
        EXPECT_EQ(info.maxPage, info.job->pageCount());
        EXPECT_GE(info.job->pageCount(), 1);
        EXPECT_EQ(border().m_autoTexts[1], c.title);
        EXPECT_EQ(border().m_autoTexts[2], c.fileText);
        EXPECT_EQ(border().m_autoTexts[0].substr(0, 6), "199403");
        // The first page across contributes its full 816 units and each further one 816 less the
        // overlap. With 2 pages across and an overlap of 48, for example, the width would be 816 +
        // 768 = 1584.
        EXPECT_EQ(border().m_linkRect.width(), 816 + (info.job->across - 1) * (816 - info.job->overlap))
            << "the paper in logical units at 96 per inch, stretched over the poster";
        endPrinting(info);
        EXPECT_FALSE(info.job);
    }
}

TEST_F(ViewPrintingTest, MarginsThatLeaveNoRoomBeginNoJob)
{
    WLayout* layout = border().layout();
    ASSERT_NE(layout, nullptr);
    // Five inches in each of two neighbouring margins make 10, more than the 8.5 inch width of the
    // sheet.
    layout->m_measures[M_PAGE_LEFT] = WMeasurement(5 * WMeasurement::PER_INCH);
    layout->m_measures[M_PAGE_LEFT + 1] = WMeasurement(5 * WMeasurement::PER_INCH);
    PrintInfo info;
    preparePrinting(m_document, info);
    EXPECT_FALSE(begin(info));
    EXPECT_FALSE(info.job);
    EXPECT_EQ(info.maxPage, 0) << "the page count stays unknown";
}
