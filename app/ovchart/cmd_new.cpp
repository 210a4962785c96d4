/*
 * Writes a new chart to OUT, starting from a template file when one is given and from the built-in
 * settings with an empty tree otherwise. Both ways end in WriteChartOrReport, which picks the
 * format by OUT's extension.
 */
#include "cmd_chart_files.h"
#include "commands.h"

#include "model/corvanelledoc.h"

#include <ostream>

int RunNew(const std::vector<std::string>& args, std::ostream&, std::ostream& err)
{
    const bool withTemplate = args.size() == 3 && args[1] == "--template";
    if (args.size() != 1 && !withTemplate) {
        err << "usage: ovchart new OUT [--template FILE.ovt]\n";
        return EXIT_USAGE;
    }
    ChartContents chart;
    if (withTemplate) {
        // Read before OUT is touched, so a bad template leaves an existing output file as it was.
        std::optional<ChartContents> read = ReadChartOrReport(args[2], err);
        if (!read)
            return EXIT_UNREADABLE;
        chart = std::move(*read);
    } else {
        chart.settings = WTemplate::makeBuiltIn();
        chart.tree = std::make_unique<WObNTree>(COrvanelleDoc::TREE_BLOCK_SIZE);
    }
    return WriteChartOrReport(args[0], chart, err) ? EXIT_DONE : EXIT_UNWRITABLE;
}
