/*
 * Reads and writes charts for the commands, turning each failure into a line on err and an empty
 * or false result, so callers only choose an exit code. Input takes one of two paths by extension:
 * text is imported into a chart from NewChartOrReport, anything else goes to ReadChartOrReport. A
 * chart travels by value as ChartContents, whose settings, tree and remembered box belong
 * together. Writing adjusts that chart in place before it is stored.
 */
#include "cmd_chart_files.h"

#include "persist/document_files.h"
#include "model/strings.h"
#include "persist/text_export.h"
#include "persist/text_import.h"

#include "model/corvanelledoc.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

bool HasExtensionIn(const std::string& path, std::string_view extensions)
{
    std::string ext = std::filesystem::path(path).extension().string();
    // Without this test an empty extension would match the empty piece between two adjacent spaces
    // in the list.
    if (ext.empty())
        return false;
    // The bytes go through unsigned char because tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (std::size_t at = 0; at < extensions.size();) {
        // The last piece has no space after it, so find gives npos and min cuts it to the size.
        // With ".ovc .ovt" the pieces are 0 to 4 and 5 to 9; at then becomes 10 and the loop ends.
        const std::size_t end = std::min(extensions.find(' ', at), extensions.size());
        if (extensions.substr(at, end - at) == ext)
            return true;
        at = end + 1;
    }
    return false;
}

std::optional<ChartContents> NewChartOrReport(const std::string* templatePath, std::ostream& err)
{
    if (templatePath)
        return ReadChartOrReport(*templatePath, err);
    ChartContents chart;
    chart.settings = WTemplate::makeBuiltIn();
    chart.tree = std::make_unique<WObNTree>(COrvanelleDoc::TREE_BLOCK_SIZE);
    return chart;
}

std::optional<ChartContents> ReadInputOrReport(const std::string& path, const std::string* templatePath,
                                               std::ostream& err)
{
    if (!TextKindForPath(path)) {
        std::optional<ChartContents> chart = ReadChartOrReport(path, err);
        // A missing file, or a broken one with a known extension, gets only the message already
        // printed; the list of extensions would not help there.
        if (!chart && !HasExtensionIn(path, INPUT_EXTENSIONS) && std::filesystem::is_regular_file(path))
            err << "ovchart: " << path << ": not a kind of file ovchart reads (" << INPUT_EXTENSIONS << ")\n";
        return chart;
    }
    std::optional<ChartContents> made = NewChartOrReport(templatePath, err);
    if (!made)
        return std::nullopt;
    ChartContents chart = std::move(*made);
    const TextFileImport import = ImportTextFile(chart, path, TextImportOptions{});
    if (import.error) {
        err << chartFileMessage(*import.error, FileAccess::Read, path) << '\n';
        return std::nullopt;
    }
    // Cut or dropped text is only reported; the import still succeeds with what is left.
    if (import.result.cutTexts > 0)
        err << MSG_TEXT_CUT << '\n';
    if (import.result.droppedTexts > 0)
        err << MSG_COLUMNS_DROPPED << '\n';
    return chart;
}

std::optional<ChartContents> ReadChartOrReport(const std::string& path, std::ostream& err)
{
    ChartFileRead read = readChartFile(path, ChartReadOptions{});
    if (read.error) {
        err << chartFileMessage(*read.error, FileAccess::Read, path) << '\n';
        return std::nullopt;
    }
    // The move is spelled out because contents is a member of read, and a return moves only whole
    // local objects by itself.
    return std::move(read.contents);
}

bool WriteChartOrReport(const std::string& path, ChartContents& chart, std::ostream& err)
{
    // These changes stay in the caller's chart after the call, whether or not the write succeeds.
    if (saveKindForPath(path) == SaveKind::Chart || chart.tree->count() == 0) {
        chart.remembered = nullptr;
        chart.settings->m_insertDirection = INSERT_LEFT;
    } else if (!chart.remembered) {
        chart.remembered = chart.tree->firstVisible();
    }
    if (const std::optional<ChartFileError> error =
            writeChartFile(path, *chart.settings, *chart.tree, chart.remembered)) {
        err << chartFileMessage(*error, FileAccess::Write, path) << '\n';
        return false;
    }
    return true;
}
