/*
 * Prints a summary of one chart, reading it through ReadInputOrReport so that text files work as
 * well. All output comes after a successful read, so a failed one leaves out empty.
 */
#include "cmd_chart_files.h"
#include "commands.h"

#include "model/wlayout.h"

#include <ostream>

namespace {

// Names are printed as they are, without quotes, so a comma inside a name looks like a separator.
void printList(std::ostream& out, const char* label, const std::vector<std::string>& names)
{
    out << label << ':';
    for (std::size_t i = 0; i < names.size(); ++i)
        out << (i ? ", " : " ") << names[i];
    out << '\n';
}

} // namespace

int RunInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The option is accepted only after IN: with exactly three arguments the middle one must be
    // "--template".
    const bool withTemplate = args.size() == 3 && args[1] == "--template";
    if (args.size() != 1 && !withTemplate) {
        err << "usage: ovchart info IN [--template FILE.ovt]\n";
        return EXIT_USAGE;
    }
    const std::optional<ChartContents> chart =
        ReadInputOrReport(args[0], withTemplate ? &args[2] : nullptr, err);
    if (!chart)
        return EXIT_UNREADABLE;
    out << "boxes: " << chart->tree->count() << '\n';
    out << "levels: " << chart->tree->maxLevel() << '\n';
    const WLayoutList& layouts = chart->settings->layouts();
    out << "layouts: " << layouts.size() << '\n';
    printList(out, "fields", chart->settings->m_fieldNames);
    printList(out, "border fields", chart->settings->m_borderFieldNames);
    for (std::size_t i = 0; i < layouts.size(); ++i)
        out << "layout " << layouts.at(i)->m_name << " uses " << layouts.at(i)->m_useCount << '\n';
    return EXIT_DONE;
}
