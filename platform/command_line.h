#pragma once
#include <QString>
#include <QStringList>

// What the editor does with its command line.
struct CommandLineAction {
    enum class Kind {
        NewChart, // no arguments: start with a new chart
        Wait,     // the wait switch: start without a chart, for paths sent through the instance channel
        Open,     // open each path
    };
    Kind kind = Kind::NewChart;
    QStringList paths; // absolute and clean; only with Open
};

// Interprets the arguments after the program name. The wait switch is a first argument that is
// exactly "-e", "-E", "/e" or "/E"; the arguments after it are ignored. Every other argument is a
// path, made absolute against workingDir; empty arguments are skipped.
CommandLineAction InterpretCommandLine(const QStringList& arguments, const QString& workingDir);
