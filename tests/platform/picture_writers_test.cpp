#include "tests/render/showcase_chart.h"

#include "platform/picture_writers.h"
#include "platform/qt_surface.h"

#include "render/picture.h"

#include "persist/chart_file.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// An outside tool a check needs: without it the test skips on a developer machine and fails under
// CI=true, where scripts/setup-deps.sh installs it.
#define REQUIRE_TOOL(tool)                                                                                   \
    do {                                                                                                     \
        if (!run(std::string("command -v ") + (tool))) {                                                     \
            if (qgetenv("CI") == "true")                                                                     \
                FAIL() << (tool) << " is not installed";                                                     \
            GTEST_SKIP() << (tool) << " is not installed; the check was not run";                            \
        }                                                                                                    \
    } while (false)

class PictureWritersTest : public ::testing::Test {
protected:
    // A folder of this run's own: two runs of the suite at once (two checkouts) must not share files.
    PictureWritersTest()
    {
        folder = fs::temp_directory_path() /
                 ("ov-pictures-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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

// The sample of 15,000 boxes, recalculated with fixed metrics at 96 units per inch.
struct LargeSample {
    LargeSample()
    {
        ChartFileRead read = readChartFile(std::string(OV_SOURCE_DIR) + "/examples/large.ovc", {});
        EXPECT_FALSE(read.error);
        doc.m_template = std::move(read.contents.settings);
        doc.m_tree = std::move(read.contents.tree);
        RecalcOptions options;
        options.lpi = SHOWCASE_LPI;
        Recalculate(doc, measurer, options);
        index = std::make_unique<ChartIndex>(*doc.m_tree);
    }
    ~LargeSample() { doc.deleteContents(); }
    ChartOutput output()
    {
        RenderContext context;
        context.lpi = SHOWCASE_LPI;
        return ChartOutput{doc, *index, context, "large.ovc", {}, 0};
    }
    COrvanelleDoc doc;
    FixedMetricsSurface measurer{SHOWCASE_LPI};
    std::unique_ptr<ChartIndex> index;
};

TEST_F(PictureWritersTest, PngHasThePictureSizeAtTheChosenResolution)
{
    ChartOutput output = chart.output();
    const WRect p = fitPicture(output, chart.measurer);
    for (int dpi : {96, 48}) {
        SCOPED_TRACE(dpi);
        const fs::path png = folder / "chart.png";
        ASSERT_TRUE(writePicturePng(output, png.string(), PngScale::dpi(dpi, 96), chart.measurer));
        const QImage image(QString::fromStdString(png.string()));
        EXPECT_EQ(image.width(), (p.width() * dpi + 48) / 96 + 1);
        EXPECT_EQ(image.height(), (p.height() * dpi + 48) / 96 + 1);
    }
    const PictureWrite refused = writePicturePng(output, (folder / "missing/chart.png").string(),
                                                 PngScale::percent(100), chart.measurer);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->kind, PictureFailure::Kind::File);
    EXPECT_EQ(refused.failure->file, ChartFileError::NotFound);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// Bands of a few rows, each drawn with only what reaches it, add up to the picture drawn whole. A
// curve rasterised at another offset may move a pixel here and there; a box or line that a band
// left out would differ along a whole run of a row.
TEST_F(PictureWritersTest, PngBandsAddUpToThePictureDrawnWhole)
{
    ChartOutput output = chart.output();
    const WRect p = fitPicture(output, chart.measurer);
    QImage whole(p.width() + 1, p.height() + 1, QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        QtSurface surface(painter, SurfaceKind::Window, SHOWCASE_LPI);
        drawPicture(surface, output, p, {p.width(), p.height()});
    }
    for (const int rows : {0, 1, 7, 64}) {
        SCOPED_TRACE(rows);
        const fs::path png = folder / "bands.png";
        ASSERT_TRUE(writePicturePng(output, png.string(), PngScale::percent(100), chart.measurer, rows));
        const QImage read(QString::fromStdString(png.string()));
        ASSERT_EQ(read.size(), whole.size());
        EXPECT_EQ(read.dotsPerMeterX(), 3780); // 96 dpi
        const QImage banded = read.convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        int worstRow = 0;
        for (int y = 0; y < whole.height(); ++y) {
            int inRow = 0;
            for (int x = 0; x < whole.width(); ++x)
                inRow += banded.pixel(x, y) != whole.pixel(x, y);
            differing += inRow;
            worstRow = std::max(worstRow, inRow);
        }
        EXPECT_LE(worstRow, 2);
        EXPECT_LE(differing, 40);
    }
}

TEST_F(PictureWritersTest, PngPastThePixelLimitIsRefusedWithoutWriting)
{
    ChartOutput output = chart.output();
    const fs::path png = folder / "huge.png";
    // Doubled until the picture passes the limit.
    int percent = 100;
    while (pngPixelSize(output, PngScale::percent(percent), chart.measurer).pixels() <= MAX_PNG_PIXELS)
        percent *= 2;
    const PictureWrite refused =
        writePicturePng(output, png.string(), PngScale::percent(percent), chart.measurer);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->kind, PictureFailure::Kind::TooLarge);
    EXPECT_FALSE(fs::exists(png));
}

// Printed PDFs pass qpdf's check and hold one page per page of the job.
TEST_F(PictureWritersTest, PrintedPdfHasThePagesOfTheJob)
{
    REQUIRE_TOOL("qpdf");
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

// A picture far larger than one image could hold: every kind is written and opens in outside readers.
TEST_F(PictureWritersTest, LargeSampleGivesEveryPictureKind)
{
    REQUIRE_TOOL("qpdf");
    REQUIRE_TOOL("rsvg-convert");
    LargeSample large;
    ChartOutput output = large.output();
    const PixelSize full = pngPixelSize(output, PngScale::percent(100), large.measurer);
    EXPECT_GT(full.pixels() * 4, std::int64_t(1) << 29); // more than 512 MiB as one image

    const fs::path png = folder / "large.png";
    ASSERT_TRUE(writePicturePng(output, png.string(), PngScale::percent(10), large.measurer));
    const QImage read(QString::fromStdString(png.string()));
    EXPECT_EQ(read.width(), (full.width - 1 + 5) / 10 + 1);

    const fs::path svg = folder / "large.svg";
    ASSERT_TRUE(writePictureSvg(output, svg.string(), large.measurer, 10));
    const auto rendered =
        run("rsvg-convert '" + svg.string() + "' -o '" + (folder / "svg.png").string() + "'");
    ASSERT_TRUE(rendered);
    // The SVG's size rounds the edge unit with the rest, the PNG adds a whole pixel for it.
    EXPECT_NEAR(QImage(QString::fromStdString((folder / "svg.png").string())).width(), read.width(), 1);

    const fs::path pdf = folder / "large.pdf";
    ASSERT_TRUE(writePicturePdf(output, pdf.string(), large.measurer, 10));
    EXPECT_TRUE(run("qpdf --check '" + pdf.string() + "'"));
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
