#include "cmd_chart_files.h"
#include "commands.h"
#include "picture_output.h"

#include "persist/text_export.h"

#include <ostream>

namespace {

// .txt outline text, .csv text & commas, .tsv text & tabs, always the whole chart; else a chart.
bool writeOutput(const std::string& path, ChartContents& chart, std::ostream& err)
{
    const std::optional<SaveKind> kind = TextKindForPath(path);
    if (!kind)
        return WriteChartOrReport(path, chart, err);
    if (const std::optional<ChartFileError> error = ExportTextFile(path, chart, *kind, TextDisplay{})) {
        err << chartFileMessage(*error, FileAccess::Write, path) << '\n';
        return false;
    }
    return true;
}

} // namespace

int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsPictureOutput(args))
        return RunPictureConvert(args, out, err);
    const bool withTemplate = args.size() == 4 && args[2] == "--template";
    if (args.size() != 2 && !withTemplate) {
        err << "usage: ovchart convert IN OUT [--template FILE.ovt]\n";
        return EXIT_USAGE;
    }
    if (!HasExtensionIn(args[1], OUTPUT_EXTENSIONS)) {
        err << "ovchart: " << args[1] << ": not a kind of file ovchart writes (" << OUTPUT_EXTENSIONS
            << ")\n";
        return EXIT_USAGE;
    }
    std::optional<ChartContents> chart = ReadInputOrReport(args[0], withTemplate ? &args[3] : nullptr, err);
    if (!chart)
        return EXIT_UNREADABLE;
    return writeOutput(args[1], *chart, err) ? EXIT_DONE : EXIT_UNWRITABLE;
}
