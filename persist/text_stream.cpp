#include "text_stream.h"

#include "archive_bytes.h"

#include "model/cp1252.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
constexpr std::size_t MAX_SEQUENCE = 4; // bytes of the longest UTF-8 sequence

// True when text's first field is header, bare or quoted: what follows it ends the field.
bool startsWithField(std::string_view text, std::string_view header)
{
    const bool quoted = text.starts_with('"');
    if (quoted)
        text.remove_prefix(1);
    if (!text.starts_with(header))
        return false;
    text.remove_prefix(header.size());
    if (quoted)
        return text.starts_with('"');
    return text.empty() || text.front() == '\t' || text.front() == ',' || text.front() == '\r' ||
           text.front() == '\n';
}

} // namespace

TextEncoding DetectTextEncoding(ByteSource& source, std::string_view ownHeader)
{
    // Chunks are scanned up to their last possibly incomplete sequence, which moves to the front.
    std::array<std::uint8_t, TextReader::BUFFER_SIZE> chunk{};
    std::size_t kept = 0;
    bool first = true;
    bool multiByte = false;
    for (;;) {
        const std::size_t got = source.read(std::span(chunk).subspan(kept));
        const bool last = got < chunk.size() - kept;
        const std::size_t filled = kept + got;
        const std::string_view text(reinterpret_cast<const char*>(chunk.data()), filled);
        // The first chunk holds the mark or the header whole: a source delivers less than asked
        // only at its end.
        if (first && text.starts_with(UTF8_BOM))
            return TextEncoding::Utf8;
        if (first && !ownHeader.empty() && startsWithField(text, ownHeader))
            return TextEncoding::Windows1252;
        first = false;
        std::size_t i = 0;
        while (i < filled && (last || filled - i >= MAX_SEQUENCE)) {
            const std::size_t start = i;
            if (!DecodeUtf8(text, i))
                return TextEncoding::Windows1252;
            multiByte = multiByte || i - start > 1;
        }
        if (last)
            return multiByte ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        kept = filled - i;
        std::memmove(chunk.data(), chunk.data() + i, kept);
    }
}

TextReader::TextReader(ByteSource& source, TextEncoding encoding)
    : m_source(source), m_encoding(encoding), m_expected(source.size())
{
    // The first fill holds the whole mark when there is one: a source delivers less than asked only
    // at its end.
    if (encoding == TextEncoding::Utf8 && refill() &&
        std::string_view(reinterpret_cast<const char*>(m_buffer.data()), m_end).starts_with(UTF8_BOM))
        m_pos = UTF8_BOM.size();
}

bool TextReader::refill()
{
    const std::size_t kept = m_end - m_pos;
    std::memmove(m_buffer.data(), m_buffer.data() + m_pos, kept);
    m_pos = 0;
    m_end = kept;
    if (!m_sourceEnded) {
        const std::size_t want = m_buffer.size() - kept;
        const std::size_t got = m_source.read(std::span(m_buffer).subspan(kept));
        m_consumed += got;
        m_end += got;
        m_sourceEnded = got < want;
    }
    return m_end > 0;
}

int TextReader::decodeSequence()
{
    // Only a sequence cut by the end of the buffer needs the next bytes; refill keeps the lead.
    --m_pos;
    if (m_end - m_pos < MAX_SEQUENCE && !m_sourceEnded)
        refill();
    const std::string_view rest(reinterpret_cast<const char*>(m_buffer.data()) + m_pos, m_end - m_pos);
    std::size_t length = 0;
    const std::optional<char32_t> c = DecodeUtf8(rest, length);
    m_pos += length;
    return static_cast<unsigned char>(c ? Windows1252Byte(*c) : '?');
}

void TextWriter::put(std::string_view text)
{
    while (!text.empty()) {
        if (m_used == BUFFER_SIZE)
            flush();
        const std::size_t n = std::min(text.size(), BUFFER_SIZE - m_used);
        std::memcpy(m_buffer.data() + m_used, text.data(), n);
        m_used += n;
        text.remove_prefix(n);
    }
}

void TextWriter::flush()
{
    if (!m_failed && m_used > 0)
        m_failed = !m_sink.write(std::span(m_buffer).first(m_used));
    m_used = 0;
}

bool TextWriter::finish()
{
    flush();
    return !m_failed;
}
