#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Where the help collection is looked for, first match wins: the file named by ORVANELLE_HELP, the
// installed place beside the program (bin/../share/orvanelle/help) and the build tree's
// (app/orvanelle/../../share/orvanelle/help). appDir: the folder of the running executable.
QStringList HelpCollectionCandidates(const QString& appDir, const QString& environment);

// The keyword identifier under which the manual files the topic of a command id.
QString HelpIdentifier(int commandId);

// The page of the manual's namespace for a page name ("index.html", "using-help.html").
QUrl HelpPage(const QString& page);

// What F1 shows: the topic of the form in front of the user (the command that opened it), else the
// topic of the highlighted menu command, else the contents.
struct HelpRequest {
    std::optional<int> command; // nullopt: the contents page
    friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};
HelpRequest DecideHelpRequest(std::optional<int> formCommand, std::optional<int> highlightedCommand);
