#include "cmd_chart_files.h"
#include "commands.h"
#include "picture_output.h"

#include "persist/text_export.h"
#include "persist/text_import.h"

#include "model/corvanelledoc.h"

#include <ostream>

namespace {

// A text file (.txt, .csv, .tsv) is imported into a new chart made from the template file, or the
// built-in new chart, as opening a text file does; anything else is read as a chart.
std::optional<ChartContents> readInput(const std::string& path, const std::string* templatePath,
                                       std::ostream& err)
{
    if (!TextKindForPath(path))
        return ReadChartOrReport(path, err);
    ChartContents chart;
    if (templatePath) {
        std::optional<ChartContents> read = ReadChartOrReport(*templatePath, err);
        if (!read)
            return std::nullopt;
        chart = std::move(*read);
    } else {
        chart.settings = WTemplate::makeBuiltIn();
        chart.tree = std::make_unique<WObNTree>(COrvanelleDoc::TREE_BLOCK_SIZE);
    }
    const TextFileImport import = ImportTextFile(chart, path, TextImportOptions{});
    if (import.error) {
        err << chartFileMessage(*import.error, FileAccess::Read, path) << '\n';
        return std::nullopt;
    }
    if (import.result.cutTexts > 0)
        err << MSG_TEXT_CUT << '\n';
    if (import.result.droppedTexts > 0)
        err << MSG_COLUMNS_DROPPED << '\n';
    return chart;
}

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
    std::optional<ChartContents> chart = readInput(args[0], withTemplate ? &args[3] : nullptr, err);
    if (!chart)
        return EXIT_UNREADABLE;
    return writeOutput(args[1], *chart, err) ? EXIT_DONE : EXIT_UNWRITABLE;
}
