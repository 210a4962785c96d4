#pragma once
#include <string>
#include <string_view>
#include <vector>

// Execute text as the shell sends it to a running editor: a list of commands such as
// [open("/home/ann/chart.ovc")][open("/tmp/b.ovc")]. Plain C++, no Qt.
//
// Grammar (whitespace is space, tab and line feed):
//   command   = ws* "[" name ws* ( "]" | "(" ws* arguments? ws* ")" ws* "]" )
//   name      = up to 257 bytes, ending at whitespace, "(" or "]"
//   arguments = quoted ws* ( "," ws* quoted ws* )*
//   quoted    = '"' bytes '"', where "" is one double quote, a tab becomes a space and a line
//               feed is dropped
// A NUL byte ends the text, as it ends a C string.

struct ExecuteCommand {
    std::string name;
    std::vector<std::string> arguments;
    friend bool operator==(const ExecuteCommand&, const ExecuteCommand&) = default;
};

struct ExecuteParse {
    std::vector<ExecuteCommand> commands; // every command before the first syntax error
    bool syntaxError = false;             // the text did not end after the last command
};

// Reads commands up to the end of the text or the first syntax error.
ExecuteParse ParseExecuteText(std::string_view text);

struct ExecuteOpen {
    std::vector<std::string> paths; // the arguments of the leading open commands, in order
    bool stoppedEarly = false;      // a command other than open with one argument, or a syntax error
};

// The execution rule: commands run one after another; only "open" with exactly one argument runs
// (it opens that path); any other command or a syntax error ends the remaining ones. The caller
// opens the paths in order and stops at the first that fails to open, as a failed command does.
ExecuteOpen PathsToOpen(std::string_view text);
