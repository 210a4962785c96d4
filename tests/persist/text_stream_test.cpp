/*
 * Checks text reading, encoding detection and text writing on byte strings in memory. Inputs
 * become a source for the reader or the detector, and the characters or encoding that come out are
 * compared with literals. A source that promises more than it delivers and a sink that can refuse
 * writes bring out the failure state, which reader and writer report after the work is done.
 */
#include "persist/text_stream.h"

#include "persist/archive_bytes.h"

#include "text_test_support.h"

#include <gtest/gtest.h>

namespace {

// Drains a reader and checks two rules for each input: a read past the end gives END again, and a
// source that delivers everything leaves no failure set.
std::string ReadAll(std::string_view bytes, TextEncoding encoding)
{
    MemorySource source(Bytes(bytes));
    TextReader reader(source, encoding);
    std::string text;
    // c has to be an int: END is compared before the value is narrowed to char, where it could
    // coincide with a real character.
    for (int c; (c = reader.get()) != TextReader::END;)
        text += static_cast<char>(c);
    EXPECT_EQ(reader.get(), TextReader::END);
    EXPECT_FALSE(reader.failed());
    return text;
}

TextEncoding Detect(std::string_view bytes)
{
    MemorySource source(Bytes(bytes));
    return DetectTextEncoding(source);
}

// 511 bytes of filler put the next sequence across the end of the first 512-byte buffer.
const std::string FILLER(511, 'a');

// Announces more bytes than it delivers: a file that fails part way.
class ShortSource final : public ByteSource {
public:
    explicit ShortSource(std::string_view bytes) : m_inner(Bytes(bytes)) {}
    std::uint64_t size() const override { return m_inner.size() + 100; }
    std::size_t read(std::span<std::uint8_t> data) override { return m_inner.read(data); }

private:
    MemorySource m_inner;
};

// Records the size of every write; fails from the write numbered failAt on.
class ChunkSink final : public ByteSink {
public:
    bool write(std::span<const std::uint8_t> data) override
    {
        // writes.size() is the zero-based number of the coming write. A refused write is not
        // recorded, so the number stays at failAt and later writes are refused too.
        if (writes.size() == failAt)
            return false;
        writes.push_back(data.size());
        bytes.append(data.begin(), data.end());
        return true;
    }
    std::vector<std::size_t> writes;
    std::string bytes;
    std::size_t failAt = static_cast<std::size_t>(-1);
};

} // namespace

// Code points from the Windows-1252 table: U+00E9 is 0xE9, U+20AC (euro) 0x80; U+65E5 has no byte.
TEST(TextReader, SkipsCarriageReturnsAndConvertsUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        std::string chars;
    };
    // In the two buffer rows the filler puts 0xC3, or the carriage return, at byte 512, and what
    // belongs to it starts the next buffer. The broken row gives ? for 0xC3, keeps the bracket,
    // then gives ? for 0xE2 and for 0x82.
    const Case cases[] = {
        {"crLfAndLoneCr", "a\r\nb\rc\n", TextEncoding::Windows1252, "a\nbc\n"},
        {"bytesStayBytes", "caf\xC3\xA9\xEF\xBB\xBF", TextEncoding::Windows1252, "caf\xC3\xA9\xEF\xBB\xBF"},
        {"controlAndNulBytesKept", std::string("a\0\x01\x7F", 4), TextEncoding::Windows1252,
         std::string("a\0\x01\x7F", 4)},
        {"utf8", "caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5", TextEncoding::Utf8, "caf\xE9 \x80 ?"},
        {"byteOrderMarkDropped", "\xEF\xBB\xBFZo\xC3\xAB", TextEncoding::Utf8, "Zo\xEB"},
        {"laterMarkIsACharacterWithoutAByte", "x\xEF\xBB\xBF", TextEncoding::Utf8, "x?"},
        {"brokenSequenceGivesOneMarkPerByte", "\xC3(\xE2\x82", TextEncoding::Utf8, "?(??"},
        {"sequenceAcrossTheBufferEnd", FILLER + "\xC3\xA9z", TextEncoding::Utf8, FILLER + "\xE9z"},
        {"crAcrossTheBufferEnd", FILLER + "\r\nz", TextEncoding::Windows1252, FILLER + "\nz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(c.bytes, c.encoding), c.chars);
    }
}

TEST(TextReader, UngetHandsBackOneCharacterAndFailedReportsAShortRead)
{
    MemorySource source(Bytes("ab"));
    TextReader reader(source, TextEncoding::Windows1252);
    EXPECT_EQ(reader.get(), 'a');
    reader.unget();
    EXPECT_EQ(reader.get(), 'a');
    EXPECT_EQ(reader.get(), 'b');
    EXPECT_EQ(reader.get(), TextReader::END);
    reader.unget();
    EXPECT_EQ(reader.get(), TextReader::END);
    EXPECT_FALSE(reader.failed());

    ShortSource broken("abc");
    TextReader short_reader(broken, TextEncoding::Windows1252);
    while (short_reader.get() != TextReader::END) {
    }
    EXPECT_TRUE(short_reader.failed());
}

TEST(DetectTextEncoding, Utf8OnlyWithAMarkOrValidMultiByteText)
{
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding expected;
    };
    // One bad sequence outweighs the valid ones, so the scan has to go past the first buffer: the
    // row with 2000 x ends in a lone 0xE9 and gives Windows-1252. A leading mark decides by
    // itself, even before invalid bytes.
    const Case cases[] = {
        {"empty", "", TextEncoding::Windows1252},
        {"asciiOnly", "Name\tPosition\r\n", TextEncoding::Windows1252},
        {"validMultiByte", "caf\xC3\xA9", TextEncoding::Utf8},
        {"latin1Byte", "caf\xE9", TextEncoding::Windows1252},
        {"markWithAsciiOnly",
         "\xEF\xBB\xBF"
         "abc",
         TextEncoding::Utf8},
        {"markBeforeInvalidBytes", "\xEF\xBB\xBF\xE9", TextEncoding::Utf8},
        {"sequenceAcrossTheBufferEnd", FILLER + "\xC3\xA9", TextEncoding::Utf8},
        {"truncatedAtTheEnd", "caf\xC3\xA9\xC3", TextEncoding::Windows1252},
        {"invalidAfterTheFirstBuffer", "\xC3\xA9" + std::string(2000, 'x') + "\xE9",
         TextEncoding::Windows1252},
        {"overlongSlash", "\xC0\xAF", TextEncoding::Windows1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Detect(c.bytes), c.expected);
    }
}

TEST(DetectTextEncoding, OwnHeaderMeansWindows1252WithoutAMark)
{
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding expected;
    };
    // The bytes C3 A9 alone would mean UTF-8, so the first two rows show the header name winning
    // over them. It has to be the whole first field, bare or in closed quotes; Owner or a later
    // field does not count.
    const Case cases[] = {
        {"bare", "Own\tName\r\n\xC3\xA9", TextEncoding::Windows1252},
        {"quoted", "\"Own\",\"Name\"\r\n\xC3\xA9", TextEncoding::Windows1252},
        {"alone", "Own", TextEncoding::Windows1252},
        {"marked", "\xEF\xBB\xBFOwn\tName\r\n\xC3\xA9", TextEncoding::Utf8},
        {"longerName", "Owner\t\xC3\xA9", TextEncoding::Utf8},
        {"notFirst", "x\tOwn\t\xC3\xA9", TextEncoding::Utf8},
        {"quoteNotClosed", "\"Own\tName\r\n\xC3\xA9", TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource source(Bytes(c.bytes));
        EXPECT_EQ(DetectTextEncoding(source, "Own"), c.expected);
    }
}

TEST(TextWriter, WritesInBufferSizedChunksAndReportsFailure)
{
    ChunkSink sink;
    TextWriter writer(sink);
    const std::string line(700, 'x');
    writer.put(line);
    writer.endLine();
    writer.put('y');
    ASSERT_TRUE(writer.finish());
    EXPECT_EQ(sink.bytes, line + "\r\ny");
    // 700 characters, two for the line end and one y make 703 bytes: a full buffer of 512, then
    // the remaining 191 from finish().
    EXPECT_EQ(sink.writes, (std::vector<std::size_t>{512, 191}));

    ChunkSink failing;
    failing.failAt = 0;
    TextWriter broken(failing);
    // The 700 characters overflow the buffer, so a write is refused before finish() is called; the
    // later put must not hide that from its result.
    broken.put(line);
    broken.put('z');
    EXPECT_FALSE(broken.finish());
    EXPECT_TRUE(failing.bytes.empty());
}
