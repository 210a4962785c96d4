/*
 * Draws a chart file as a picture whose format follows from the output's extension. Arguments are
 * read in two passes: the shared options first, then the picture options and file names from what
 * is left. A session then reads the chart, places it on a measuring surface and keeps everything
 * the writers refer to alive until the picture is written. Each failure prints a message and maps
 * to an exit code.
 */
#include "picture_output.h"

#include "cmd_chart_files.h"

#include "platform/headless_application.h"
#include "platform/picture_writers.h"
#include "platform/qt_surface.h"
#include "platform/screen.h"

#include "surface/fixed_metrics_surface.h"
#include "render/picture.h"

#include "positioning/recalculate.h"

#include "model/strings.h"

#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>

namespace {

enum class PictureKind { Wmf, Svg, Png, Pdf };

// Looks at the last extension only, in any letter case: "Staff.PNG" is a PNG. A bare ".png" is a
// file name without an extension and gives nullopt.
std::optional<PictureKind> pictureKind(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    // The lambda takes unsigned char because tolower is undefined for negative char values, which
    // bytes above 127 can be.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".wmf")
        return PictureKind::Wmf;
    if (ext == ".svg")
        return PictureKind::Svg;
    if (ext == ".png")
        return PictureKind::Png;
    if (ext == ".pdf")
        return PictureKind::Pdf;
    return std::nullopt;
}

std::optional<int> number(const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "96x" stops early, an empty text or "+96" does not parse,
    // and a value too big for int sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Keeps the arguments that are neither options nor option values, without checking any of them. An
// option that takes a value must be named in the list below, or its value would count as a file:
// "a.ovc --dpi 300 b.png" has to give two names, not three.
std::vector<std::string> positional(const std::vector<std::string>& args)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) != 0) {
            out.push_back(args[i]);
            continue;
        }
        // Options with a value take the next argument along.
        if ((args[i] == "--lpi" || args[i] == "--dpi" || args[i] == "--scale" || args[i] == "--style" ||
             args[i] == "--paper" || args[i] == "--template") &&
            i + 1 < args.size())
            ++i;
    }
    return out;
}

} // namespace

std::optional<RenderArguments> RenderArguments::parse(const std::vector<std::string>& args, std::ostream& err)
{
    RenderArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fixed-metrics") {
            parsed.fixedMetrics = true;
        } else if (args[i] == "--lpi") {
            // A missing value and a bad one both end as nullopt, so one message serves both. The
            // increment steps over the value, which would otherwise land in rest.
            parsed.lpi = i + 1 < args.size() ? number(args[++i], 24, 1200) : std::nullopt;
            if (!parsed.lpi) {
                err << "ovchart: --lpi takes a whole number from 24 to 1200\n";
                return std::nullopt;
            }
        } else if (args[i] == "--template") {
            if (i + 1 == args.size()) {
                err << "ovchart: --template takes a chart or template file\n";
                return std::nullopt;
            }
            parsed.templatePath = args[++i];
        } else {
            // Not judged here: options such as --dpi and their values stay next to each other for
            // the caller's own pass.
            parsed.rest.push_back(args[i]);
        }
    }
    return parsed;
}

std::unique_ptr<RenderSession> RenderSession::open(const std::string& path, const RenderArguments& options,
                                                   bool needsQt, std::ostream& err)
{
    std::optional<ChartContents> chart =
        ReadInputOrReport(path, options.templatePath ? &*options.templatePath : nullptr, err);
    if (!chart)
        return nullptr;
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<RenderSession> session(new RenderSession);
    // Qt's fonts need the application object, so it is made before the surface. Fixed metrics
    // alone do without it, unless the writer needs Qt.
    if (needsQt || !options.fixedMetrics) {
        session->m_app = MakeHeadlessApplication("ovchart");
    }
    // An explicit --lpi wins. Fixed metrics otherwise use 96 rather than ask the screen, so the
    // resolution does not vary with the machine.
    const int lpi = options.lpi ? *options.lpi : options.fixedMetrics ? 96 : ScreenLogicalUnitsPerInch();
    if (options.fixedMetrics)
        session->m_measurer = std::make_unique<FixedMetricsSurface>(lpi);
    else
        session->m_measurer = std::make_unique<QtSurface>(lpi);

    COrvanelleDoc& doc = session->m_doc;
    doc.m_template = std::move(chart->settings);
    doc.m_tree = std::move(chart->tree);
    // Kept in the session, not in a local, because the render context still points to these
    // international settings after this function returns.
    session->m_display = ReadDisplaySettings();
    RecalcOptions recalc;
    recalc.lpi = lpi;
    recalc.prefs = &session->m_display.preferences;
    recalc.intl = &session->m_display.intl.settings;
    recalc.renumber = true;
    Recalculate(doc, *session->m_measurer, recalc);
    // Known only once the chart has been placed. The caller gets the same nullptr as for an
    // unreadable input.
    if (doc.m_metrics.tooLarge) {
        err << MSG_CHART_TOO_LARGE << '\n';
        return nullptr;
    }
    session->m_index = std::make_unique<ChartIndex>(*doc.m_tree);

    // With the error code the call reports failure instead of throwing; the path is then used as
    // it was given.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    RenderContext context;
    context.lpi = lpi;
    context.prefs = {recalc.intl, session->m_display.preferences.dateFormat};
    session->m_output = std::make_unique<ChartOutput>(
        ChartOutput{doc, *session->m_index, context, std::filesystem::path(path).filename().string(),
                    ec ? path : absolute.lexically_normal().string(), std::time(nullptr)});
    return session;
}

// Defined here because the header only declares QGuiApplication, and deleting it through
// unique_ptr needs the complete type.
RenderSession::~RenderSession() = default;

// Option values are not checked, so "a.ovc b.png --dpi x" is still true and the bad number is left
// to RunPictureConvert to report.
bool IsPictureOutput(const std::vector<std::string>& args)
{
    const std::vector<std::string> files = positional(args);
    return files.size() == 2 && pictureKind(files[1]).has_value();
}

int RunPictureConvert(const std::vector<std::string>& args, std::ostream&, std::ostream& err)
{
    const std::optional<RenderArguments> options = RenderArguments::parse(args, err);
    if (!options)
        return EXIT_USAGE;
    std::optional<int> dpi;
    std::optional<int> scale;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < options->rest.size(); ++i) {
        if (options->rest[i] == "--dpi") {
            dpi = i + 1 < options->rest.size() ? number(options->rest[++i], 1, 4800) : std::nullopt;
            if (!dpi) {
                err << "ovchart: --dpi takes a whole number from 1 to 4800\n";
                return EXIT_USAGE;
            }
        } else if (options->rest[i] == "--scale") {
            scale = i + 1 < options->rest.size() ? number(options->rest[++i], 1, 1000) : std::nullopt;
            if (!scale) {
                err << "ovchart: --scale takes a percentage from 1 to 1000\n";
                return EXIT_USAGE;
            }
        } else if (options->rest[i].rfind("--", 0) == 0) {
            // The shared options are already taken out, so whatever still begins with two dashes
            // here is unknown to both passes.
            err << "ovchart: unknown option " << options->rest[i] << '\n';
            return EXIT_USAGE;
        } else {
            files.push_back(options->rest[i]);
        }
    }
    // Decided after the loop, so options may stand before, between or after the two file names.
    const std::optional<PictureKind> kind = files.size() == 2 ? pictureKind(files[1]) : std::nullopt;
    if (!kind) {
        err << "usage: ovchart convert IN OUT.wmf|OUT.svg|OUT.png|OUT.pdf [--dpi N | --scale PERCENT] "
               "[--fixed-metrics] [--lpi N] [--template FILE.ovt]\n";
        return EXIT_USAGE;
    }
    if (dpi && scale) {
        err << "ovchart: --dpi and --scale both set the size of a PNG; give one of them\n";
        return EXIT_USAGE;
    }
    if (scale && *kind == PictureKind::Wmf) {
        err << "ovchart: --scale applies to .svg, .png and .pdf pictures; a metafile keeps the chart's "
               "size\n";
        return EXIT_USAGE;
    }
    // Only the metafile passes false for needsQt; with --fixed-metrics it is written without a Qt
    // application.
    std::unique_ptr<RenderSession> session =
        RenderSession::open(files[0], *options, *kind != PictureKind::Wmf, err);
    if (!session)
        return EXIT_UNREADABLE;
    // Both references point into the session, which must outlive the writing below.
    ChartOutput& output = session->output();
    Surface& measurer = session->measurer();
    const int percent = scale.value_or(100);
    PictureWrite written;
    switch (*kind) {
    case PictureKind::Wmf:
        written = writeMetafile(output, files[1], measurer);
        break;
    case PictureKind::Svg:
        written = writePictureSvg(output, files[1], measurer, percent);
        break;
    case PictureKind::Png: {
        // At most one of the two is set by now; with neither, the picture is drawn at 100 percent.
        const PngScale pngScale = dpi ? PngScale::dpi(*dpi, output.context.lpi) : PngScale::percent(percent);
        written = writePicturePng(output, files[1], pngScale, measurer);
        // Handled apart from the other failures to name the size: it is computed from the same
        // scale and surface as the refused picture.
        if (written.failure && written.failure->kind == PictureFailure::Kind::TooLarge) {
            const PixelSize size = pngPixelSize(output, pngScale, measurer);
            err << "ovchart: the picture would be " << size.width << " x " << size.height
                << " pixels, more than the " << MAX_PNG_PIXELS
                << " a PNG picture may have; choose a lower --dpi or --scale\n";
            return EXIT_UNWRITABLE;
        }
        break;
    }
    case PictureKind::Pdf:
        written = writePicturePdf(output, files[1], measurer, percent);
        break;
    }
    if (written.failure) {
        err << pictureFailureMessage(*written.failure, files[1]) << '\n';
        return EXIT_UNWRITABLE;
    }
    return EXIT_DONE;
}
