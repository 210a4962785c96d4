#pragma once
#include <cstdint>
#include <optional>

class TextReader;
struct TextRecord;

// How a headerless text marks levels by indentation: a leading tab is one level, and so is every
// run of spacesPerLevel leading spaces (the smallest number of spaces any line is indented by;
// 0 when no line is indented by spaces). Leftover spaces short of a whole level count for nothing,
// so "      Bob" under 4-space indentation is one level deep.
struct IndentedList {
    std::uint32_t spacesPerLevel = 0;
};

// Reads the data to its end and answers whether it is an indented list: some line starts with a tab
// or a space, and the lines are not a table. A table is what the program's own tab export writes:
// every line holds the same number of tabs (at least one), so a first column that is empty on some
// lines is never taken for indentation. Blank lines (nothing but tabs and spaces) are not counted.
// Reads bytes, not fields: a line starting with a double quote is not indented.
std::optional<IndentedList> DetectIndentedList(TextReader& reader);

// True when a record holds nothing but spaces: an indented list leaves such lines out.
bool IsBlankRecord(const TextRecord& record);

// Takes a line's indentation off its record and answers its depth: the leading empty (or
// all-space) fields are the leading tabs, and the leading spaces of the first field with text are
// removed from it. Depth is held at 32767, as levels read from a line are.
std::int32_t TakeIndentation(TextRecord& record, const IndentedList& shape);
