/*
 * Draws the chart with its border as one picture, whole or band by band, and writes it as a
 * metafile. fitPicture lays out the border in the document's template and returns the picture
 * rectangle; the drawing functions take that rectangle as their window and use the border as it
 * was last laid out, so fitting has to come first and nothing else may refit the border in
 * between. writeMetafile runs this chain on a WmfSurface and hands the finished bytes to
 * replaceFile.
 */
#include "render/picture.h"

#include "render/border.h"
#include "render/box_painter.h"
#include "render/chart_index.h"
#include "render/chart_renderer.h"
#include "render/wmf_surface.h"

#include "persist/archive_file.h"

#include "model/corvanelledoc.h"
#include "model/strings.h"
#include "model/wtemplate.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <span>

WRect fitPicture(ChartOutput& output, Surface& measurer)
{
    WDiagElement& border = output.document.m_template->border();
    // The texts decide how far the border reaches, so they are refreshed before it is measured.
    refreshBorderTexts(border, output.title, output.pathName, output.now);
    const SizingContext sizing{&measurer, output.context.lpi, output.context.prefs};
    return sizeAround(border, output.document.m_chartRect, sizing);
}

namespace {

// Maps P onto the viewport of the given extent placed at `origin` and draws the border and the
// part of the chart that meets `area` (logical units).
void drawPictureArea(Surface& target, ChartOutput& output, const WRect& picture, WSize viewportExtent,
                     WPoint origin, const WRect& area)
{
    WMapping mapping;
    mapping.mode = MapMode::Anisotropic;
    mapping.windowExtent = {picture.width(), picture.height()};
    mapping.windowOrigin = picture.topLeft();
    mapping.viewportOrigin = origin;
    mapping.viewportExtent = viewportExtent;
    target.setMapping(mapping);
    // A copy, so that setting the mode below overrides a print mode for this drawing and leaves
    // the output's context alone.
    RenderContext context = output.context;
    context.mode = DrawMode::Normal;
    BoxPainter painter(target, context);
    drawBorder(painter, output.document.m_template->border());
    if (!area.isEmpty())
        drawChart(painter, output.index, ChartDrawOptions{true, true}, area);
}

} // namespace

void drawPicture(Surface& target, ChartOutput& output, const WRect& picture, WSize viewportExtent)
{
    drawPictureArea(target, output, picture, viewportExtent, {}, output.document.m_chartRect);
}

void drawPictureBand(Surface& target, ChartOutput& output, const WRect& picture, WSize viewportExtent,
                     const WRect& band)
{
    WMapping mapping;
    mapping.mode = MapMode::Anisotropic;
    mapping.windowExtent = {picture.width(), picture.height()};
    mapping.windowOrigin = picture.topLeft();
    mapping.viewportExtent = viewportExtent;
    // The band in logical units, widened by an inch: a box's border or shadow may reach that far
    // beyond the rectangles the index knows it by.
    const WRect logical = mapping.effective(1, 1).toLogical(band);
    const int reach = output.context.lpi;
    const WRect& chart = output.document.m_chartRect;
    // A band too far from the chart leaves a side without positive length, the case in which
    // drawPictureArea draws the border alone.
    const WRect area{std::max(logical.left - reach, chart.left), std::max(logical.top - reach, chart.top),
                     std::min(logical.right + reach, chart.right),
                     std::min(logical.bottom + reach, chart.bottom)};
    // The negative origin moves the band's corner to the target's (0, 0): for a band from row 600
    // on, picture row 600 lands in row 0.
    drawPictureArea(target, output, picture, viewportExtent, {-band.left, -band.top}, area);
}

WRect recordPicture(ChartOutput& output, WmfSurface& recording, Surface& measurer)
{
    recording.attachMeasurer(&measurer);
    const WRect picture = fitPicture(output, measurer);
    drawPicture(recording, output, picture, {1, 1});
    // The caller keeps the recording, which must not hold on to a measurer that may go first.
    recording.attachMeasurer(nullptr);
    return picture;
}

WSize pictureExtent(ChartOutput& output, WmfSurface& recording, Surface& measurer)
{
    return himetricSize(recordPicture(output, recording, measurer), output.context.lpi);
}

WSize himetricSize(const WRect& p, int unitsPerInch)
{
    const std::int64_t lpi = std::max(1, unitsPerInch);
    std::int64_t cx = std::int64_t(p.width()) * 2540 / lpi;
    std::int64_t cy = std::int64_t(p.height()) * 2540 / lpi;
    if (cx > 32767 || cy > 32767) {
        // At least one side is above 32767, so k is 3 or more. At 96 units per inch, 960 x 4800
        // gives 25400 x 127000, k = max(2, 12) = 12 and a result of 2116 x 10583.
        const std::int64_t k = std::max(cx / 10000, cy / 10000);
        cx /= k;
        cy /= k;
    }
    return {int(cx), int(cy)};
}

std::string pictureFailureMessage(const PictureFailure& failure, const std::string& path)
{
    switch (failure.kind) {
    case PictureFailure::Kind::TooLarge:
        return formatMessage(MSG_PICTURE_TOO_LARGE, path);
    case PictureFailure::Kind::File:
        return chartFileMessage(failure.file, FileAccess::Write, path);
    case PictureFailure::Kind::NotDrawn:
        return formatMessage(MSG_PICTURE_NOT_DRAWN, path);
    case PictureFailure::Kind::Writer:
        return formatMessage(MSG_PICTURE_WRITER_FAILED, path) + failure.reason;
    }
    return formatMessage(MSG_PICTURE_NOT_DRAWN, path);
}

PictureWrite replaceFile(const std::string& path, const void* data, std::size_t size)
{
    const auto refused = [](ChartFileError error) {
        return PictureWrite{PictureFailure{PictureFailure::Kind::File, error, {}}};
    };
    FileError error{};
    std::unique_ptr<ReplacingFileSink> sink = ReplacingFileSink::create(path, error);
    if (!sink)
        return refused(fromFileError(error));
    // commit runs only after a full write; on failure the sink goes away uncommitted and the old
    // file stays.
    if (!sink->write(std::span(static_cast<const std::uint8_t*>(data), size)) || !sink->commit())
        return refused(ChartFileError::FileSystem);
    return {};
}

PictureWrite writeMetafile(ChartOutput& output, const std::string& path, Surface& measurer)
{
    const PictureWrite tooLarge{PictureFailure{PictureFailure::Kind::TooLarge, {}, {}}};
    try {
        WmfSurface recording(output.context.lpi);
        const WRect picture = recordPicture(output, recording, measurer);
        // The file is complete in memory before replaceFile opens the path, so a picture that is
        // too large or runs out of memory here leaves the target alone.
        const std::optional<std::vector<std::uint8_t>> file = recording.placeableFile(picture);
        if (!file)
            return tooLarge;
        return replaceFile(path, file->data(), file->size());
    } catch (const std::bad_alloc&) {
        return tooLarge; // a picture too large to hold in memory
    }
}
