/*
 * Writes a chart as PNG, SVG or PDF and prints its pages to a PDF file. The single-picture
 * functions work on a rectangle in logical units, given by the caller or found by fitPicture, turn
 * it into device pixels and draw it through a QtSurface on a Qt painter. Large PNG files are drawn
 * in bands, while SVG and PDF are streamed to a sink; in both cases the target is replaced only by
 * a final commit, so an early return leaves it as it was. Printing goes through a temporary file
 * and changes the document's page flags for the duration of the job.
 */
#include "platform/picture_writers.h"

#include "platform/png_stream.h"
#include "platform/qt_surface.h"

#include "render/picture.h"

#include "persist/archive_file.h"
#include "persist/chart_file.h"

#include "model/corvanelledoc.h"
#include "model/wtemplate.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

PictureWrite failed(PictureFailure::Kind kind, std::string reason = {})
{
    return {PictureFailure{kind, ChartFileError::FileSystem, std::move(reason)}};
}

PictureWrite replaceWith(const std::string& path, const QByteArray& bytes)
{
    // No bytes means nothing was drawn, and an existing target must not be replaced by an empty
    // file.
    if (bytes.isEmpty())
        return failed(PictureFailure::Kind::NotDrawn);
    return replaceFile(path, bytes.constData(), std::size_t(bytes.size()));
}

// Device pixels of `units` logical units at `dpi`, at least 1.
std::int64_t pixels(int units, int dpi, int lpi)
{
    // Adding half the divisor rounds to the nearest pixel: 100 units at 300 dpi and 96 units per
    // inch give (30000 + 48) / 96 = 313. The product is formed in 64 bits because it can exceed an
    // int.
    return std::max<std::int64_t>(1, (std::int64_t(units) * dpi + lpi / 2) / lpi);
}

// The outline of a shape is drawn on its right and bottom coordinates, so a frame that ends at the
// picture's edge needs one more device pixel (or unit) beyond it to show.
constexpr int EDGE = 1;

PixelSize pixelSizeOf(const WRect& picture, PngScale scale)
{
    // The edge is added after scaling, so it is one device pixel at any scale.
    return {pixels(picture.width(), scale.pixels, scale.units) + EDGE,
            pixels(picture.height(), scale.pixels, scale.units) + EDGE};
}

// Draws the fitted picture on a painter, P mapped onto size device pixels.
bool paintPicture(QPaintDevice& device, ChartOutput& output, const WRect& picture, QSize size,
                  SurfaceKind kind)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    {
        // The surface draws through the painter, so its block closes before the painter is ended.
        // The result of end() counts as part of the drawing's success.
        QtSurface surface(painter, kind, output.context.lpi);
        drawPicture(surface, output, picture, {size.width(), size.height()});
    }
    return painter.end();
}

// A write-only device over a file that replaces its target only once committed, so that Qt's SVG
// and PDF writers stream a large picture to disk under the same rules as every other file (the
// temporary beside the target, links followed, nothing left behind on failure).
class SinkDevice final : public QIODevice {
public:
    // Opened here so that a writer can use it at once. The sink is only referenced and has to
    // outlive the device.
    explicit SinkDevice(ByteSink& sink) : m_sink(sink) { open(QIODevice::WriteOnly); }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // A failure sticks: once a write is refused no later data reaches the sink, and failed()
        // still reports it even if the Qt writer ignored the error.
        if (m_failed ||
            !m_sink.write(std::span(reinterpret_cast<const std::uint8_t*>(data), std::size_t(size)))) {
            m_failed = true;
            return -1;
        }
        return size;
    }

private:
    ByteSink& m_sink;
    bool m_failed = false;
};

// Draws the fitted picture through a Qt writer made on the device, into a replacing file.
template <typename Draw>
PictureWrite streamPicture(const std::string& path, Draw&& draw)
{
    FileError error{};
    const std::unique_ptr<ReplacingFileSink> sink = ReplacingFileSink::create(path, error);
    // Nothing has been drawn at this point, so the error from creating the file is passed on as it
    // is.
    if (!sink)
        return {PictureFailure{PictureFailure::Kind::File, fromFileError(error), {}}};
    bool drawn = false;
    bool deviceFailed = false;
    {
        // The device and the writer made inside `draw` are gone when this block ends, so
        // everything they had to write has reached the sink before the commit.
        SinkDevice device(*sink);
        drawn = draw(device);
        deviceFailed = device.failed();
    }
    // A failed write can also make the drawing fail, so NotDrawn is reported only when the device
    // was fine; otherwise the failure belongs to the file.
    if (!drawn && !deviceFailed)
        return failed(PictureFailure::Kind::NotDrawn);
    if (deviceFailed || !sink->commit())
        return {PictureFailure{PictureFailure::Kind::File, ChartFileError::FileSystem, {}}};
    return {};
}

QPageSize pageSizeOf(Paper paper)
{
    switch (paper) {
    case Paper::A4:
        return QPageSize(QPageSize::A4);
    case Paper::A3:
        return QPageSize(QPageSize::A3);
    case Paper::Letter:
        return QPageSize(QPageSize::Letter);
    case Paper::Legal:
        return QPageSize(QPageSize::Legal);
    }
    // Reached only by a value outside the four cases, which is treated as A4.
    return QPageSize(QPageSize::A4);
}

} // namespace

QByteArray encodePicturePng(ChartOutput& output, const WRect& picture, int dpi, PictureFailure* failure)
{
    auto fail = [failure](PictureFailure::Kind kind, std::string reason = {}) {
        if (failure)
            *failure = PictureFailure{kind, ChartFileError::FileSystem, std::move(reason)};
        return QByteArray();
    };
    const int lpi = output.context.lpi;
    // This is the area the picture is mapped onto. The image is made one pixel larger each way, so
    // the scale stays exact and the outline on the right and bottom edge still shows.
    const QSize size(int(pixels(picture.width(), dpi, lpi)), int(pixels(picture.height(), dpi, lpi)));
    QImage image(size + QSize(EDGE, EDGE), QImage::Format_RGB32);
    if (image.isNull())
        return fail(PictureFailure::Kind::TooLarge); // too large to hold
    image.fill(Qt::white);
    // The image stores its resolution per metre, and an inch is 0.0254 m: 96 dpi becomes 3780.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    if (!paintPicture(image, output, picture, size, SurfaceKind::Window))
        return fail(PictureFailure::Kind::NotDrawn);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(image))
        return fail(PictureFailure::Kind::Writer, writer.errorString().toStdString());
    return bytes;
}

QByteArray encodePictureSvg(ChartOutput& output, const WRect& picture, PictureFailure* failure)
{
    const int lpi = output.context.lpi;
    // An empty picture still gets one unit, so with the edge the smallest canvas is 2 by 2.
    const QSize size(std::max(1, picture.width()), std::max(1, picture.height()));
    const QSize canvas = size + QSize(EDGE, EDGE);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // With the resolution equal to the logical units per inch and a view box as large as the
    // canvas, one SVG user unit is one logical unit.
    svg.setResolution(lpi);
    svg.setSize(canvas);
    svg.setViewBox(QRect(QPoint(0, 0), canvas));
    svg.setTitle(QString::fromStdString(output.title));
    // The painter has been ended when this returns, and the generator writes its drawing out at
    // that point, so `bytes` is complete only afterwards.
    if (!paintPicture(svg, output, picture, size, SurfaceKind::Metafile)) {
        if (failure)
            *failure = PictureFailure{PictureFailure::Kind::NotDrawn, ChartFileError::FileSystem, {}};
        return {};
    }
    return bytes;
}

// Uses the same fit and rounding as writePicturePng, so the size announced here is the size of the
// file written later with the same arguments.
PixelSize pngPixelSize(ChartOutput& output, PngScale scale, Surface& measurer)
{
    return pixelSizeOf(fitPicture(output, measurer), scale);
}

PictureWrite writePicturePng(ChartOutput& output, const std::string& path, PngScale scale, Surface& measurer,
                             int bandRows)
{
    const WRect picture = fitPicture(output, measurer);
    const PixelSize size = pixelSizeOf(picture, scale);
    // Tested on the 64-bit sizes, before width and height are narrowed to int below.
    if (size.pixels() > MAX_PNG_PIXELS)
        return failed(PictureFailure::Kind::TooLarge);
    const int width = int(size.width), height = int(size.height);
    constexpr std::int64_t BAND_BYTES = 16 << 20;
    // Without a given band height, a band takes as many rows as fit into 16 MiB at four bytes a
    // pixel: a width of 4000 gives 16777216 / 16000 = 1048 rows. The clamp leaves at least one row
    // for a very wide picture and no more than the picture has.
    const int rows = bandRows > 0
                         ? std::min(bandRows, height)
                         : int(std::clamp<std::int64_t>(BAND_BYTES / (4 * std::int64_t(width)), 1, height));
    QImage strip(width, rows, QImage::Format_RGB32);
    if (strip.isNull())
        return failed(PictureFailure::Kind::TooLarge);
    FileError error{};
    const std::unique_ptr<ReplacingFileSink> sink = ReplacingFileSink::create(path, error);
    if (!sink)
        return {PictureFailure{PictureFailure::Kind::File, fromFileError(error), {}}};
    // Scaling one inch of logical units gives the resolution: 96 units per inch at 3 pixels for
    // each unit is 288 dpi.
    const int dpi = int(pixels(output.context.lpi, scale.pixels, scale.units));
    PngStream png(*sink, width, height, dpi);
    // The extent is that of the whole picture without its edge and is the same for every band, so
    // the scale does not change from one to the next; the band's rectangle alone selects the rows.
    const WSize extent{width - EDGE, height - EDGE};
    std::vector<const std::uint8_t*> lines(std::size_t(rows), nullptr);
    // The last band may be shorter: 2500 rows in bands of 1048 are drawn as 1048, 1048 and 404.
    for (int top = 0; top < height; top += rows) {
        const int count = std::min(rows, height - top);
        // The strip is reused, so without this the previous band would show through wherever the
        // new one draws nothing.
        strip.fill(Qt::white);
        QPainter painter;
        if (!painter.begin(&strip))
            return failed(PictureFailure::Kind::NotDrawn);
        {
            QtSurface surface(painter, SurfaceKind::Window, output.context.lpi);
            drawPictureBand(surface, output, picture, extent, {0, top, width, top + count});
        }
        // The painter must be finished with the strip before its lines are handed to the PNG
        // stream.
        if (!painter.end())
            return failed(PictureFailure::Kind::NotDrawn);
        for (int y = 0; y < count; ++y)
            lines[std::size_t(y)] = strip.constScanLine(y);
        // Only `count` rows are passed on; in a short last band the strip's remaining rows are not
        // part of the picture.
        if (!png.writeRows(lines.data(), count))
            return failed(PictureFailure::Kind::Writer, "the PNG writer failed");
    }
    // Ending the stream comes before the commit, so that whatever it still has to write belongs to
    // the file that replaces the target.
    if (!png.finish())
        return failed(PictureFailure::Kind::Writer, "the PNG writer failed");
    if (!sink->commit())
        return {PictureFailure{PictureFailure::Kind::File, ChartFileError::FileSystem, {}}};
    return {};
}

PictureWrite writePictureSvg(ChartOutput& output, const std::string& path, Surface& measurer, int percent)
{
    const WRect picture = fitPicture(output, measurer);
    const int lpi = output.context.lpi;
    // These stay in logical units whatever the percentage is; only the shown size of the canvas is
    // scaled, so the drawing itself is the same at 50 and at 200 percent.
    const QSize size(std::max(1, picture.width()), std::max(1, picture.height()));
    const QSize canvas = size + QSize(EDGE, EDGE);
    // Streamed to the file rather than held: the generator keeps the drawing until the end, and the
    // SVG of a large chart runs to a hundred megabytes and more.
    return streamPicture(path, [&](QIODevice& device) {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setResolution(lpi);
        // The size says how large the picture shows; the view box keeps one user unit per logical unit.
        svg.setSize(
            QSize(int(pixels(canvas.width(), percent, 100)), int(pixels(canvas.height(), percent, 100))));
        svg.setViewBox(QRect(QPoint(0, 0), canvas));
        svg.setTitle(QString::fromStdString(output.title));
        return paintPicture(svg, output, picture, size, SurfaceKind::Metafile);
    });
}

PictureWrite writePicturePdf(ChartOutput& output, const std::string& path, Surface& measurer, int percent)
{
    const WRect picture = fitPicture(output, measurer);
    const int lpi = output.context.lpi;
    return streamPicture(path, [&](QIODevice& device) {
        QPdfWriter pdf(&device);
        const int dpi = 1200;
        pdf.setResolution(dpi);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        const int w = std::max(1, picture.width()), h = std::max(1, picture.height());
        // At 96 units per inch and 200 percent a unit is 200 / 9600 = 1/48 inch, so 480 units take
        // 10 inches.
        const double inchesPerUnit = percent / (100.0 * lpi);
        // The page is just the picture plus its edge. ExactMatch keeps Qt from replacing the size
        // by a standard paper size close to it.
        pdf.setPageSize(QPageSize(QSizeF((w + EDGE) * inchesPerUnit, (h + EDGE) * inchesPerUnit),
                                  QPageSize::Inch, QString(), QPageSize::ExactMatch));
        pdf.setTitle(QString::fromStdString(output.title));
        // The percentage enters through the resolution, in step with the page size: at 200 percent
        // and 96 units per inch, 480 units become 480 * 2400 / 96 = 12000 pixels, which is 10
        // inches at 1200 dpi. The edge is left out here, since it only enlarges the page.
        const QSize size(int(pixels(w, dpi * percent / 100, lpi)), int(pixels(h, dpi * percent / 100, lpi)));
        return paintPicture(pdf, output, picture, size, SurfaceKind::Metafile);
    });
}

PrintFileResult printToPdf(ChartOutput& output, const std::string& path, const PrintRequest& request,
                           Surface& measurer, const PrintPreferences& preferences)
{
    // QPrinter writes a file of its own: into a temporary folder, and only a complete one replaces
    // the target.
    QTemporaryDir folder;
    if (!folder.isValid())
        return PrintFileResult::Failed;
    const QString temporary = folder.filePath("pages.pdf");

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(temporary);
    printer.setPageSize(pageSizeOf(request.paper));
    printer.setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Drawing coordinates then start at the corner of the printable area and not at that of the
    // paper.
    printer.setFullPage(false);

    // The style asked for is put into the document's own template, because the printing functions
    // get their settings through `output`. The change is meant for this job alone, so every way
    // out below this point restores the saved flags first.
    WTemplate& settings = *output.document.m_template;
    const std::uint8_t savedFlags = settings.m_pageFlags;
    if (request.style) {
        PageSetup setup = PageSetup::fromFlags(savedFlags);
        setup.style = *request.style;
        settings.m_pageFlags = setup.flags();
    }
    const std::string name = printDocumentName("Orvanelle", output.title);
    printer.setDocName(QString::fromStdString(name));

    QPainter painter;
    if (!painter.begin(&printer)) {
        settings.m_pageFlags = savedFlags;
        return PrintFileResult::Failed;
    }
    PrintFileResult result = PrintFileResult::Done;
    {
        // The job is laid out from the capabilities of the surface it will be drawn on, so the
        // painter has to be active already. The block ends the surface before the painter is ended
        // or the print aborted.
        QtSurface surface(painter, SurfaceKind::Printer, output.context.lpi);
        const std::optional<PrintJob> job =
            beginPrinting(output, surface.deviceCaps(), measurer, preferences);
        // No job means there is no room for the picture on the page; this is kept apart from a
        // failure while printing.
        if (!job)
            result = PrintFileResult::NoRoom;
        else if (printPages(surface, output, *job, 1, job->pageCount(), name) != PrintOutcome::Done)
            result = PrintFileResult::Failed;
    }
    // Done before the result is examined, so that success and failure both pass through it.
    settings.m_pageFlags = savedFlags;
    // What was written so far lies in the temporary folder and is removed with it; the target has
    // not been touched.
    if (result != PrintFileResult::Done) {
        printer.abort();
        painter.end();
        return result;
    }
    // Ending the painter completes the PDF, so the file can be read back only after this.
    if (!painter.end())
        return PrintFileResult::Failed;
    QFile file(temporary);
    if (!file.open(QIODevice::ReadOnly))
        return PrintFileResult::Failed;
    // An empty file is refused by replaceWith, so it too ends as Failed and leaves the target
    // alone.
    return replaceWith(path, file.readAll()) ? PrintFileResult::Done : PrintFileResult::Failed;
}
