/*
 * Converts one input file to the kind of file the output's extension names. Picture outputs leave
 * at once for RunPictureConvert. Otherwise the options are paired up and checked, then the input
 * is read either as a staff list, when an id or manager column is named, or through
 * ReadInputOrReport. Both ways give a ChartContents, which writeOutput stores as text or as a
 * chart. Arguments and the output's extension are checked before any file is read here.
 */
#include "cmd_chart_files.h"
#include "commands.h"
#include "picture_output.h"

#include "persist/staff_import.h"
#include "persist/text_export.h"

#include "model/corvanelledoc.h"
#include "model/strings.h"

#include <ostream>

namespace {

// The arguments after IN OUT.
struct ConvertOptions {
    // Null means the option was not given. The pointers refer to strings in the caller's args, so
    // they are valid only while that vector is.
    const std::string* templatePath = nullptr;
    const std::string* idColumn = nullptr;
    const std::string* managerColumn = nullptr;
};

// A staff list (one person per line, a header naming the columns) turned into a chart by its id and
// manager columns; the one not named is guessed. Problems are told on err; the chart still holds
// everyone.
std::optional<ChartContents> readStaffList(const std::string& path, const ConvertOptions& options,
                                           std::ostream& err)
{
    StaffFileRead read = ReadStaffFile(path);
    if (read.error) {
        err << chartFileMessage(*read.error, FileAccess::Read, path) << '\n';
        return std::nullopt;
    }
    const StaffTable& table = read.table;
    StaffColumns keys = GuessStaffColumns(table.columns);
    // A named column replaces the guess even when it is not found, so a misspelt name is reported
    // rather than quietly giving way to the guess.
    const auto resolve = [&](const std::string* named, std::optional<std::size_t>& column, const char* what) {
        if (named)
            column = FindStaffColumn(table.columns, *named);
        if (!column)
            err << path << ": no " << what << " column" << (named ? " named " + *named : std::string())
                << '\n';
        return column.has_value();
    };
    // The test stops at the first missing column, so a list lacking both is told only about the
    // id.
    if (!resolve(options.idColumn, keys.id, "id") || !resolve(options.managerColumn, keys.manager, "manager"))
        return std::nullopt;
    // Both columns are known to be set here. They can coincide when the user names the very column
    // that was guessed for the other role.
    if (keys.id == keys.manager) {
        err << path << ": the id and the manager must be different columns\n";
        return std::nullopt;
    }
    std::optional<ChartContents> chart = NewChartOrReport(options.templatePath, err);
    if (!chart)
        return std::nullopt;
    const StaffTree tree = BuildStaffTree(table, *keys.id, *keys.manager);
    // Problems are listed before the import and do not stop it.
    for (const StaffProblem& problem : tree.problems)
        err << path << ": " << StaffProblemText(problem) << '\n';
    if (table.cutCells > 0)
        err << MSG_TEXT_CUT << '\n';
    // ImportStaffList works on a document, so settings and tree are lent to a temporary one and
    // taken back afterwards. Between the moves chart holds neither, so a return added there would
    // lose them.
    COrvanelleDoc doc;
    doc.m_template = std::move(chart->settings);
    doc.m_tree = std::move(chart->tree);
    ImportStaffList(doc, table, tree, GuessStaffFields(table.columns, doc.m_template->m_fieldNames, keys));
    chart->settings = std::move(doc.m_template);
    chart->tree = std::move(doc.m_tree);
    // With no remembered box, WriteChartOrReport picks the first visible one if the output is a
    // template with boxes.
    chart->remembered = nullptr;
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
    ConvertOptions options;
    // IN and OUT plus name and value pairs always make an even count: 4 arguments carry one
    // option, 3 are refused.
    bool valid = args.size() >= 2 && args.size() % 2 == 0;
    // Gives the address of the field an option fills, or null for an unknown name. The caller can
    // then see from the field itself whether the option was already used.
    const auto slot = [&](const std::string& name) -> const std::string** {
        if (name == "--template")
            return &options.templatePath;
        if (name == "--id")
            return &options.idColumn;
        if (name == "--manager")
            return &options.managerColumn;
        return nullptr;
    };
    for (std::size_t i = 2; valid && i + 1 < args.size(); i += 2) {
        const std::string** option = slot(args[i]);
        valid = option && !*option; // each option once
        if (valid)
            *option = &args[i + 1];
    }
    const bool staff = options.idColumn || options.managerColumn;
    // args[0] is looked at only when valid holds, which guarantees at least two arguments. Column
    // options make sense only for text input.
    if (!valid || (staff && !TextKindForPath(args[0]))) {
        err << "usage: ovchart convert IN OUT [--template FILE.ovt] [--id COLUMN --manager COLUMN]\n";
        return EXIT_USAGE;
    }
    // Refused before the input is read, so a wrong output name costs no import and prints no
    // import messages.
    if (!HasExtensionIn(args[1], OUTPUT_EXTENSIONS)) {
        err << "ovchart: " << args[1] << ": not a kind of file ovchart writes (" << OUTPUT_EXTENSIONS
            << ")\n";
        return EXIT_USAGE;
    }
    std::optional<ChartContents> chart =
        staff ? readStaffList(args[0], options, err) : ReadInputOrReport(args[0], options.templatePath, err);
    if (!chart)
        return EXIT_UNREADABLE;
    return writeOutput(args[1], *chart, err) ? EXIT_DONE : EXIT_UNWRITABLE;
}
