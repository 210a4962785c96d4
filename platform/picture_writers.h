#pragma once
#include "render/pagination.h"
#include "render/picture.h"

#include "model/geometry.h"

#include <QByteArray>

#include <string>

class Surface;
struct ChartOutput;

// The chart picture (border fitted around the whole chart) and its printed pages through Qt's
// writers. Every file replaces an existing one only once it is completely written; when it could
// not be made, no new file and the failure says why (a PNG too large to hold, the file system's
// refusal, a device that could not be drawn on, the PNG writer's own reason). The picture texts are
// measured on `measurer`, as a recalculation measures.

// The file bytes of an already fitted picture P (fitPicture), as the two writers below write them;
// empty when the picture cannot be made, with *failure (when given) saying why.
QByteArray encodePicturePng(ChartOutput& output, const WRect& picture, int dpi,
                            PictureFailure* failure = nullptr);
QByteArray encodePictureSvg(ChartOutput& output, const WRect& picture, PictureFailure* failure = nullptr);

// PNG at dpi pixels per inch (the picture's size at the chart's scale when dpi equals its LPI).
PictureWrite writePicturePng(ChartOutput& output, const std::string& path, int dpi, Surface& measurer);
// SVG with one user unit per logical unit.
PictureWrite writePictureSvg(ChartOutput& output, const std::string& path, Surface& measurer);
// PDF of one page of the picture's size.
PictureWrite writePicturePdf(ChartOutput& output, const std::string& path, Surface& measurer);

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
