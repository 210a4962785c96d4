// The chart editor: starts the application object with the command line and runs the event loop.
#include "shell/corvanelleapp.h"
#include "model/strings.h"

#include "platform/command_line.h"
#include "platform/instance_channel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <optional>
#include <string_view>

namespace {
// True if at least one of the three variables is non-empty; one that is set but empty counts as
// unset. QT_QPA_PLATFORM counts too, because a Qt platform named there, such as offscreen, can run
// with no display server.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QStringList Arguments(int argc, char** argv)
{
    // The loop starts at 1 because argv[0] is the program's name. The bytes are decoded by the
    // locale's encoding, which needs no application object, so main can call this before it
    // creates one.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Without a display the editor cannot run; a running editor can still take the paths.
int WithoutDisplay(int argc, char** argv, const CommandLineAction& action)
{
    // A QCoreApplication needs no display, where a QApplication would end the process for want of
    // one.
    QCoreApplication core(argc, argv);
    const QString socketPath = InstanceSocketPath();
    if (action.kind == CommandLineAction::Kind::Open && !socketPath.isEmpty()) {
        // No answer is not an error of its own: control falls through to the "no display" message
        // and exit code 1.
        if (const std::optional<InstanceAnswer> answer =
                SendToRunningInstance(socketPath, OpenRequestText(action.paths))) {
            if (*answer == InstanceAnswer::Ok)
                return 0;
            const int code = static_cast<int>(*answer);
            // The string ids must follow the order of the answer codes: code 1 gives INSTANCE_BUSY
            // itself, code 2 the id after it.
            std::fprintf(stderr, "orvanelle: %s\n", LoadString(str::INSTANCE_BUSY + code - 1));
            return code;
        }
    }
    std::fprintf(stderr, "orvanelle: no display (DISPLAY and WAYLAND_DISPLAY are empty)\n");
    return 1;
}

// --help and --version answer before anything else starts, with or without a display.
std::optional<int> AnswerConventions(int argc, char** argv)
{
    // Only a lone option is answered here. With a second argument, as in "--help chart.ovc",
    // everything goes on to InterpretCommandLine.
    if (argc != 2)
        return std::nullopt;
    const std::string_view arg = argv[1];
    if (arg == "--version") {
        std::printf("orvanelle " OV_VERSION "\n");
        return 0;
    }
    if (arg == "--help" || arg == "-h") {
        std::printf(
            "usage: orvanelle [FILE...]    open charts (.ovc), templates (.ovt) and text files\n"
            "       orvanelle -e           start without a chart, waiting for files\n"
            "       orvanelle --help | --version\n"
            "A running editor takes the files and this command exits with its answer: 0 opened,\n"
            "1 busy with a form, 2 no menu, 3 failed. Settings: $XDG_CONFIG_HOME/orvanelle/ORVANELL.INI\n"
            "or the file named by ORVANELLE_INI. See man orvanelle.\n");
        return 0;
    }
    return std::nullopt;
}
} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = AnswerConventions(argc, argv))
        return *answered;
    const CommandLineAction action = InterpretCommandLine(Arguments(argc, argv), QDir::currentPath());
    if (!HasDisplay())
        return WithoutDisplay(argc, argv, action);
    QApplication application(argc, argv);
    QApplication::setApplicationName("orvanelle");
    QApplication::setDesktopFileName("orvanelle");
    int status = 0;
    {
        COrvanelleApp app;
        // A value from start is the exit code: the process ends without entering the event loop
        // and without exitInstance.
        if (const std::optional<int> exit = app.start(action))
            return *exit;
        status = QApplication::exec();
        // Runs after the loop has ended but while app still exists; the block then destroys app
        // before main returns the loop's status.
        app.exitInstance();
    }
    return status;
}
