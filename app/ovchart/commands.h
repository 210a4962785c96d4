#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// A command of ovchart: its arguments (after the command name) and the two streams. Returns the exit
// code: 0 done, 1 usage error (message on err), other codes as the command documents.
using CommandFunction = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Prints the built-in new chart: field names, layouts with their use counts, default slots and the
// border layout's measures in inches.
int RunDefaults(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Chart file commands. Exit codes: 0 done, 1 usage, 2 input unreadable, 3 output unwritable; messages
// on err are the program's own, with the path in place of "%1".
//
// new OUT [--template FILE.ovt]: a new chart (from the template when given) written by OUT's kind.
int RunNew(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// convert IN OUT: reads a chart or template and writes it in the current schemas by OUT's kind. A text
// IN (.txt, .csv, .tsv) is imported into a new chart (from --template FILE or the built-in chart); a
// text OUT is written whole: .txt outline text, .csv text & commas, .tsv text & tabs. An OUT of any
// other extension is refused (exit 1) with the extensions taken. With --id COLUMN and/or --manager
// COLUMN (a name or a 1-based number; the other one guessed) a text IN is a staff list: a header
// line, then one person per line, each below the person its manager column names; the list's
// problems are told on err and the chart is written all the same.
int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Every command that reads a chart (IN) also takes a text file, imported as convert imports it
// (ReadInputOrReport), with --template FILE.
//
// info IN [--template FILE.ovt]: boxes, levels, layouts, fields, border fields and each layout's use
// count.
int RunInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// print IN OUT.pdf [--style poster|fit|overlap] [--paper A4|A3|Letter|Legal] [--landscape]
// [--fixed-metrics] [--lpi N] [--template FILE.ovt]: the chart's pages exactly as printing makes them, one
// PDF page per printed page. Exit codes as the chart file commands.
int RunPrint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// layout IN [--template FILE.ovt] [--json] [--fixed-metrics] [--lpi N] [--timing [--repeat N]]:
// recalculates the chart and prints its extent and counts, every visible box's rectangles as one
// JSON object (with, for a box with visible subordinates, its connection-line segments as the
// renderer draws them, "segments": [[x1, y1, x2, y2], ...] sorted), or the median time of N
// recalculations. Without --fixed-metrics real fonts are measured.
int RunLayout(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
