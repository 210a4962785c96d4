/*
 * Converts between Windows-1252 bytes and UTF-8 by way of single code points. One direction looks
 * up each byte and encodes the result; the other decodes a sequence at a time and looks for a
 * matching byte, so a bad sequence costs one "?" and decoding resumes at the next byte.
 */
#include "model/cp1252.h"

#include <array>
#include <cstdint>

namespace {

// Characters of the bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code points of the bytes 0x00 to 0xFF are all below 0x10000, so three bytes suffice.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        // 0x20AC is split into 2, 0x02 and 0x2C and written as E2 82 AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

char32_t Windows1252Char(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t(byte);
}

char Windows1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // The undefined bytes are found here too, as their entries hold their own number: U+0081 gives
    // 0x81. U+0080 has no entry and becomes "?".
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i)
{
    // Needs i < text.size(). From here i stands just past the lead byte, and the failure returns
    // leave it there.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    // Lead-byte mask and pattern, continuation bytes that follow, and the smallest code point the
    // form may carry (anything smaller is an overlong encoding).
    struct Form {
        unsigned char mask;
        unsigned char lead;
        int length;
        char32_t minimum;
    };
    static constexpr Form forms[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
    const Form* form = nullptr;
    // The three patterns exclude each other, so at most one matches; a stray continuation byte
    // such as 0x82 matches none.
    for (const Form& f : forms) {
        if ((lead & f.mask) == f.lead)
            form = &f;
    }
    if (!form)
        return std::nullopt;
    const int length = form->length;
    // Keeps the payload bits of the lead byte: 0xE2 with mask 0xF0 leaves 2.
    char32_t c = lead & ~form->mask & 0xFF;
    if (text.size() - i < std::size_t(length))
        return std::nullopt;
    for (int k = 0; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, and is rejected as overlong.
    if (c < form->minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    i += length;
    return c;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes)
        appendUtf8(out, Windows1252Char(static_cast<unsigned char>(b)));
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> c = DecodeUtf8(utf8, i);
        out += c ? Windows1252Byte(*c) : '?';
    }
    return out;
}
