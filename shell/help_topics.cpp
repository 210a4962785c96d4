/*
 * Holds the rules for locating the collection, addressing its pages and choosing F1's topic,
 * without touching the disk or keeping state.
 */
#include "shell/help_topics.h"

#include <QDir>

QStringList HelpCollectionCandidates(const QString& appDir, const QString& environment)
{
    QStringList candidates;
    if (!environment.isEmpty())
        candidates << environment;
    const QDir dir(appDir);
    // From /opt/x/bin the first gives /opt/x/share/orvanelle/help/orvanelle.qhc; cleanPath
    // resolves ".." in the text alone, so the path need not exist.
    candidates << QDir::cleanPath(dir.filePath(QStringLiteral("../share/orvanelle/help/orvanelle.qhc")))
               << QDir::cleanPath(dir.filePath(QStringLiteral("../../share/orvanelle/help/orvanelle.qhc")));
    return candidates;
}

QString HelpIdentifier(int commandId)
{
    return QStringLiteral("command.%1").arg(commandId);
}

QUrl HelpPage(const QString& page)
{
    return QUrl(QStringLiteral("qthelp://org.orvanelle.manual/manual/") + page);
}

HelpRequest DecideHelpRequest(std::optional<int> formCommand, std::optional<int> highlightedCommand)
{
    if (formCommand)
        return {formCommand};
    if (highlightedCommand)
        return {highlightedCommand};
    return {};
}
