/*
 * Checks the bracketed command text that asks for charts to be opened, first the parser and then
 * the choice of paths. The parser keeps the commands read before a syntax error and sets a flag
 * beside them. PathsToOpen takes the leading open commands and tells in stoppedEarly whether
 * something ended the list before the text did.
 */
#include "platform/execute_text.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

} // namespace

TEST(ExecuteText, ParsesCommandsAndQuotedArguments)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<ExecuteCommand> commands;
        bool syntaxError;
    };
    // 257 characters is the longest name accepted; the row with one more n has 258 and fails,
    // while the print before it is kept.
    const std::string longName(257, 'n');
    // The two rows with a zero byte pass their lengths, 6 and 14, because a plain literal would
    // end at the zero. Between commands the zero ends the text without an error; inside quotes it
    // leaves the argument unclosed, which is one.
    const Case cases[] = {
        {"empty", "", {}, false},
        {"onlyWhitespace", " \t\n", {}, false},
        {"bare", "[print]", {{"print", {}}}, false},
        {"emptyParentheses", "[open()]", {{"open", {}}}, false},
        {"oneArgument", "[open(\"/a b.ovc\")]", {{"open", {"/a b.ovc"}}}, false},
        {"whitespaceEverywhere",
         " \n[open \t( \"a\" ,\n\"b\" ) ]\t[x]\n",
         {{"open", {"a", "b"}}, {"x", {}}},
         false},
        {"doubledQuotes", "[open(\"say \"\"hi\"\"\")]", {{"open", {"say \"hi\""}}}, false},
        {"emptyArgument", "[open(\"\")]", {{"open", {""}}}, false},
        {"tabAndLineFeedInside", "[open(\"a\tb\nc\")]", {{"open", {"a bc"}}}, false},
        {"carriageReturnKept", "[open(\"a\rb\")]", {{"open", {"a\rb"}}}, false},
        {"longestName", "[" + longName + "]", {{longName, {}}}, false},
        {"nameTooLong", "[print][" + longName + "n]", {{"print", {}}}, true},
        {"unterminatedQuote", "[a][open(\"x)]", {{"a", {}}}, true},
        {"unquotedArgument", "[open(x)]", {}, true},
        {"missingComma", "[open(\"a\" \"b\")]", {}, true},
        {"trailingComma", "[open(\"a\",)]", {}, true},
        {"missingCloseBracket", "[open(\"a\")", {}, true},
        {"textBetweenCommands", "[a] x [b]", {{"a", {}}}, true},
        {"nulEndsTheText", std::string("[a]\0[b", 6), {{"a", {}}}, false},
        {"nulInsideAPath", std::string("[open(\"/a\0b\")]", 14), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExecuteParse parse = ParseExecuteText(c.text);
        EXPECT_EQ(parse.commands, c.commands);
        EXPECT_EQ(parse.syntaxError, c.syntaxError);
    }
}

TEST(ExecuteText, OnlyLeadingOpenCommandsWithOneArgumentRun)
{
    struct Case {
        const char* name;
        const char* text;
        Args paths;
        bool stoppedEarly;
    };
    // The first command that is not open with exactly one argument ends the list, so [new] between
    // two opens leaves only /a and the second open does not run.
    const Case cases[] = {
        {"twoOpens", "[open(\"/a.ovc\")][open(\"/b.ovc\")]", {"/a.ovc", "/b.ovc"}, false},
        {"printFirst", "[print(\"/a.ovc\")][open(\"/b.ovc\")]", {}, true},
        {"otherInTheMiddle", "[open(\"/a\")][new][open(\"/b\")]", {"/a"}, true},
        {"twoArguments", "[open(\"/a\",\"/b\")][open(\"/c\")]", {}, true},
        {"noArgument", "[open][open(\"/c\")]", {}, true},
        {"nameIsCaseSensitive", "[OPEN(\"/a\")]", {}, true},
        {"syntaxErrorAfterAnOpen", "[open(\"/a\")][open(\"/b]", {"/a"}, true},
        {"nothing", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExecuteOpen open = PathsToOpen(c.text);
        EXPECT_EQ(open.paths, c.paths);
        EXPECT_EQ(open.stoppedEarly, c.stoppedEarly);
    }
}
