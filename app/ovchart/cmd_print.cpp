/*
 * Prints a chart to a PDF file. RenderArguments::parse handles the arguments first and leaves a
 * rest, which RunPrint sorts into print options and file names. The options build a PrintRequest,
 * the session opened on the input supplies the output and the measurer, and printToPdf joins them.
 * Every argument is checked before the session is opened, and the print result decides message and
 * exit code.
 */
#include "cmd_chart_files.h"
#include "commands.h"
#include "picture_output.h"

#include "platform/picture_writers.h"

#include "model/strings.h"

#include <ostream>

namespace {

// Names must match exactly, including case. An unknown one gives no value, which the caller turns
// into the usage message.
std::optional<PrintStyle> styleNamed(const std::string& name)
{
    if (name == "poster")
        return PrintStyle::Poster;
    if (name == "fit")
        return PrintStyle::FitToPage;
    if (name == "overlap")
        return PrintStyle::OverlappedPoster;
    return std::nullopt;
}

std::optional<Paper> paperNamed(const std::string& name)
{
    if (name == "A4")
        return Paper::A4;
    if (name == "A3")
        return Paper::A3;
    if (name == "Letter")
        return Paper::Letter;
    if (name == "Legal")
        return Paper::Legal;
    return std::nullopt;
}

// Returns the exit code as well, so a caller can print the message and leave in one statement.
int usage(std::ostream& err)
{
    err << "usage: ovchart print IN OUT.pdf [--style poster|fit|overlap] [--paper A4|A3|Letter|Legal] "
           "[--landscape] [--fixed-metrics] [--lpi N] [--template FILE.ovt]\n";
    return EXIT_USAGE;
}

} // namespace

int RunPrint(const std::vector<std::string>& args, std::ostream&, std::ostream& err)
{
    const std::optional<RenderArguments> options = RenderArguments::parse(args, err);
    if (!options)
        return EXIT_USAGE;
    PrintRequest request;
    std::vector<std::string> files;
    const std::vector<std::string>& rest = options->rest;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--landscape") {
            request.landscape = true;
        } else if (rest[i] == "--style") {
            // With --style as the last argument there is no value to take, so the style becomes
            // empty and is refused like an unknown name.
            request.style = i + 1 < rest.size() ? styleNamed(rest[++i]) : std::nullopt;
            if (!request.style)
                return usage(err);
        } else if (rest[i] == "--paper") {
            // Held in a local first, so request.paper keeps its default until a known name has
            // been found.
            const std::optional<Paper> paper = i + 1 < rest.size() ? paperNamed(rest[++i]) : std::nullopt;
            if (!paper)
                return usage(err);
            // rfind with position 0 tests only the start of the text. Arguments with a single dash
            // are therefore taken as file names.
            request.paper = *paper;
        } else if (rest[i].rfind("--", 0) == 0) {
            return usage(err);
        } else {
            files.push_back(rest[i]);
        }
    }
    // File names may stand between options; only their order counts, the first being IN and the
    // second OUT.
    if (files.size() != 2)
        return usage(err);
    std::unique_ptr<RenderSession> session = RenderSession::open(files[0], *options, true, err);
    if (!session)
        return EXIT_UNREADABLE;
    switch (printToPdf(session->output(), files[1], request, session->measurer(), PrintPreferences{})) {
    case PrintFileResult::Done:
        return EXIT_DONE;
    case PrintFileResult::NoRoom:
        err << MSG_NO_PAGE_ROOM << '\n';
        return EXIT_UNWRITABLE;
    // Leaves the switch for the general write message below; the other results have already
    // returned.
    case PrintFileResult::Failed:
        break;
    }
    err << MSG_WRITE_FAILED << '\n';
    return EXIT_UNWRITABLE;
}
