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
