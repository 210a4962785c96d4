/*
 * Runs one ovchart command per process: the first argument is looked up by exact name in a
 * constant table, the remaining arguments go to that entry's function, and its result becomes the
 * exit code. Help and version requests are answered without running a command. A missing or
 * unknown name prints the command list on the error stream and ends with 1.
 */
#include "commands.h"

#include <iostream>
#include <string_view>

namespace {

struct Command {
    // Both views refer to string literals, so an entry owns no text.
    std::string_view name;
    std::string_view synopsis;
    CommandFunction run;
};

// Add a command here and in its own source file.
constexpr Command s_commands[] = {
    {"defaults", "defaults            print the built-in new chart", RunDefaults},
    {"new", "new OUT [--template FILE.ovt]   write a new chart or template", RunNew},
    {"convert",
     "convert IN OUT      rewrite a chart or template (.ovc/.ovt by OUT), or draw its picture "
     "(.wmf/.svg/.png/.pdf; --dpi N or --scale PERCENT); text IN or OUT: .txt outline, .csv commas, .tsv "
     "tabs "
     "(text IN [--template FILE.ovt]; a staff list with [--id COLUMN] [--manager COLUMN])",
     RunConvert},
    {"info", "info IN             print boxes, levels, fields and layouts of a chart", RunInfo},
    {"layout", "layout IN [--json] [--fixed-metrics] [--lpi N] [--timing [--repeat N]]   place a chart",
     RunLayout},
    {"print", "print IN OUT.pdf [--style poster|fit|overlap] [--paper A4|A3|Letter|Legal] [--landscape]",
     RunPrint},
};

void listCommands(std::ostream& out)
{
    out << "usage: ovchart <command> [arguments]\n       ovchart --help | --version\ncommands:\n";
    for (const Command& c : s_commands)
        out << "  " << c.synopsis << '\n';
    out << "a text IN (.txt, .csv, .tsv) is imported into a new chart, from --template FILE.ovt when given\n";
    out << "exit codes: 0 done, 1 usage, 2 input unreadable, 3 output unwritable; see man ovchart\n";
}

int usage(std::ostream& err)
{
    listCommands(err);
    return 1;
}

bool isHelp(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage(std::cerr);
    const std::string_view name = argv[1];
    if (isHelp(name)) {
        listCommands(std::cout);
        return 0;
    }
    if (name == "--version") {
        std::cout << "ovchart " OV_VERSION "\n";
        return 0;
    }
    for (const Command& c : s_commands) {
        if (c.name != name)
            continue;
        // With no further arguments argc is 2, both pointers are equal and the list is empty.
        const std::vector<std::string> args(argv + 2, argv + argc);
        // A help flag anywhere wins before the command sees its arguments, even where an option's
        // value would stand: "convert a.ovc --template -h" prints the synopsis and returns 0.
        for (const std::string& arg : args) {
            if (isHelp(arg)) {
                std::cout << "usage: ovchart " << c.synopsis << '\n';
                return 0;
            }
        }
        return c.run(args, std::cout, std::cerr);
    }
    std::cerr << "ovchart: unknown command \"" << name << "\"\n";
    return usage(std::cerr);
}
