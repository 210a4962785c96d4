/*
 * Converts between Windows-1252 bytes and Unicode one unit at a time, so text length and positions
 * stay equal in both directions. Both functions use the same table for 0x80 to 0x9F, where a zero
 * entry means that the code passes through unchanged.
 */
#include "table/ansi_text.h"

namespace kstable {
namespace {

// The characters of 0x80 … 0x9F, where Windows-1252 differs from Latin-1 (0 where undefined).
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QString TFromAnsi(std::string_view text)
{
    QString out;
    out.reserve(qsizetype(text.size()));
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Byte 0x80 becomes U+20AC from the table; 0x81 has a zero entry and becomes U+0081.
        const char16_t high = byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : 0;
        out.append(QChar(high != 0 ? high : char16_t(byte)));
    }
    return out;
}

std::string TToAnsi(const QString& text)
{
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        char byte = '?';
        // U+0080 fails this test because its slot holds U+20AC, so it ends as "?". A surrogate
        // pair is two units and gives two of them.
        if (u < 0x80 || (u >= 0xA0 && u < 0x100) || (u >= 0x80 && u < 0xA0 && kHigh[u - 0x80] == 0)) {
            byte = char(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (kHigh[i] == u && u != 0)
                    byte = char(0x80 + i);
        }
        out.push_back(byte);
    }
    return out;
}

} // namespace kstable
