#include "commands.h"

#include <iostream>
#include <string_view>

namespace {

struct Command {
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
     "(text IN [--template FILE.ovt])",
     RunConvert},
    {"info", "info IN             print boxes, levels, fields and layouts of a chart", RunInfo},
    {"layout", "layout IN [--json] [--fixed-metrics] [--lpi N] [--timing [--repeat N]]   place a chart",
     RunLayout},
    {"print", "print IN OUT.pdf [--style poster|fit|overlap] [--paper A4|A3|Letter|Legal] [--landscape]",
     RunPrint},
};

int usage(std::ostream& err)
{
    err << "usage: ovchart <command> [arguments]\ncommands:\n";
    for (const Command& c : s_commands)
        err << "  " << c.synopsis << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage(std::cerr);
    const std::string_view name = argv[1];
    for (const Command& c : s_commands) {
        if (c.name == name)
            return c.run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
    std::cerr << "ovchart: unknown command \"" << name << "\"\n";
    return usage(std::cerr);
}
