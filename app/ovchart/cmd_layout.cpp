/*
 * Lays a chart out without a window and prints the result as a summary, as JSON or as a timing.
 * RunLayout parses the arguments, reads the chart, moves it into a document and chooses a surface
 * that measures text. Recalculate then fills the document's rectangles and metrics, which the
 * output code reads, so it must run first. The JSON path also asks connectionSegments for the
 * lines below each box with visible subordinates. The units per inch chosen at the start are used
 * for measuring, lines and printed inches alike.
 */
#include "cmd_chart_files.h"
#include "commands.h"

#include "positioning/connection_segments.h"
#include "positioning/recalculate.h"

#include "model/corvanelledoc.h"
#include "model/strings.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "platform/headless_application.h"
#include "platform/intl.h"
#include "platform/qt_surface.h"
#include "platform/screen.h"
#include "render/chart_index.h"
#include "surface/fixed_metrics_surface.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The initial values are the defaults for options not given. repeat has an effect only together
// with timing.
struct LayoutArgs {
    std::string path;
    std::optional<std::string> templatePath;
    bool json = false;
    bool fixedMetrics = false;
    int lpi = 0; // 0: the screen's
    bool timing = false;
    int repeat = 10;
};

// A whole positive decimal number within [1, limit], or 0.
int positive(const std::string& text, int limit)
{
    // Six digits at most keep stoi far from overflow, and the digit test refuses signs, spaces and
    // decimals. "000096" is accepted as 96; "1000000" is refused for its length even though its
    // digits are fine.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int v = std::stoi(text);
    return v >= 1 && v <= limit ? v : 0;
}

// Options and the path may come in any order. A second path or template is refused, while a
// repeated --lpi or --repeat replaces the earlier value. An option missing its value matches no
// branch and fails in the last one.
bool parse(const std::vector<std::string>& args, LayoutArgs& a)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (s == "--json")
            a.json = true;
        else if (s == "--fixed-metrics")
            a.fixedMetrics = true;
        else if (s == "--timing")
            a.timing = true;
        else if (s == "--template" && i + 1 < args.size() && !a.templatePath)
            a.templatePath = args[++i];
        else if ((s == "--lpi" || s == "--repeat") && i + 1 < args.size()) {
            // The limit depends on the option: 2400 units per inch, or 100000 repeats.
            const int v = positive(args[++i], s == "--lpi" ? 2400 : 100000);
            // 0 is the failure value, so "--lpi 0" is a usage error and cannot be used to ask for
            // the screen's value.
            if (v == 0)
                return false;
            (s == "--lpi" ? a.lpi : a.repeat) = v;
        } else if (!s.empty() && s[0] != '-' && a.path.empty())
            a.path = s;
        else
            return false;
    }
    return !a.path.empty();
}

void printRect(std::ostream& out, const WRect& r)
{
    out << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
}

// The connection lines of the box at `entry`, as the renderer draws them (none for the line width
// "(none)" or an empty link area), each [x1, y1, x2, y2], sorted.
void printSegments(std::ostream& out, const ChartIndex& index, int entry, int lpi, ConnectionLines& lines)
{
    std::vector<std::array<int, 4>> segments;
    if (!index.entry(entry).box->m_linkRect.isEmpty()) {
        connectionSegments(*index.entry(entry).node, index.children(entry), lpi, lines);
        // A pen without a style draws nothing, so the list stays empty and is printed as [].
        if (lines.pen.style != PenStyle::None) {
            for (const LineSegment& s : lines.segments)
                segments.push_back({s.from.x, s.from.y, s.to.x, s.to.y});
        }
    }
    // Arrays compare element by element, so the order is by x1, then y1, x2 and y2, whatever order
    // the segments were made in.
    std::sort(segments.begin(), segments.end());
    out << ", \"segments\": [";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::array<int, 4>& s = segments[i];
        out << (i ? ", [" : "[") << s[0] << ", " << s[1] << ", " << s[2] << ", " << s[3] << ']';
    }
    out << ']';
}

void printJson(std::ostream& out, COrvanelleDoc& doc, int lpi)
{
    const ChartIndex shown(*doc.m_tree);
    // Maps a node to its entry number in the chart index. The loop below walks the tree's own
    // list, whose positions differ from the entry numbers once boxes are hidden.
    std::unordered_map<const WTreeNode*, int> entries;
    for (int e = 0; e < shown.size(); ++e)
        entries.emplace(shown.entry(e).node, e);
    ConnectionLines lines;
    out << "{\"lpi\": " << lpi << ", \"chart\": ";
    printRect(out, doc.m_chartRect);
    out << ", \"boxes\": [";
    WObNTree& tree = *doc.m_tree;
    // Taken before head() and held until the function returns, so it covers the whole walk.
    WObNTree::WholeListAccess whole(tree);
    int index = 0;
    bool first = true;
    // index is advanced in the loop header, so hidden boxes count too although they are skipped.
    // If the second of three boxes is hidden, the printed "i" values are 0 and 2.
    for (WTreeNode* n = tree.head(); n; n = n->next, ++index) {
        if (!WObNTree::isVisible(n))
            continue;
        const WDiagElement& b = *n->object;
        out << (first ? "\n  " : ",\n  ") << "{\"i\": " << index << ", \"level\": " << n->level
            << ", \"body\": ";
        printRect(out, b.m_bodyRect);
        out << ", \"box\": ";
        printRect(out, b.m_boxRect);
        out << ", \"tree\": ";
        printRect(out, b.m_treeRect);
        out << ", \"link\": ";
        // An empty area is printed as a default rectangle, so the coordinates it happens to hold
        // do not reach the output.
        printRect(out, b.m_linkRect.isEmpty() ? WRect{} : b.m_linkRect);
        out << ", \"shadow\": ";
        printRect(out, b.m_shadowRect);
        out << ", \"layer\": " << b.m_layer << ", \"flags\": " << static_cast<unsigned>(b.m_placeFlags);
        // The entry is looked up before it is used. A box with no children in the index gets no
        // "segments" key, which differs from the empty list of a box whose lines are not drawn.
        if (const auto entry = entries.find(n);
            entry != entries.end() && shown.entry(entry->second).childCount > 0)
            printSegments(out, shown, entry->second, lpi, lines);
        out << '}';
        first = false;
    }
    // With no visible box the bracket closes on the same line, giving "boxes": [].
    out << (first ? "]}\n" : "\n]}\n");
}

} // namespace

int RunLayout(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    LayoutArgs a;
    if (!parse(args, a)) {
        err << "usage: ovchart layout IN [--template FILE.ovt] [--json] [--fixed-metrics] [--lpi N] "
               "[--timing [--repeat N]]\n";
        return EXIT_USAGE;
    }
    std::optional<ChartContents> chart =
        ReadInputOrReport(a.path, a.templatePath ? &*a.templatePath : nullptr, err);
    if (!chart)
        return EXIT_UNREADABLE;
    COrvanelleDoc doc;
    doc.m_tree = std::move(chart->tree);
    doc.m_template = std::move(chart->settings);

    // Real metrics need Qt's font machinery; without a display the offscreen platform serves.
    std::unique_ptr<QGuiApplication> app;
    // Declared after app and so destroyed before it; a Qt surface must not outlive the application
    // object.
    std::unique_ptr<Surface> surface;
    if (a.fixedMetrics) {
        if (a.lpi == 0)
            a.lpi = 96;
        surface = std::make_unique<FixedMetricsSurface>(a.lpi);
    } else {
        // Must come before the screen query and the QtSurface, since both depend on a running Qt
        // application.
        app = MakeHeadlessApplication("ovchart");
        if (a.lpi == 0)
            a.lpi = ScreenLogicalUnitsPerInch();
        surface = std::make_unique<QtSurface>(a.lpi);
    }
    // options keeps pointers into display, so display has to live as long as options is used,
    // including the timing loop.
    const DisplaySettings display = ReadDisplaySettings();
    RecalcOptions options;
    options.lpi = a.lpi;
    options.prefs = &display.preferences;
    options.intl = &display.intl.settings;
    options.renumber = true;
    // This first run fills the document for the output below and is not part of the timing.
    Recalculate(doc, *surface, options);
    // Checked before any output, so a chart that is too large leaves out empty; it shares the exit
    // code of an unreadable input.
    if (doc.m_metrics.tooLarge) {
        err << MSG_CHART_TOO_LARGE << '\n';
        return EXIT_UNREADABLE;
    }

    // Timing takes precedence: with --json given as well, only the timing line is printed.
    if (a.timing) {
        std::vector<double> ms;
        for (int i = 0; i < a.repeat; ++i) {
            // steady_clock never runs backwards, so a change of the system time cannot distort a
            // measurement.
            const auto start = std::chrono::steady_clock::now();
            Recalculate(doc, *surface, options);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        char text[64];
        // parse ensures at least one run, so the index is valid. For an even count this is the
        // upper of the two middle values: of 10 sorted times, the one at index 5.
        std::snprintf(text, sizeof text, "%.3f", ms[ms.size() / 2]);
        out << "recalculate: " << text << " ms (median of " << a.repeat << ")\n";
    } else if (a.json) {
        printJson(out, doc, a.lpi);
    } else {
        const WRect& r = doc.m_chartRect;
        char text[96];
        // Dividing units by units per inch gives inches: a width of 960 at 96 is printed as 10.00.
        std::snprintf(text, sizeof text, "%.2f x %.2f in", static_cast<double>(r.width()) / a.lpi,
                      static_cast<double>(r.height()) / a.lpi);
        out << "extent: " << text << '\n';
        out << "boxes: " << doc.m_metrics.visibleBoxes << '\n';
        out << "levels: " << doc.m_metrics.maxDepth << '\n';
        out << "layers: " << doc.m_metrics.layerCount << '\n';
    }
    return EXIT_DONE;
}
