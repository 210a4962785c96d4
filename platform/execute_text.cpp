/*
 * Parses execute text and picks out the paths to open. Reader walks the text once with a single
 * position and never backs up; command() reads one bracketed command and calls quoted() for its
 * arguments. ParseExecuteText collects commands until the end or the first error, and PathsToOpen
 * keeps the leading run of open commands.
 */
#include "execute_text.h"

#include <optional>

namespace {

constexpr std::size_t MAX_NAME = 257;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

class Reader {
public:
    // Without a NUL, find returns npos and substr keeps the whole text. Only a view is held, so
    // the caller's text must outlive the reader.
    explicit Reader(std::string_view text) : m_text(text.substr(0, text.find('\0'))) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    void skipSpace()
    {
        while (!atEnd() && IsSpace(m_text[m_pos]))
            ++m_pos;
    }
    bool take(char c)
    {
        if (atEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    std::optional<ExecuteCommand> command()
    {
        if (!take('['))
            return std::nullopt;
        ExecuteCommand cmd;
        while (!atEnd() && !IsSpace(m_text[m_pos]) && m_text[m_pos] != '(' && m_text[m_pos] != ']') {
            // A name of 257 bytes passes; one more byte is a syntax error.
            if (cmd.name.size() == MAX_NAME)
                return std::nullopt;
            cmd.name += m_text[m_pos++];
        }
        skipSpace();
        if (take(']'))
            return cmd;
        if (!take('('))
            return std::nullopt;
        skipSpace();
        // Empty parentheses give no arguments. After a comma another quoted argument is required,
        // so ("a",) is an error.
        if (!take(')')) {
            do {
                skipSpace();
                std::optional<std::string> argument = quoted();
                if (!argument)
                    return std::nullopt;
                cmd.arguments.push_back(std::move(*argument));
                skipSpace();
            } while (take(','));
            if (!take(')'))
                return std::nullopt;
        }
        skipSpace();
        if (!take(']'))
            return std::nullopt;
        return cmd;
    }

private:
    std::optional<std::string> quoted()
    {
        if (!take('"'))
            return std::nullopt;
        std::string value;
        while (!atEnd()) {
            const char c = m_text[m_pos++];
            if (c == '"') {
                // A second quote right after the first stands for one quote character: "a""b"
                // yields a"b. Otherwise the string ends here.
                if (!take('"'))
                    return value;
                value += '"';
            } else if (c == '\t') {
                value += ' ';
            } else if (c != '\n') {
                value += c;
            }
        }
        return std::nullopt; // no closing quote
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

ExecuteParse ParseExecuteText(std::string_view text)
{
    ExecuteParse result;
    Reader reader(text);
    for (;;) {
        reader.skipSpace();
        if (reader.atEnd())
            return result;
        std::optional<ExecuteCommand> command = reader.command();
        if (!command) {
            result.syntaxError = true;
            return result;
        }
        result.commands.push_back(std::move(*command));
    }
}

ExecuteOpen PathsToOpen(std::string_view text)
{
    ExecuteParse parse = ParseExecuteText(text);
    ExecuteOpen result;
    for (ExecuteCommand& command : parse.commands) {
        // [open("a")][close][open("b")] yields only a, with stoppedEarly set.
        if (command.name != "open" || command.arguments.size() != 1) {
            result.stoppedEarly = true;
            return result;
        }
        result.paths.push_back(std::move(command.arguments.front()));
    }
    // Reached when every parsed command was a valid open, so only a syntax error can have cut the
    // list short.
    result.stoppedEarly = parse.syntaxError;
    return result;
}
