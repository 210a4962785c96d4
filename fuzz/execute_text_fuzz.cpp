// Execute text as a second editor (or anything running as this user) sends it: parse any bytes,
// apply the execution rule, and check that the commands read write back to a text that reads the
// same.
#include "platform/execute_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string Encode(const ExecuteCommand& command)
{
    std::string text = "[" + command.name;
    if (!command.arguments.empty()) {
        text += '(';
        for (std::size_t i = 0; i < command.arguments.size(); ++i) {
            if (i > 0)
                text += ',';
            text += '"';
            for (char c : command.arguments[i])
                text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
        text += ')';
    }
    return text + "]";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ExecuteParse parse = ParseExecuteText(text);
    const ExecuteOpen open = PathsToOpen(text);
    if (open.paths.size() > parse.commands.size())
        std::abort();
    if (!open.stoppedEarly && (parse.syntaxError || open.paths.size() != parse.commands.size()))
        std::abort();

    std::string again;
    for (const ExecuteCommand& command : parse.commands) {
        if (command.name.size() > 257)
            std::abort();
        for (const std::string& argument : command.arguments) {
            if (argument.find_first_of("\t\n") != std::string::npos)
                std::abort();
        }
        // A command without arguments and one with empty parentheses read alike but for the
        // arguments list, which is empty in both.
        again += Encode(command);
    }
    const ExecuteParse reread = ParseExecuteText(again);
    if (reread.syntaxError || reread.commands != parse.commands)
        std::abort();
    return 0;
}
