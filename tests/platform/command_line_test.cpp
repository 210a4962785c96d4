/*
 * Checks how the arguments of a start become one action: a new chart, waiting, or a list of
 * absolute paths to open.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, SwitchIsAWholeArgumentAndEverythingElseIsAPath)
{
    using Kind = CommandLineAction::Kind;
    struct Case {
        const char* name;
        QStringList arguments;
        Kind kind;
        QStringList paths;
    };
    // A switch counts only in first place, where a path after it is dropped; after a path, -e is
    // itself taken as a file name. Relative names are joined to /work and cleaned, so ../b c.ovc
    // gives /b c.ovc.
    const Case cases[] = {
        {"empty", {}, Kind::NewChart, {}},
        {"onlyEmptyArguments", {""}, Kind::NewChart, {}},
        {"minusE", {"-e"}, Kind::Wait, {}},
        {"slashUpperEThenPath", {"/E", "/home/ann/a.ovc"}, Kind::Wait, {}},
        {"minusUpperE", {"-E"}, Kind::Wait, {}},
        {"slashE", {"/e"}, Kind::Wait, {}},
        {"absolutePathStartingWithSlashE", {"/etc/charts/a.ovc"}, Kind::Open, {"/etc/charts/a.ovc"}},
        {"absolutePathUpperE", {"/Eng/a.ovc"}, Kind::Open, {"/Eng/a.ovc"}},
        {"longerSwitchLookalike", {"-ex"}, Kind::Open, {"/work/-ex"}},
        {"relativePaths",
         {"a.ovc", "../b c.ovc", "./d/../e.ovc"},
         Kind::Open,
         {"/work/a.ovc", "/b c.ovc", "/work/e.ovc"}},
        {"switchAfterAPath", {"a.ovc", "-e"}, Kind::Open, {"/work/a.ovc", "/work/-e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLineAction action = InterpretCommandLine(c.arguments, "/work");
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.paths, c.paths);
    }
}
