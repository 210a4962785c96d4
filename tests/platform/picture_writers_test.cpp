#include "tests/render/showcase_chart.h"

#include "platform/picture_writers.h"
#include "platform/qt_surface.h"

#include "render/picture.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

class PictureWritersTest : public ::testing::Test {
protected:
    PictureWritersTest()
    {
        folder =
            fs::temp_directory_path() /
            ("ov-pictures-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    ~PictureWritersTest() override { fs::remove_all(folder); }

    // The output of a shell command, or nullopt when it failed.
    static std::optional<std::string> run(const std::string& command)
    {
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
        if (!pipe)
            return std::nullopt;
        std::string out;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe.get()))
            out += buffer;
        return pclose(pipe.release()) == 0 ? std::optional(out) : std::nullopt;
    }

    // The pages a job on an A4 portrait printer computes, the same device printToPdf uses.
    std::int64_t expectedPages(PrintStyle style)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((folder / "probe.pdf").string()));
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&printer);
        QtSurface surface(painter, SurfaceKind::Printer, SHOWCASE_LPI);
        chart.doc.m_template->m_pageFlags = std::uint8_t(style);
        ChartOutput output = chart.output();
        const auto job = beginPrinting(output, surface.deviceCaps(), chart.measurer, {});
        printer.abort();
        return job ? job->pageCount() : -1;
    }

    ShowcaseChart chart;
    fs::path folder;
};

TEST_F(PictureWritersTest, PngHasThePictureSizeAtTheChosenResolution)
{
    ChartOutput output = chart.output();
    const WRect p = fitPicture(output, chart.measurer);
    for (int dpi : {96, 48}) {
        SCOPED_TRACE(dpi);
        const fs::path png = folder / "chart.png";
        ASSERT_TRUE(writePicturePng(output, png.string(), dpi, chart.measurer));
        const QImage image(QString::fromStdString(png.string()));
        EXPECT_EQ(image.width(), (p.width() * dpi + 48) / 96 + 1);
        EXPECT_EQ(image.height(), (p.height() * dpi + 48) / 96 + 1);
    }
    const PictureWrite refused =
        writePicturePng(output, (folder / "missing/chart.png").string(), 96, chart.measurer);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->kind, PictureFailure::Kind::File);
    EXPECT_EQ(refused.failure->file, ChartFileError::NotFound);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// Printed PDFs pass qpdf's check and hold one page per page of the job.
TEST_F(PictureWritersTest, PrintedPdfHasThePagesOfTheJob)
{
    if (!run("command -v qpdf"))
        GTEST_SKIP() << "qpdf is not installed; the PDF check was not run";
    // Wide enough for several poster pages on A4.
    for (WLayout* l : {chart.director, chart.leafHead, chart.ellipseHead, chart.encloser})
        l->m_measures[M_SUB_HGAP] = WMeasurement(2540 * 3);
    chart.recalculate();
    for (PrintStyle style : {PrintStyle::Poster, PrintStyle::OverlappedPoster, PrintStyle::FitToPage}) {
        SCOPED_TRACE(int(style));
        const std::int64_t pages = expectedPages(style);
        ASSERT_GE(pages, 1);
        if (style == PrintStyle::Poster) {
            EXPECT_GT(pages, 1);
        }
        const fs::path pdf = folder / "pages.pdf";
        PrintRequest request;
        request.style = style;
        ChartOutput output = chart.output();
        ASSERT_EQ(printToPdf(output, pdf.string(), request, chart.measurer, {}), PrintFileResult::Done);
        EXPECT_TRUE(run("qpdf --check '" + pdf.string() + "'"));
        const auto count = run("qpdf --show-npages '" + pdf.string() + "'");
        ASSERT_TRUE(count);
        EXPECT_EQ(std::stoll(*count), pages);
    }
}

TEST_F(PictureWritersTest, MarginsLeavingNoRoomWriteNothing)
{
    WLayout* border = chart.doc.m_template->borderLayout();
    for (std::size_t m = M_PAGE_LEFT; m <= M_PAGE_BOTTOM; ++m)
        border->m_measures[m] = WMeasurement(2540 * 6);
    ChartOutput output = chart.output();
    const fs::path pdf = folder / "pages.pdf";
    EXPECT_EQ(printToPdf(output, pdf.string(), {}, chart.measurer, {}), PrintFileResult::NoRoom);
    EXPECT_FALSE(fs::exists(pdf));
}

} // namespace
