#pragma once
// Pictures and printed pages of a chart from the command line: the chart is read, recalculated on
// a measuring surface (fixed metrics, or the fonts through Qt) and drawn by the renderer.
#include "render/chart_index.h"
#include "render/chart_output.h"

#include "platform/intl.h"

#include "model/corvanelledoc.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGuiApplication;
class Surface;

// Options every picture and page command takes: --fixed-metrics, --lpi N and --template FILE (the
// chart a text input is imported into). The remaining arguments are kept in order.
struct RenderArguments {
    bool fixedMetrics = false;
    std::optional<int> lpi;
    std::optional<std::string> templatePath;
    std::vector<std::string> rest;

    // nullopt, with a message on err, for a bad --lpi value or --template without a file.
    static std::optional<RenderArguments> parse(const std::vector<std::string>& args, std::ostream& err);
};

// One chart read and recalculated for output. Creates the QGuiApplication (on the offscreen
// platform unless QT_QPA_PLATFORM is set) when real fonts or Qt's writers are needed.
class RenderSession {
public:
    // nullopt after printing the program's message when the input cannot be read (ReadInputOrReport).
    static std::unique_ptr<RenderSession> open(const std::string& path, const RenderArguments& options,
                                               bool needsQt, std::ostream& err);
    ~RenderSession();

    ChartOutput& output() { return *m_output; }
    Surface& measurer() { return *m_measurer; }

private:
    RenderSession() = default;

    // Destroyed in reverse: the output and index before the chart, the measurer (which may hold
    // fonts) before the application.
    std::unique_ptr<QGuiApplication> m_app;
    DisplaySettings m_display; // what dates are shown with, as the editor shows them
    std::unique_ptr<Surface> m_measurer;
    COrvanelleDoc m_doc;
    std::unique_ptr<ChartIndex> m_index;
    std::unique_ptr<ChartOutput> m_output;
};

// True when OUT (the second argument that is not an option) names a picture: .wmf, .svg, .png, .pdf.
bool IsPictureOutput(const std::vector<std::string>& args);

// convert IN OUT.wmf|OUT.svg|OUT.png|OUT.pdf [--dpi N | --scale PERCENT] [--fixed-metrics] [--lpi N]:
// the chart's picture, at PERCENT % of the chart's size (PNG: --dpi N pixels per inch instead). A
// PNG past MAX_PNG_PIXELS is refused with its size and nothing is written. Exit codes as the chart
// file commands.
int RunPictureConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
