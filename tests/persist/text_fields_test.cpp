/*
 * Feeds bytes from memory to the record reader, collecting fields, levels and the number of cut
 * fields, and sends single texts through WriteField into a memory sink. The tables fix where
 * quotes, commas, tabs and line feeds are syntax and where they are text. The last test joins both
 * sides: what the writer produces must come back through the reader.
 */
#include "persist/text_fields.h"

#include "persist/archive_bytes.h"
#include "persist/text_stream.h"

#include "text_test_support.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::vector<std::string>>;

struct Read {
    Lines lines;
    std::vector<std::int32_t> levels;
    std::size_t cut = 0;
};

// With withLevel the first column becomes the line's level instead of a field. One record serves
// all reads, so fields left over from the line before would show up as extra ones.
Read ReadRecords(std::string_view bytes, bool withLevel)
{
    MemorySource source(Bytes(bytes));
    TextReader reader(source, TextEncoding::Windows1252);
    TextRecordReader records(reader);
    Read read;
    TextRecord record;
    while (records.read(record, withLevel)) {
        read.lines.push_back(record.fields);
        read.levels.push_back(record.level);
    }
    EXPECT_FALSE(records.read(record, withLevel)); // the end stays the end
    read.cut = records.cutFields();
    return read;
}

std::string Written(std::string_view text, FieldQuoting quoting)
{
    MemorySink sink;
    TextWriter writer(sink);
    WriteField(writer, text, quoting);
    EXPECT_TRUE(writer.finish());
    return std::string(sink.bytes().begin(), sink.bytes().end());
}

} // namespace

// A quote opens a quoted field only at the field's start, and a comma separates only after a
// quoted field. Tab and line feed end the field or line even inside quotes, so an unclosed quote
// cannot swallow the following lines.
TEST(TextRecordReader, FollowsTheQuotingRules)
{
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    // Empty fields at the end of a line are dropped, so a quoted empty one before a line feed
    // leaves a line without fields, while a lone quote at the end of the data gives no line at
    // all.
    const Case cases[] = {
        {"quotedCommaAndDoubledQuotes", R"("a,b","say ""hi""")", {{"a,b", R"(say "hi")"}}},
        {"unquotedCommaIsText", "a,b", {{"a,b"}}},
        {"quotedThenUnquotedKeepsItsCommas", R"("a",b,c)", {{"a", "b,c"}}},
        {"textAfterTheClosingQuoteIsKept", "\"ab\"cd\tx", {{"abcd", "x"}}},
        {"tabEndsAFieldInsideQuotes", "\"a\tb\"", {{"a", "b\""}}},
        {"lineFeedEndsALineInsideQuotes", "\"a\nb\"", {{"a"}, {"b\""}}},
        {"strayQuotesAreText", "ab\"c\td\"", {{"ab\"c", "d\""}}},
        {"emptyQuotedFieldEndsTheLine", "\"\"\nx", {{}, {"x"}}},
        {"tabs", "A\tBoss\r\nB\tHelper\r\n", {{"A", "Boss"}, {"B", "Helper"}}},
        {"noFinalLineFeed", "a\tb", {{"a", "b"}}},
        {"trailingEmptyFieldIsNoColumn", "a\t\nb\t", {{"a"}, {"b"}}},
        {"leadingEmptyFieldIsAColumn", "\tb", {{"", "b"}}},
        {"blankLinesHaveNoFields", "a\n\n\r\nb\n", {{"a"}, {}, {}, {"b"}}},
        {"controlBytesAreText", std::string("a\0b\x01\x1A", 5), {{std::string("a\0b\x01\x1A", 5)}}},
        {"nothing", "", {}},
        {"loneQuote", "\"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadRecords(c.bytes, false).lines, c.lines);
    }
}

TEST(TextRecordReader, ReadsLevelsSaturatingAndKeepsLinesWhoseLevelIsNoNumber)
{
    // The blank line and the final 7 both have no fields, but their levels are 0 and 7.
    const Read read = ReadRecords("3\tx\n 12\ty\nabc\tz\n0\tw\n99999999999\tv\n\n7", true);
    EXPECT_EQ(read.lines, (Lines{{"x"}, {"y"}, {"z"}, {"w"}, {"v"}, {}, {}}));
    EXPECT_EQ(read.levels, (std::vector<std::int32_t>{3, 12, 0, 0, MAX_TEXT_LEVEL, 0, 7}));
}

TEST(TextRecordReader, KeepsTheFirst65535BytesOfAField)
{
    // The 1048576 bytes are cut to 65535 and the rest is skipped up to the tab, so "next" is still
    // the second field.
    const std::string huge(1 << 20, 'x');
    const Read read = ReadRecords(huge + "\tnext\n" + std::string(MAX_FIELD_BYTES, 'y'), false);
    ASSERT_EQ(read.lines.size(), 2u);
    ASSERT_EQ(read.lines[0].size(), 2u);
    EXPECT_EQ(read.lines[0][0], std::string(MAX_FIELD_BYTES, 'x'));
    EXPECT_EQ(read.lines[0][1], "next");
    EXPECT_EQ(read.lines[1][0].size(), MAX_FIELD_BYTES); // exactly the limit is no cut
    EXPECT_EQ(read.cut, 1u);
}

TEST(ReadSaturatingNumber, ReadsLeadingDigitsHeldAtTheLimit)
{
    struct Case {
        const char* text;
        std::int32_t limit;
        std::int32_t expected;
    };
    // The last text is ten times 2 to the 64th, which would wrap a 64-bit sum to 0, so the limit
    // must hold while digits are being read.
    const Case cases[] = {
        {"16", 0xFFFF, 16},       {"  42x", 0xFFFF, 42},   {"", 0xFFFF, 0},
        {"x1", 0xFFFF, 0},        {"-5", 0xFFFF, 0},       {"65535", 0xFFFF, 65535},
        {"65536", 0xFFFF, 65535}, {"32768", 32767, 32767}, {"184467440737095516160", 32767, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadSaturatingNumber(c.text, c.limit), c.expected);
    }
}

TEST(WriteField, QuotesWhereNeededAndReadsBackUnchanged)
{
    struct Case {
        const char* name;
        std::string text;
        std::string comma;
        std::string tab;
    };
    // WhenLeading adds quotes only to a text that begins with one, since the reader takes later
    // quotes as text. CR LF becomes two spaces, one per byte.
    const Case cases[] = {
        {"plain", "Ann", "\"Ann\"", "Ann"},
        {"empty", "", "\"\"", ""},
        {"quoteInside", "say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
        {"leadingQuote", "\"Bud\", Jr", "\"\"\"Bud\"\", Jr\"", "\"\"\"Bud\"\", Jr\""},
        {"comma", "a,b", "\"a,b\"", "a,b"},
        {"lineBreaksAndTabsBecomeSpaces", "a\tb\r\nc", "\"a b  c\"", "a b  c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(c.text, FieldQuoting::Always), c.comma);
        EXPECT_EQ(Written(c.text, FieldQuoting::WhenLeading), c.tab);
        // Each written field, followed by a second one, reads back as the text (spaces for breaks).
        std::string expected = c.text;
        for (char& ch : expected) {
            if (ch == '\t' || ch == '\r' || ch == '\n')
                ch = ' ';
        }
        // Without the second field an empty text would end the line and be dropped on reading.
        EXPECT_EQ(ReadRecords(c.comma + ",\"z\"", false).lines, (Lines{{expected, "z"}}));
        EXPECT_EQ(ReadRecords(c.tab + "\tz", false).lines, (Lines{{expected, "z"}}));
    }
}
