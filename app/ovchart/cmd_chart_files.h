#pragma once
// What the chart file commands share: reading and writing charts with the program's own messages.
#include "persist/chart_file.h"

#include <iosfwd>
#include <optional>
#include <string>

// Exit codes of the chart file commands.
inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_USAGE = 1;
inline constexpr int EXIT_UNREADABLE = 2;
inline constexpr int EXIT_UNWRITABLE = 3;

// Reads a chart or template file; on failure prints the program's message to err.
std::optional<ChartContents> ReadChartOrReport(const std::string& path, std::ostream& err);

// Writes the chart as a chart or template by the extension of path, as Save does without its
// dialogs: a chart (or a template without boxes) forgets the remembered box and stores insertion
// direction 1; a template with boxes keeps its direction and remembers chart.remembered, or the
// first visible box. On failure prints the program's message to err.
bool WriteChartOrReport(const std::string& path, ChartContents& chart, std::ostream& err);
