#pragma once
// What the chart file commands share: reading and writing charts with the program's own messages.
#include "persist/chart_file.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// Exit codes of the chart file commands.
inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_USAGE = 1;
inline constexpr int EXIT_UNREADABLE = 2;
inline constexpr int EXIT_UNWRITABLE = 3;

// The extensions (any case) of the files the commands read, and of those convert writes.
inline constexpr const char* INPUT_EXTENSIONS = ".ovc .ovt .txt .csv .tsv";
inline constexpr const char* OUTPUT_EXTENSIONS = ".ovc .ovt .txt .csv .tsv .wmf .svg .png .pdf";

// True when path's extension, in any case, is one of the space-separated `extensions`.
bool HasExtensionIn(const std::string& path, std::string_view extensions);

// Reads a chart or template file; on failure prints the program's message to err.
std::optional<ChartContents> ReadChartOrReport(const std::string& path, std::ostream& err);

// A new chart to import into: the template file's chart, or the built-in new chart.
std::optional<ChartContents> NewChartOrReport(const std::string* templatePath, std::ostream& err);
// Reads what a command takes as its input. A text file (.txt, .csv, .tsv) is imported into a new
// chart made from the template file when one is given, else from the built-in new chart, as
// opening a text file does (losses reported on err); anything else is read as a chart or template.
// When a file of another extension is no chart, the message is followed by the extensions taken.
std::optional<ChartContents> ReadInputOrReport(const std::string& path, const std::string* templatePath,
                                               std::ostream& err);

// Writes the chart as a chart or template by the extension of path, as Save does without its
// dialogs: a chart (or a template without boxes) forgets the remembered box and stores insertion
// direction 1; a template with boxes keeps its direction and remembers chart.remembered, or the
// first visible box. On failure prints the program's message to err.
bool WriteChartOrReport(const std::string& path, ChartContents& chart, std::ostream& err);
