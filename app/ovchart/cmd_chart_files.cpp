#include "cmd_chart_files.h"

#include "persist/document_files.h"

#include <ostream>

std::optional<ChartContents> ReadChartOrReport(const std::string& path, std::ostream& err)
{
    ChartFileRead read = readChartFile(path, ChartReadOptions{});
    if (read.error) {
        err << chartFileMessage(*read.error, FileAccess::Read, path) << '\n';
        return std::nullopt;
    }
    return std::move(read.contents);
}

bool WriteChartOrReport(const std::string& path, ChartContents& chart, std::ostream& err)
{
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
