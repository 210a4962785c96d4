#include "indented_list.h"

#include "text_fields.h"
#include "text_stream.h"

#include <algorithm>
#include <string>

namespace {

bool isSpaces(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

} // namespace

std::optional<IndentedList> DetectIndentedList(TextReader& reader)
{
    std::uint32_t smallestSpaces = 0;  // 0: no line indented by spaces yet
    bool indented = false;             // some line starts with a tab or a space
    std::optional<std::uint64_t> tabs; // the tabs of every line so far, while all lines agree
    bool tabsAgree = true;

    // One line at a time: its leading tabs and spaces, whether it holds text, and its tab count.
    std::uint64_t lineTabs = 0;
    std::uint32_t leadingSpaces = 0;
    bool leadingTab = false;
    bool inPrefix = true;
    bool hasText = false;
    const auto endLine = [&] {
        if (hasText) {
            if (leadingTab || leadingSpaces > 0)
                indented = true;
            if (leadingSpaces > 0 && (smallestSpaces == 0 || leadingSpaces < smallestSpaces))
                smallestSpaces = leadingSpaces;
            if (!tabs)
                tabs = lineTabs;
            else if (*tabs != lineTabs)
                tabsAgree = false;
        }
        lineTabs = 0;
        leadingSpaces = 0;
        leadingTab = false;
        inPrefix = true;
        hasText = false;
    };
    for (int c = reader.get(); c != TextReader::END; c = reader.get()) {
        if (c == '\n') {
            endLine();
            continue;
        }
        if (c == '\t')
            ++lineTabs;
        if (inPrefix && c == '\t') {
            leadingTab = true;
        } else if (inPrefix && c == ' ') {
            if (leadingSpaces < UINT32_MAX)
                ++leadingSpaces;
        } else {
            inPrefix = false;
            hasText = hasText || (c != ' ' && c != '\t');
        }
    }
    endLine();
    if (!indented || (tabsAgree && tabs && *tabs > 0))
        return std::nullopt;
    return IndentedList{smallestSpaces};
}

bool IsBlankRecord(const TextRecord& record)
{
    return std::all_of(record.fields.begin(), record.fields.end(), isSpaces);
}

std::int32_t TakeIndentation(TextRecord& record, const IndentedList& shape)
{
    std::vector<std::string>& fields = record.fields;
    std::uint64_t tabs = 0;
    std::uint64_t spaces = 0;
    std::size_t first = 0;
    // Every field before the first with text ended at a tab of the indentation.
    while (first + 1 < fields.size() && isSpaces(fields[first])) {
        spaces += fields[first].size();
        ++tabs;
        ++first;
    }
    if (first < fields.size()) {
        std::string& text = fields[first];
        const std::size_t leading = std::min(text.find_first_not_of(' '), text.size());
        spaces += leading;
        text.erase(0, leading);
    }
    fields.erase(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(first));
    const std::uint64_t depth = tabs + (shape.spacesPerLevel > 0 ? spaces / shape.spacesPerLevel : 0);
    return static_cast<std::int32_t>(std::min<std::uint64_t>(depth, MAX_TEXT_LEVEL));
}
