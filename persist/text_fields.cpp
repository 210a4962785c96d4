/*
 * Splits buffered text into records of fields and writes single fields in the matching quoting.
 * TextRecordReader::read calls readField until a line or the data ends, and readField reports what
 * stopped it. A line end that follows text is put back and reported by the next call, so read
 * handles texts and line ends separately.
 */
#include "text_fields.h"

#include "text_stream.h"

#include <algorithm>

namespace {

constexpr int QUOTE = '"';

} // namespace

TextRecordReader::FieldEnd TextRecordReader::readField(std::string& field)
{
    field.clear();
    bool cut = false;
    const auto keep = [&](int c) {
        if (field.size() < MAX_FIELD_BYTES)
            field += static_cast<char>(c);
        else
            cut = true;
    };
    int c = m_reader.get();
    const bool quoted = c == QUOTE;
    bool inQuotes = quoted;
    if (!quoted)
        m_reader.unget();
    FieldEnd end = FieldEnd::Field;
    for (;;) {
        c = m_reader.get();
        if (inQuotes && c == QUOTE) {
            // One character of look-ahead tells a doubled quote from a closing one: "a""b", keeps
            // a"b, and the comma then ends the field.
            c = m_reader.get();
            if (c == QUOTE) {
                keep(c);
                continue;
            }
            inQuotes = false; // the character after the closing quote counts as usual
        }
        if (c == TextReader::END) {
            end = FieldEnd::EndOfData;
            break;
        }
        if (c == '\n') {
            end = FieldEnd::EndOfLine;
            break;
        }
        if (c == '\t' || (c == ',' && quoted && !inQuotes))
            break;
        keep(c);
    }
    if (cut)
        ++m_cutFields;
    // A tab always yields a column, even an empty one, but an empty field at a line feed or the
    // end yields none.
    if (field.empty() || end == FieldEnd::Field)
        return end;
    // A text is delivered first; the line feed or the end of data is reported by the next read.
    if (end == FieldEnd::EndOfLine)
        m_reader.unget();
    return FieldEnd::Field;
}

bool TextRecordReader::read(TextRecord& record, bool withLevel)
{
    record.fields.clear();
    record.level = 0;
    std::string field;
    bool started = false; // something of this line was read
    if (withLevel) {
        switch (readField(field)) {
        case FieldEnd::EndOfData:
            return false;
        case FieldEnd::EndOfLine:
            return true;
        case FieldEnd::Field:
            record.level = ReadSaturatingNumber(field, MAX_TEXT_LEVEL);
            started = true;
            break;
        }
    }
    for (;;) {
        switch (readField(field)) {
        case FieldEnd::Field:
            record.fields.push_back(std::move(field));
            started = true;
            break;
        case FieldEnd::EndOfLine:
            return true;
        case FieldEnd::EndOfData:
            // A last line without a line feed still counts once it gave a level or a field; the
            // next call returns false.
            return started;
        }
    }
}

std::int32_t ReadSaturatingNumber(std::string_view text, std::int32_t limit)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::int64_t value = 0; // at most limit * 10 + 9 before it is held
    // Clamping at each digit bounds the value however many follow: with limit 32767, 99999 goes 9,
    // 99, 999, 9999, 32767.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), limit);
    return static_cast<std::int32_t>(value);
}

void WriteField(TextWriter& writer, std::string_view text, FieldQuoting quoting)
{
    // readField gives quotes a meaning only in a field that starts with one, so a"b can stand as
    // it is, while "a"b becomes """a""b".
    const bool quote = quoting == FieldQuoting::Always || (!text.empty() && text.front() == QUOTE);
    if (quote)
        writer.put(QUOTE);
    for (const char c : text) {
        if (c == '\t' || c == '\r' || c == '\n') {
            writer.put(' ');
            continue;
        }
        writer.put(c);
        if (quote && c == QUOTE)
            writer.put(QUOTE);
    }
    if (quote)
        writer.put(QUOTE);
}
