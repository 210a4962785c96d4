/*
 * Turns the arguments into one action: a leading wait switch returns at once, otherwise the
 * non-empty arguments become paths.
 */
#include "command_line.h"

#include <QDir>

CommandLineAction InterpretCommandLine(const QStringList& arguments, const QString& workingDir)
{
    CommandLineAction action;
    if (!arguments.isEmpty()) {
        const QString& first = arguments.front();
        // The whole argument, never a prefix: "/etc/charts/a.ovc" is a path.
        if (first.size() == 2 && (first[0] == u'-' || first[0] == u'/') &&
            (first[1] == u'e' || first[1] == u'E')) {
            action.kind = CommandLineAction::Kind::Wait;
            return action;
        }
    }
    const QDir base(workingDir);
    for (const QString& argument : arguments) {
        // With /home/ann as base, "a/../b.ovc" becomes /home/ann/b.ovc; an absolute argument
        // ignores the base.
        if (!argument.isEmpty())
            action.paths.push_back(QDir::cleanPath(base.absoluteFilePath(argument)));
    }
    // Arguments that are all empty leave the action at NewChart.
    if (!action.paths.isEmpty())
        action.kind = CommandLineAction::Kind::Open;
    return action;
}
