#pragma once
#include "render/pagination.h"
#include "render/picture.h"

#include "model/geometry.h"

#include <QByteArray>

#include <cstdint>
#include <string>

class Surface;
struct ChartOutput;

// The chart picture (border fitted around the whole chart) and its printed pages through Qt's
// writers. Every file replaces an existing one only once it is completely written; when it could
// not be made, no new file and the failure says why (a picture too large to make, the file system's
// refusal, a device that could not be drawn on, the writer's own reason). The picture texts are
// measured on `measurer`, as a recalculation measures.

// The file bytes of an already fitted picture P (fitPicture), held in memory whole (the clipboard's
// forms); empty when the picture cannot be made, with *failure (when given) saying why.
QByteArray encodePicturePng(ChartOutput& output, const WRect& picture, int dpi,
                            PictureFailure* failure = nullptr);
QByteArray encodePictureSvg(ChartOutput& output, const WRect& picture, PictureFailure* failure = nullptr);

// A PNG picture may have at most this many pixels: written in bands it needs little memory, but
// beyond two billion pixels (a chart of 100,000 boxes at 100 % has 1.5 billion) it takes minutes
// and gigabytes of disk, which a mistyped resolution should not start.
inline constexpr std::int64_t MAX_PNG_PIXELS = 2'000'000'000;
struct PixelSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t pixels() const { return width * height; }
};
// How many pixels a PNG gives to how many logical units: dpi pixels per LPI units for a resolution,
// percent per 100 for a scale (100 % is the chart's size at its LPI).
struct PngScale {
    int pixels = 1;
    int units = 1;
    static PngScale dpi(int dpi, int lpi) { return {dpi, lpi}; }
    static PngScale percent(int percent) { return {percent, 100}; }
};
// The size of the PNG picture (fits the picture first, see fitPicture).
PixelSize pngPixelSize(ChartOutput& output, PngScale scale, Surface& measurer);

// PNG at the given scale, its resolution recorded in the file. Drawn in horizontal bands of
// bandRows rows (0: as many as fit in 16 MiB) and streamed through libpng, so memory holds one
// band, never the picture. TooLarge, writing nothing, past MAX_PNG_PIXELS.
PictureWrite writePicturePng(ChartOutput& output, const std::string& path, PngScale scale, Surface& measurer,
                             int bandRows = 0);
// SVG with one user unit per logical unit; its width and height are the picture's at percent %.
PictureWrite writePictureSvg(ChartOutput& output, const std::string& path, Surface& measurer,
                             int percent = 100);
// PDF of one page of the picture's size at percent %.
PictureWrite writePicturePdf(ChartOutput& output, const std::string& path, Surface& measurer,
                             int percent = 100);

// Paper of a printed PDF.
enum class Paper { A4, A3, Letter, Legal };
struct PrintRequest {
    Paper paper = Paper::A4;
    bool landscape = false;
    // The print style; the chart settings' own when not given.
    std::optional<PrintStyle> style;
};

enum class PrintFileResult { Done, NoRoom, Failed };

// Prints every page of the chart into a PDF file through QPrinter in PDF mode, exactly as printing
// does (the same job computation, page mapping and drawing), one PDF page per printed page.
PrintFileResult printToPdf(ChartOutput& output, const std::string& path, const PrintRequest& request,
                           Surface& measurer, const PrintPreferences& preferences);
