#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class ByteSink;
class ByteSource;

// How the bytes of a text file stand for characters. Model strings are Windows-1252 either way.
enum class TextEncoding : std::uint8_t {
    Windows1252, // every byte is one character, as stored
    Utf8,        // converted while reading; a character the code page lacks becomes "?"
};

// The encoding of a text file's bytes: UTF-8 when they start with its byte-order mark; Windows-1252
// when their first field is ownHeader (bare or in double quotes, non-empty), since the program
// writes its own texts byte for byte and a Windows-1252 text can happen to be valid UTF-8 ("Ã©");
// otherwise UTF-8 when they are valid UTF-8 throughout and hold at least one multi-byte sequence
// (plain ASCII reads the same both ways), Windows-1252 when not. Reads the source to its end.
TextEncoding DetectTextEncoding(ByteSource& source, std::string_view ownHeader = {});

// Sequential character reader over a file or a memory block, 512 bytes at a time. Carriage returns
// are skipped wherever they occur, so CR LF and LF line ends read alike. With UTF-8 a leading
// byte-order mark is dropped and each sequence comes out as its Windows-1252 byte ("?" for one the
// code page cannot hold, and for each byte of a broken sequence).
class TextReader {
public:
    static constexpr int END = -1;
    static constexpr std::size_t BUFFER_SIZE = 512;

    TextReader(ByteSource& source, TextEncoding encoding);
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // The next character as 0..255, or END at the end of the data (and on every call after it).
    int get()
    {
        if (m_putBack) {
            m_putBack = false;
            return m_last;
        }
        for (;;) {
            if (m_pos == m_end && !refill())
                return m_last = END;
            const unsigned char b = m_buffer[m_pos++];
            if (b == '\r')
                continue;
            if (b >= 0x80 && m_encoding == TextEncoding::Utf8)
                return m_last = decodeSequence();
            return m_last = b;
        }
    }
    // Hands the character last returned by get() back to the next get(); one level only.
    void unget() { m_putBack = true; }

    // True once the data has ended short of the size the source announced: a read error.
    bool failed() const { return m_sourceEnded && m_pos == m_end && m_consumed < m_expected; }

private:
    // Moves unread bytes to the front and fills the rest; false when nothing is left.
    bool refill();
    // The lead byte at m_pos - 1 and what follows it, as one Windows-1252 character.
    int decodeSequence();

    ByteSource& m_source;
    TextEncoding m_encoding;
    std::array<unsigned char, BUFFER_SIZE> m_buffer{};
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::uint64_t m_consumed = 0; // bytes read from the source so far
    std::uint64_t m_expected = 0; // the size the source announced
    bool m_sourceEnded = false;
    bool m_putBack = false;
    int m_last = END;
};

// Sequential writer over a file or a memory block, 512 bytes at a time. Lines end with CR LF.
class TextWriter {
public:
    static constexpr std::size_t BUFFER_SIZE = 512;

    explicit TextWriter(ByteSink& sink) : m_sink(sink) {}
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void put(char c)
    {
        if (m_used == BUFFER_SIZE)
            flush();
        m_buffer[m_used++] = static_cast<std::uint8_t>(c);
    }
    void put(std::string_view text);
    void endLine()
    {
        put('\r');
        put('\n');
    }
    // Writes what is buffered; false when this or any earlier write to the sink failed. Bytes put
    // after a failure are dropped.
    [[nodiscard]] bool finish();

private:
    void flush();

    ByteSink& m_sink;
    std::array<std::uint8_t, BUFFER_SIZE> m_buffer{};
    std::size_t m_used = 0;
    bool m_failed = false;
};
