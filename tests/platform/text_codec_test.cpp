/*
 * Checks conversions between Windows-1252 bytes, QString and UTF-8 in std::string. The first test
 * sends bytes through both round trips, the second expects both encoders to agree on the same
 * text, and the third feeds malformed UTF-8. Characters without a Windows-1252 byte must come out
 * as question marks.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextCodec, EveryByteSurvivesBothRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
    // One UTF-16 unit per byte, the leading zero byte included, so conversion must go by length,
    // not stop at NUL.
    EXPECT_EQ(FromWindows1252(all).size(), 256);
}

// Code points from the Windows-1252 table: 0x80 euro, 0x8C OE, 0x97 em dash, 0xE9 e acute; 0x81 is
// undefined and stands for U+0081.
TEST(TextCodec, MapsTheHighHalfAndReplacesWhatItCannotHold)
{
    struct Case {
        const char* name;
        QString text;
        std::string bytes;
    };
    // U+0080 must give ? because byte 0x80 already means the euro sign.
    const Case cases[] = {
        {"ascii", "Name, Position", "Name, Position"},
        {"euro", QString(QChar(0x20AC)), "\x80"},
        {"ligature", QString(QChar(0x0152)), "\x8C"},
        {"emDash", QString(QChar(0x2014)), "\x97"},
        {"latin1", QString::fromUtf8("caf\xC3\xA9"), "caf\xE9"},
        {"undefinedByte", QString(QChar(0x0081)), "\x81"},
        {"controlWithOtherByte", QString(QChar(0x0080)), "?"},
        {"greek", QString::fromUtf8("\xCE\xA9mega"), "?mega"},
        {"twoCjk", QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC"), "??"},
        {"surrogatePairIsOneCharacter", QString::fromUtf8("a\xF0\x9F\x98\x80z"), "a?z"},
        {"loneSurrogate", QString(QChar(0xD800)) + "x", "?x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToWindows1252(c.text), c.bytes);
        EXPECT_EQ(Utf8ToWindows1252(c.text.toStdString()), c.bytes);
    }
}

TEST(TextCodec, BrokenUtf8BecomesOneQuestionMarkPerBadByte)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string bytes;
    };
    // Decoded naively, C0 AF would be a slash, ED A0 80 U+D800, and F4 90 80 80 0x110000, past the
    // limit 0x10FFFF. Splitting the invalidLead literal keeps b out of the hex escape.
    const Case cases[] = {
        {"truncatedAtEnd", "ab\xC3", "ab?"},
        {"truncatedBeforeAscii", "\xE2\x82z", "??z"},
        {"strayContinuation", "a\x80z", "a?z"},
        {"overlongSlash", "\xC0\xAF", "??"},
        {"encodedSurrogate", "\xED\xA0\x80", "???"},
        {"beyondUnicode", "\xF4\x90\x80\x80", "????"},
        {"invalidLead",
         "a\xFF"
         "b",
         "a?b"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.bytes);
    }
}
