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
// convert IN OUT: reads a chart or template and writes it in the current schemas by OUT's kind.
int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// info IN: boxes, levels, layouts, fields, border fields and each layout's use count.
int RunInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
