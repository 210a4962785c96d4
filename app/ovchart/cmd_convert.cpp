#include "cmd_chart_files.h"
#include "commands.h"
#include "picture_output.h"

#include <ostream>

int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsPictureOutput(args))
        return RunPictureConvert(args, out, err);
    if (args.size() != 2) {
        err << "usage: ovchart convert IN OUT\n";
        return EXIT_USAGE;
    }
    std::optional<ChartContents> chart = ReadChartOrReport(args[0], err);
    if (!chart)
        return EXIT_UNREADABLE;
    return WriteChartOrReport(args[1], *chart, err) ? EXIT_DONE : EXIT_UNWRITABLE;
}
