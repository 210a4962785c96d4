#include "platform/picture_writers.h"

#include "platform/qt_surface.h"

#include "render/picture.h"

#include "model/corvanelledoc.h"
#include "model/wtemplate.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

PictureWrite failed(PictureFailure::Kind kind, std::string reason = {})
{
    return {PictureFailure{kind, ChartFileError::FileSystem, std::move(reason)}};
}

PictureWrite replaceWith(const std::string& path, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return failed(PictureFailure::Kind::NotDrawn);
    return replaceFile(path, bytes.constData(), std::size_t(bytes.size()));
}

// Device pixels of `units` logical units at `dpi`, at least 1.
int pixels(int units, int dpi, int lpi)
{
    return int(std::max<long long>(1, ((long long)units * dpi + lpi / 2) / lpi));
}

// The outline of a shape is drawn on its right and bottom coordinates, so a frame that ends at the
// picture's edge needs one more device pixel (or unit) beyond it to show.
constexpr int EDGE = 1;

// Draws the fitted picture on a painter, P mapped onto size device pixels.
bool paintPicture(QPaintDevice& device, ChartOutput& output, const WRect& picture, QSize size,
                  SurfaceKind kind)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    {
        QtSurface surface(painter, kind, output.context.lpi);
        drawPicture(surface, output, picture, {size.width(), size.height()});
    }
    return painter.end();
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
    const QSize size(pixels(picture.width(), dpi, lpi), pixels(picture.height(), dpi, lpi));
    QImage image(size + QSize(EDGE, EDGE), QImage::Format_RGB32);
    if (image.isNull())
        return fail(PictureFailure::Kind::TooLarge); // too large to hold
    image.fill(Qt::white);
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
    const QSize size(std::max(1, picture.width()), std::max(1, picture.height()));
    const QSize canvas = size + QSize(EDGE, EDGE);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(lpi);
    svg.setSize(canvas);
    svg.setViewBox(QRect(QPoint(0, 0), canvas));
    svg.setTitle(QString::fromStdString(output.title));
    if (!paintPicture(svg, output, picture, size, SurfaceKind::Metafile)) {
        if (failure)
            *failure = PictureFailure{PictureFailure::Kind::NotDrawn, ChartFileError::FileSystem, {}};
        return {};
    }
    return bytes;
}

PictureWrite writePicturePng(ChartOutput& output, const std::string& path, int dpi, Surface& measurer)
{
    PictureFailure failure;
    const QByteArray bytes = encodePicturePng(output, fitPicture(output, measurer), dpi, &failure);
    return bytes.isEmpty() ? PictureWrite{failure} : replaceWith(path, bytes);
}

PictureWrite writePictureSvg(ChartOutput& output, const std::string& path, Surface& measurer)
{
    PictureFailure failure;
    const QByteArray bytes = encodePictureSvg(output, fitPicture(output, measurer), &failure);
    return bytes.isEmpty() ? PictureWrite{failure} : replaceWith(path, bytes);
}

PictureWrite writePicturePdf(ChartOutput& output, const std::string& path, Surface& measurer)
{
    const WRect picture = fitPicture(output, measurer);
    const int lpi = output.context.lpi;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    const int dpi = 1200;
    pdf.setResolution(dpi);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    const int w = std::max(1, picture.width()), h = std::max(1, picture.height());
    pdf.setPageSize(QPageSize(QSizeF((w + EDGE) / double(lpi), (h + EDGE) / double(lpi)), QPageSize::Inch,
                              QString(), QPageSize::ExactMatch));
    pdf.setTitle(QString::fromStdString(output.title));
    const QSize size(pixels(w, dpi, lpi), pixels(h, dpi, lpi));
    if (!paintPicture(pdf, output, picture, size, SurfaceKind::Metafile))
        return failed(PictureFailure::Kind::NotDrawn);
    return replaceWith(path, bytes);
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
    printer.setFullPage(false);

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
        QtSurface surface(painter, SurfaceKind::Printer, output.context.lpi);
        const std::optional<PrintJob> job =
            beginPrinting(output, surface.deviceCaps(), measurer, preferences);
        if (!job)
            result = PrintFileResult::NoRoom;
        else if (printPages(surface, output, *job, 1, job->pageCount(), name) != PrintOutcome::Done)
            result = PrintFileResult::Failed;
    }
    settings.m_pageFlags = savedFlags;
    if (result != PrintFileResult::Done) {
        printer.abort();
        painter.end();
        return result;
    }
    if (!painter.end())
        return PrintFileResult::Failed;
    QFile file(temporary);
    if (!file.open(QIODevice::ReadOnly))
        return PrintFileResult::Failed;
    return replaceWith(path, file.readAll()) ? PrintFileResult::Done : PrintFileResult::Failed;
}
