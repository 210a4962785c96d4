// Printing from the editor under the offscreen platform: the company sample printed to a PDF
// through a scripted print dialog, page ranges, Print Setup kept for the run, the status dialog
// and its Cancel, the preview window stepping through its pages, and margins that leave no room.
#include "app_fixture.h"

#include "dialogs/dialog_placement.h"
#include "shell/cprintpreview.h"
#include "shell/cprintstatusdialog.h"
#include "shell/print_commands.h"

#include "editor/command_ids.h"
#include "editor/view_printing.h"
#include "model/strings.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"
#include "platform/qt_surface.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// Opens one chart through the real application start, so each test can run the print commands on
// it. Dialog answers are queued in m_prompts before the command that asks for them, because the
// command runs to its end before it returns.
class PrintingTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // A fatal failure inside SetUp keeps GoogleTest from running the test body, so the tests
        // can count on exactly one open document.
        ASSERT_FALSE(m_app->start({CommandLineAction::Kind::Open, {m_chart}}, StartOptions{false, false, 1}));
        ASSERT_EQ(m_app->documents().size(), 1u);
        // The first test reads isEnabled() on the print actions straight away, so their state has
        // to be brought up to date here.
        frame().updateCommands();
    }

    PrintCommands& printing() { return *m_app->printCommands(); }
    WTemplate& settings() { return *document().doc().m_template; }
    // Unpacks the page flags, changes the style alone and packs them again, so the other page
    // settings held in the same flags keep their values.
    void setStyle(PrintStyle style)
    {
        PageSetup setup = PageSetup::fromFlags(settings().m_pageFlags);
        setup.style = style;
        settings().m_pageFlags = setup.flags();
    }

    // A print dialog that sends the pages to a PDF file, with a page range when from > 0.
    std::function<bool(QPrinter&)> toPdf(const QString& path, int from = 0, int to = 0)
    {
        // Captured by value, since the function is queued in m_prompts and runs after toPdf has
        // returned. Returning true stands for OK in the dialog; false would cancel the job.
        return [path, from, to](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            // With the default from = 0 the whole document prints, and Qt reads setFromTo(0, 0)
            // the same way.
            printer.setPrintRange(from > 0 ? QPrinter::PageRange : QPrinter::AllPages);
            printer.setFromTo(from, to);
            return true;
        };
    }
    // Counts the pages with the qpdf command-line tool, which must be on the path. If it cannot
    // start, does not finish or rejects the file, the result is -1, which no expected count
    // equals, so the test fails instead of passing by accident.
    static int pdfPages(const QString& path)
    {
        QProcess qpdf;
        // The arguments go as a list without a shell, so a path with spaces, such as "poster-past
        // the end.pdf", needs no quoting.
        qpdf.start("qpdf", {"--show-npages", path});
        if (!qpdf.waitForFinished() || qpdf.exitCode() != 0)
            return -1;
        return qpdf.readAllStandardOutput().trimmed().toInt();
    }
};
} // namespace

TEST_F(PrintingTest, PrintsTheChosenPagesOfThePosterIntoAPdf)
{
    EXPECT_TRUE(frame().action(cmd::FILE_PRINT)->isEnabled());
    EXPECT_TRUE(frame().action(cmd::FILE_PRINT_PREVIEW)->isEnabled());
    EXPECT_TRUE(frame().action(cmd::FILE_PRINT_SETUP)->isEnabled());
    setStyle(PrintStyle::Poster);
    const std::int64_t pages = jobPages();
    // Three pages are the least for which the range 2-3 lies wholly inside the job.
    ASSERT_GE(pages, 3) << "the sample needs a poster of several A4 pages";

    struct Case {
        const char* name;
        int from, to;
        std::int64_t printed;
    };
    // A range running past the end stops at the last page: with 5 pages, 2-99 prints pages 2 to 5,
    // which is pages - 1 = 4.
    for (const Case c :
         {Case{"all", 0, 0, pages}, Case{"2-3", 2, 3, 2}, Case{"past the end", 2, 99, pages - 1}}) {
        SCOPED_TRACE(c.name);
        const QString pdf = m_dir.filePath(QString("poster-%1.pdf").arg(c.name));
        m_prompts->printDialogs.push_back(toPdf(pdf, c.from, c.to));
        ASSERT_TRUE(m_app->router().execute(cmd::FILE_PRINT));
        // The first and last page offered to the dialog. A last page of 0 lies before the first,
        // which marks the end as unknown; fit to page offers (1, 1) instead.
        EXPECT_EQ(m_prompts->printRanges.back(), std::make_pair(1, 0))
            << "a poster's pages are not known yet";
        EXPECT_EQ(pdfPages(pdf), c.printed);
    }
    EXPECT_TRUE(m_prompts->messages.empty());
    EXPECT_TRUE(frame().isEnabled());
    EXPECT_EQ(printing().statusDialog(), nullptr);
}

TEST_F(PrintingTest, FitToPageOffersOnePageAndPrintsOne)
{
    setStyle(PrintStyle::FitToPage);
    const QString pdf = m_dir.filePath("fitted.pdf");
    m_prompts->printDialogs.push_back(toPdf(pdf));
    // Called directly and not through the router, because the outcome is only to be had from
    // print() itself.
    EXPECT_EQ(printing().print(document()), PrintOutcome::Done);
    EXPECT_EQ(m_prompts->printRanges.back(), std::make_pair(1, 1));
    EXPECT_EQ(pdfPages(pdf), 1);
}

// print() does not return until the job is over, so the user's part is played by zero timers that
// fire when the job lets events run. The second timer is armed inside the first and so runs at a
// later turn, when page 1 is being drawn.
TEST_F(PrintingTest, StatusDialogShowsTheJobAndCancelStopsIt)
{
    setStyle(PrintStyle::Poster);
    const QString pdf = m_dir.filePath("cancelled.pdf");
    m_prompts->printDialogs.push_back(toPdf(pdf));
    // The first time the job lets events run (before its first page) the user reads the dialog;
    // the next time, after the first box of page 1 (the job lets events run at most every few
    // milliseconds), Cancel is pressed.
    struct Seen {
        // Starts as true so that the check for a disabled window fails if the timer never runs.
        bool frameEnabled = true;
        QString title, printer, port, page;
        QPoint place, centred;
    } seen;
    QTimer::singleShot(0, [&] {
        CPrintStatusDialog* status = printing().statusDialog();
        // This leaves only the lambda, not the test. Cancel is then never pressed and the outcome
        // check below fails as well.
        ASSERT_NE(status, nullptr);
        // The values are copied now because the dialog no longer exists once print() returns. The
        // page text stays empty until the second timer fills it in.
        seen = {frame().isEnabled(),
                status->windowTitle(),
                status->findChild<QLabel*>("printer")->text(),
                status->findChild<QLabel*>("port")->text(),
                {},
                status->pos(),
                CenteredDialogOrigin(status->screen()->geometry(), status->size())};
        QTimer::singleShot(0, [&, status] {
            seen.page = status->pageText();
            // The Cancel button is found by its object name, "2".
            status->findChild<QPushButton*>("2")->click();
        });
        // Holds up the job longer than its pause between event turns, so that the next chance
        // after the first box does let events run and page 1 is still unfinished when Cancel
        // comes.
        QThread::msleep(20);
    });
    // Cancelled means a job that had begun was stopped. A print dialog that is itself refused
    // gives std::nullopt, as the Print Setup test shows.
    EXPECT_EQ(printing().print(document()), PrintOutcome::Cancelled);
    EXPECT_FALSE(seen.frameEnabled) << "the main window is disabled while printing";
    EXPECT_EQ(seen.title, "Printing");
    EXPECT_EQ(seen.place, seen.centred) << "CenterDialogs is on by default";
    EXPECT_EQ(seen.printer, "PDF File");
    EXPECT_EQ(seen.port, pdf);
    EXPECT_EQ(seen.page, "Page 1") << "cancelled while the first page was drawn";
    EXPECT_TRUE(frame().isEnabled());
    EXPECT_EQ(printing().statusDialog(), nullptr);
    EXPECT_TRUE(m_prompts->messages.empty()) << "a cancelled job is not an error";
}

TEST_F(PrintingTest, PrintSetupIsKeptForTheRun)
{
    m_prompts->printSetups.push_back([](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    ASSERT_TRUE(m_app->router().execute(cmd::FILE_PRINT_SETUP));
    bool landscape = false;
    m_prompts->printDialogs.push_back([&](QPrinter& printer) {
        landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        return false; // cancelled: nothing prints
    });
    EXPECT_EQ(printing().print(document()), std::nullopt);
    EXPECT_TRUE(landscape) << "the print dialog starts from Print Setup's choice";
}

TEST(KeptInside, MovesAndShrinksAWindowOntoTheArea)
{
    // The area spans x 0 to 1024 and y 30 to 768. Its top is not 0, so a window kept at y = 0
    // would be caught.
    const QRect area(0, 30, 1024, 738);
    struct Case {
        QRect window;
        QRect expected;
    };
    // Second row: x becomes 1024 - 800 = 224 and y becomes 768 - 600 = 168, with the size
    // unchanged. A size is cut only when it exceeds the area, as 900 to 738 in the fourth row,
    // where x = 10 stays.
    const Case cases[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}}, // inside already
        {{300, 400, 800, 600}, {224, 168, 800, 600}}, // past the bottom right
        {{-50, 0, 800, 600}, {0, 30, 800, 600}},      // above and left of it
        {{10, 40, 800, 900}, {10, 30, 800, 738}},     // taller than the area
        {{0, 0, 2000, 2000}, {0, 30, 1024, 738}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeptInside(area, c.window), c.expected);
}

TEST_F(PrintingTest, PreviewStepsThroughThePagesAndRefusesDrops)
{
    setStyle(PrintStyle::Poster);
    const std::int64_t pages = jobPages();
    ASSERT_TRUE(m_app->router().execute(cmd::FILE_PRINT_PREVIEW));
    CPrintPreview* preview = printing().previewWindow();
    ASSERT_NE(preview, nullptr);
    // The frame geometry checked below includes the window's borders, which are settled only once
    // the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    const QRect available = frame().screen()->availableGeometry();
    EXPECT_TRUE(available.contains(preview->frameGeometry()))
        << "inside the screen's " << available.width() << " x " << available.height();
    EXPECT_EQ(preview->previewWidget()->pageCount(), pages);
    EXPECT_FALSE(frame().acceptsFileDrops());
    frame().updateCommands();
    EXPECT_FALSE(frame().action(cmd::FILE_PRINT_PREVIEW)->isEnabled()) << "one preview at a time";

    const QString count = QString::number(pages);
    struct Step {
        const char* button;
        QString description;
        bool canPrevious;
    };
    // The rows build on each other, so their order matters: from page 2 the pages button shows
    // 2-3, previous goes back to page 1, and pressing pages again stays there.
    const Step steps[] = {
        {nullptr, "Poster Page 1 of " + count, false},   {"next", "Poster Page 2 of " + count, true},
        {"pages", "Poster Pages 2-3 of " + count, true}, {"previous", "Poster Page 1 of " + count, false},
        {"pages", "Poster Page 1 of " + count, false},   {"zoomIn", "Poster Page 1 of " + count, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button ? step.button : "opened");
        if (step.button)
            preview->action(step.button)->trigger();
        EXPECT_EQ(preview->description(), step.description);
        EXPECT_EQ(preview->action("previous")->isEnabled(), step.canPrevious);
        EXPECT_EQ(preview->previewWidget()->currentPage(), preview->state().current());
    }
    EXPECT_TRUE(preview->action("zoomOut")->isEnabled());
    // With OV_PREVIEW_SHOT set to a file path, a picture of the preview is saved there for a
    // person to look at. It comes after the step checks because its own clicks change the zoom and
    // the page.
    if (const QByteArray shot = qgetenv("OV_PREVIEW_SHOT"); !shot.isEmpty()) {
        preview->action("zoomOut")->trigger();
        preview->action("pages")->trigger();
        preview->action("next")->trigger();
        QApplication::processEvents();
        preview->grab().save(QString::fromLocal8Bit(shot));
    }

    preview->action("close")->trigger();
    // Deferred deletes wait for an event loop, and the test body runs none, so they are sent by
    // hand before checking that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(printing().previewWindow(), nullptr);
    EXPECT_TRUE(frame().acceptsFileDrops());
}

TEST_F(PrintingTest, PrintFromThePreviewClosesItAndPrints)
{
    ASSERT_NE(printing().preview(document()), nullptr);
    const QString pdf = m_dir.filePath("from-preview.pdf");
    m_prompts->printDialogs.push_back(toPdf(pdf));
    printing().previewWindow()->action("print")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(printing().previewWindow(), nullptr);
    // The style is the sample's own here, so just a non-empty PDF is required; the -1 for a
    // missing file fails too.
    EXPECT_GT(pdfPages(pdf), 0);
}

TEST_F(PrintingTest, MarginsThatLeaveNoRoomAreReported)
{
    WLayout* layout = settings().border().layout();
    ASSERT_NE(layout, nullptr);
    // Sets the four page margins, which sit next to each other from M_PAGE_LEFT. Two opposite
    // margins of 6 inches take 12, more than even the long side of A4 (about 11.7), so no room is
    // left in either orientation.
    for (std::size_t margin = M_PAGE_LEFT; margin < M_PAGE_LEFT + 4; ++margin)
        layout->m_measures[margin] = WMeasurement(6 * WMeasurement::PER_INCH);

    EXPECT_EQ(printing().preview(document()), nullptr);
    EXPECT_TRUE(frame().acceptsFileDrops());
    m_prompts->printDialogs.push_back(toPdf(m_dir.filePath("none.pdf")));
    EXPECT_EQ(printing().print(document()), std::nullopt);
    // print() returns the same std::nullopt for a cancelled dialog, so the messages are what prove
    // the reason: one from the preview and one from the print, and nothing else.
    EXPECT_EQ(m_prompts->messages, (std::vector<std::string>{MSG_NO_PAGE_ROOM, MSG_NO_PAGE_ROOM}));
    EXPECT_TRUE(frame().isEnabled());
}
