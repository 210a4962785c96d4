#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextReader;
class TextWriter;

// The longest text a field keeps: the longest string a chart file can hold. The rest of a longer
// field is read and dropped.
inline constexpr std::size_t MAX_FIELD_BYTES = 65535;
// Levels read from a line are held at this value.
inline constexpr std::int32_t MAX_TEXT_LEVEL = 32767;

// The fields of one line: every field read (an empty one too) is the next column.
struct TextRecord {
    std::vector<std::string> fields;
    std::int32_t level = 0; // 0 when the format carries none or the level field is no number
};

// Reads lines of the three text formats as records. A field starting with a double quote is quoted:
// inside the quotes a doubled quote is one literal quote, and any other character after a quote
// closes the quotes (and is then read as usual). A field ends at a line feed, at the end of the
// data, at a tab (inside quotes too) or, in a quoted field once its quotes have closed, at a comma;
// so commas in unquoted fields are text. An empty field at a line feed ends the line without
// adding a column, so a trailing empty field is not reported and a blank line has no fields.
class TextRecordReader {
public:
    explicit TextRecordReader(TextReader& reader) : m_reader(reader) {}

    // Reads the next line; false at the end of the data (record then empty). With levels the first
    // field is the level: its leading decimal digits after any blanks, held at MAX_TEXT_LEVEL; a
    // level field that is empty or starts with anything else reads as 0 and the line's other
    // fields still belong to this record.
    bool read(TextRecord& record, bool withLevel);

    // Fields cut to MAX_FIELD_BYTES so far.
    std::size_t cutFields() const { return m_cutFields; }

private:
    enum class FieldEnd { Field, EndOfLine, EndOfData };
    FieldEnd readField(std::string& field);

    TextReader& m_reader;
    std::size_t m_cutFields = 0;
};

// The leading decimal number of a text after any blanks, held at `limit` (>= 0); 0 when there are
// no digits.
std::int32_t ReadSaturatingNumber(std::string_view text, std::int32_t limit);

// How texts are written as fields.
enum class FieldQuoting {
    Always,      // the comma format: every text in quotes
    WhenLeading, // the tab formats: only a text that starts with a quote, so it reads back unchanged
};

// Writes one text as a field: in quotes with every quote doubled when the quoting asks for it,
// else as it stands. Tab, carriage return and line feed, which no field can hold, become spaces.
void WriteField(TextWriter& writer, std::string_view text, FieldQuoting quoting);
